// The page's side of the drill: makes the elements the program asks for, keeps
// the board scaled to the viewport, shows the notices and passes each press on
// to the program, one at a time.

// Kept in one scope: the runtime's own names are all around.
var page = (function () {
  var drill, board, said, noticeTitle, okCaption;
  var controls = [];
  var families = [];
  var kinds = {label: 0, box: 1, button: 2, keypad: 3, key: 4, checkBox: 5};
  var design = {width: 0, height: 0};
  // Set while the program runs a press; it stays set while a notice is open, so
  // no second press can reach the drill before the first is done. `coming` is
  // what the drill has asked to focus meanwhile.
  var busy = false;
  var coming = null;
  var afterFocus = [];
  var ended = false;
  // What a box holds at most, as the program's boxes: no text can make the
  // drill run out of memory.
  var longestText = 32767;

  // What the page relies on and the oldest browsers may lack: notices modal
  // through a dialog over an inert board, and the drill compiled under the
  // page's own policy. Where any is missing, one sentence says so and nothing
  // else is built.
  var canPlay = (function () {
    try {
      return typeof HTMLDialogElement === 'function' &&
          typeof HTMLDialogElement.prototype.show === 'function' &&
          'inert' in HTMLElement.prototype &&
          new WebAssembly.Module(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0])) instanceof
              WebAssembly.Module;
    } catch (e) {
      return false;
    }
  })();
  if (!canPlay) {
    var sentence = document.createElement('p');
    sentence.id = 'too-old';
    sentence.textContent = 'Ce navigateur est trop ancien pour cet exercice : ' +
        'mettez-le à jour ou ouvrez l\'exercice dans un autre navigateur.';
    document.body.append(sentence);
  }
  function playing() {
    return canPlay;
  }

  function px(value) {
    return value + 'px';
  }

  function setUpPage(width, height, normalPixels, largePixels) {
    design.width = width;
    design.height = height;
    board = document.createElement('div');
    board.id = 'board';
    board.style.width = px(width);
    board.style.height = px(height);
    said = document.createElement('div');
    said.hidden = true;
    var root = document.documentElement.style;
    root.setProperty('--normal', px(normalPixels));
    root.setProperty('--large', px(largePixels));
  }

  // The last family is carried in the page, so every device has it.
  function addFamily(name) {
    families.push('"' + name + '"');
    document.documentElement.style.setProperty('--family', families.join(', '));
  }

  function carriedFont() {
    var data = document.getElementById('font');
    if (!data || !window.FontFace) return;
    var bytes = Uint8Array.from(atob(data.textContent.trim()), function (c) {
      return c.charCodeAt(0);
    });
    var face = new FontFace(families[families.length - 1].slice(1, -1), bytes);
    document.fonts.add(face);
    face.load();
  }

  function addControl(id, kind, name, left, top, width, height, caption, large, shown, parent) {
    var element;
    var input;
    if (kind === kinds.label) {
      element = document.createElement('span');
      element.textContent = caption;
    } else if (kind === kinds.box) {
      element = input = document.createElement('input');
      input.type = 'text';
      input.readOnly = true;
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.setAttribute('autocapitalize', 'off');
      input.setAttribute('inputmode', 'numeric');
      input.setAttribute('enterkeyhint', 'done');
      input.maxLength = longestText;
    } else if (kind === kinds.button || kind === kinds.key) {
      element = document.createElement('button');
      element.type = 'button';
      element.textContent = caption;
    } else if (kind === kinds.keypad) {
      element = document.createElement('fieldset');
    } else {
      element = document.createElement('label');
      input = document.createElement('input');
      input.type = 'checkbox';
      element.append(input, caption);
    }
    element.id = name;
    element.className = ['label', 'box', 'button', 'keypad', 'key', 'check'][kind];
    if (large) element.classList.add('large');
    element.style.left = px(left);
    element.style.top = px(top);
    if (width > 0) {
      // A check box grows where its caption needs more room than drawn.
      element.style[kind === kinds.checkBox ? 'minWidth' : 'width'] = px(width);
      element.style.height = px(height);
    }
    element.hidden = !shown;
    element.dataset.id = id;
    controls[id] = {element: element, input: input || element, kind: kind, parent: parent};
    if (kind === kinds.label) board.append(element);
  }

  // Elements stand in the page in tab order, so that the keyboard and a screen
  // reader's reading both follow it with no tabindex.
  function setTabPosition(id) {
    var control = controls[id];
    if (control.parent >= 0) {
      var keypad = controls[control.parent].element;
      if (!keypad.parentNode) board.append(keypad);
      keypad.append(control.element);
    } else {
      board.append(control.element);
    }
  }

  function pageReady(ok, title) {
    document.title = title;
    noticeTitle = noticeTitleFor(location.pathname, title);
    okCaption = ok;
    // Keys are the drill's, not a screen reader's reading commands, on the
    // board and in the notices alike: typing a number in a box must not jump
    // to a heading.
    drill = document.createElement('div');
    drill.id = 'drill';
    drill.setAttribute('role', 'application');
    drill.setAttribute('aria-roledescription', 'exercice');
    drill.setAttribute('aria-label', title);
    // Where the focus rests when no control has it, as on the program's window.
    drill.tabIndex = -1;
    drill.append(board, said);
    document.body.append(drill);
    fit();
    window.addEventListener('resize', fit);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
    board.addEventListener('click', pressed);
    window.addEventListener('keydown', heldKey, true);
  }

  function makeNotice() {
    var notice = document.createElement('dialog');
    notice.id = 'notice';
    var heading = document.createElement('h1');
    heading.id = 'notice-title';
    heading.textContent = noticeTitle;
    var text = document.createElement('p');
    text.id = 'notice-text';
    // What is said and not shown, with the text.
    var also = document.createElement('span');
    also.id = 'notice-also';
    also.className = 'said';
    var ok = document.createElement('button');
    ok.id = 'notice-ok';
    ok.type = 'button';
    ok.textContent = okCaption;
    notice.setAttribute('aria-modal', 'true');
    notice.setAttribute('aria-labelledby', heading.id);
    notice.setAttribute('aria-describedby', text.id + ' ' + also.id);
    notice.append(heading, text, also, ok);
    return {element: notice, text: text, also: also, ok: ok};
  }

  // The board can be played from now on.
  function playable() {
    document.documentElement.dataset.ready = 'true';
    performance.mark('ready');
    // The carried font loads on its own; the board is usable meanwhile.
    carriedFont();
  }

  // The program's rule, applied to the page's file name: cut at its first full
  // stop, every character after the first in lower case.
  function noticeTitleFor(path, fallback) {
    var name = path.split('/').pop();
    try {
      name = decodeURIComponent(name);
    } catch (e) {}
    if (!name) name = fallback;
    var dot = name.indexOf('.');
    if (dot >= 0) name = name.slice(0, dot);
    var letters = Array.from(name);
    return letters.length ? letters[0] + letters.slice(1).join('').toLowerCase() : '';
  }

  // The whole board, in proportion, in the visible part of the viewport; the
  // visible part shrinks when a tablet's keyboard comes up, unless the pupil
  // has zoomed in.
  function fit() {
    var view = window.visualViewport;
    var zoomed = view && view.scale > 1.01;
    var width = view && !zoomed ? view.width : window.innerWidth;
    var height = view && !zoomed ? view.height : window.innerHeight;
    var scale = Math.min(width / design.width, height / design.height);
    var left = (width - design.width * scale) / 2;
    var top = (height - design.height * scale) / 2;
    board.style.transform =
        'translate(' + px(left) + ',' + px(top) + ') scale(' + scale + ')';
    document.documentElement.style.setProperty('--scale', scale);
  }

  // Only presses the pupil made, by hand or through an assistive tool, reach
  // the drill: a script's click does nothing.
  function pressed(event) {
    var element = event.target.closest('[data-id]');
    if (!element || !board.contains(element)) return;
    var control = controls[element.dataset.id];
    // Nor to a control the drill has hidden, though it may stay in the tree a
    // moment.
    var gone = !!element.closest('[hidden], .leaving');
    if (control.kind === kinds.checkBox) {
      if (busy || ended || gone || !event.isTrusted) {
        event.preventDefault();
        return;
      }
      if (event.target !== control.input) return; // the label's click reaches the box again
      callDrill('Toggle', control.input.checked ? 1 : 0);
    } else if (!event.isTrusted || gone) {
      return;
    } else if (control.kind === kinds.button || control.kind === kinds.key) {
      // A clicked button takes the focus, as in the program, on every engine.
      element.focus();
      callDrill('Press', Number(element.dataset.id));
    }
  }

  function callDrill(name, value) {
    if (busy || ended) return;
    setBusy(true);
    ccall(name, null, ['number'], [value], {async: true}).finally(function () {
      if (!coming) {
        setBusy(false);
        return;
      }
      // Once the browser has told assistive tools what the drill changed: a
      // screen reader then says the box's new words once, as it takes the
      // focus, rather than again as they change under it.
      afterDrawing(function () {
        var target = coming;
        coming = null;
        if (!ended) target.focus();
        // And what it changed on the control the focus left, only after
        // tools have heard the focus move.
        afterDrawing(function () {
          afterFocus.splice(0).forEach(function (change) {
            change();
          });
          setBusy(false);
        });
      });
    });
  }

  // After the browser has drawn, and told assistive tools, what changed; a
  // page that is not drawn (a tab in the background) goes on all the same.
  function afterDrawing(then) {
    var done = false;
    function once() {
      if (!done) {
        done = true;
        then();
      }
    }
    requestAnimationFrame(function () {
      setTimeout(once, 0);
    });
    setTimeout(once, 100);
  }

  function setBusy(now) {
    busy = now;
    document.documentElement.toggleAttribute('data-busy', now);
  }

  // A held Return or Space acts once: their repeats are dropped everywhere but
  // in a box being typed in.
  function heldKey(event) {
    if (!event.repeat || (event.key !== 'Enter' && event.key !== ' ')) return;
    var target = event.target;
    if (target.tagName === 'INPUT' && target.type === 'text' && !target.readOnly) {
      if (event.key === ' ') return;
    }
    event.preventDefault();
    event.stopPropagation();
  }

  // Each notice is a dialog of its own, opened over an inert board. Closing it,
  // the board is given back and the drill goes on first; the dialog leaves the
  // tree only after, so that a screen reader hears the focus go from its button
  // to what the drill chose, or to another notice: Orca moves silently to
  // whatever has the focus when the object it was on leaves the tree. Modal by
  // hand, as showModal() would keep the board inert while the dialog stays.
  // Its button keeps the focus whatever is clicked or tapped behind it, as the
  // program's notice does: a click on inert board would otherwise give the
  // focus to the page, where no key reaches the notice.
  function showNotice(text, alsoSaid) {
    return new Promise(function (resolve) {
      var before = document.activeElement;
      var notice = makeNotice();
      notice.text.textContent = text;
      notice.also.textContent = alsoSaid;
      var closing = false;
      function holdFocus(event) {
        if (event.target !== notice.ok) event.preventDefault();
      }
      function takeFocusBack() {
        setTimeout(function () {
          if (!closing && document.activeElement !== notice.ok) notice.ok.focus();
        }, 0);
      }
      function close() {
        if (closing) return;
        closing = true;
        window.removeEventListener('mousedown', holdFocus, true);
        // Out of sight and unnamed at once; out of the tree only once the
        // focus has left it.
        notice.element.removeAttribute('aria-modal');
        notice.element.classList.add('leaving');
        notice.element.querySelectorAll('[id]').forEach(function (e) {
          e.removeAttribute('id');
        });
        notice.element.removeAttribute('id');
        board.inert = false;
        resolve();
        setTimeout(function () {
          // The focus goes back where it was, as the program's notice gives
          // it, unless the drill has put it elsewhere.
          if (notice.element.contains(document.activeElement) && !coming) {
            if (before && before !== document.body && before.isConnected &&
                !before.closest('[hidden]')) {
              before.focus();
            } else {
              drill.focus();
            }
          }
          setTimeout(function () {
            notice.element.remove();
          }, 100);
        }, 0);
      }
      notice.ok.addEventListener('click', close);
      notice.ok.addEventListener('blur', takeFocusBack);
      window.addEventListener('mousedown', holdFocus, true);
      notice.element.addEventListener('keydown', function (event) {
        if (event.key === 'Escape') {
          event.preventDefault();
          close();
        }
      });
      drill.append(notice.element);
      board.inert = true;
      notice.element.show();
      notice.ok.focus();
    });
  }

  function valueOf(id) {
    return controls[id].input.value.slice(0, longestText);
  }
  function setValue(id, text) {
    controls[id].input.value = text;
  }
  function setRed(id, red) {
    controls[id].input.classList.toggle('red', !!red);
  }
  function setReadOnly(id, readOnly) {
    controls[id].input.readOnly = !!readOnly;
  }
  // What the drill focuses while it runs is focused once it is done.
  function focusControl(id) {
    if (busy) {
      coming = controls[id].input;
    } else {
      controls[id].input.focus();
    }
  }
  // Hiding the focused control leaves no control focused, as in the program.
  // Where the drill is sending the focus elsewhere, the control goes out of
  // sight, out of the tab order and out of reach at once, but stays in the
  // tree a moment: Orca moves silently to whatever has the focus when the
  // object it was on leaves the tree, and would not say where the pupil has
  // been taken.
  function showControl(id, shown) {
    var control = controls[id];
    var element = control.element;
    clearTimeout(control.leaving);
    element.classList.remove('leaving');
    if (control.held) control.held.removeAttribute('tabindex');
    control.held = null;
    if (!shown && coming && element.contains(document.activeElement)) {
      element.classList.add('leaving');
      control.held = document.activeElement;
      control.held.tabIndex = -1;
      control.leaving = setTimeout(function () {
        element.classList.remove('leaving');
        control.held.removeAttribute('tabindex');
        control.held = null;
        element.hidden = true;
      }, 1000);
      return;
    }
    if (!shown && element.contains(document.activeElement)) document.activeElement.blur();
    element.hidden = !shown;
  }
  function setCaption(id, text) {
    var control = controls[id];
    control.caption = text;
    onceFocusLeft(control, function () {
      control.element.textContent = text;
    });
  }
  function captionOf(id) {
    var control = controls[id];
    return control.caption === undefined ? control.element.textContent : control.caption;
  }

  // Words the drill gives the focused control as it sends the focus elsewhere
  // are given once the focus has gone: a screen reader would say them, though
  // the pupil is being taken to another control.
  function onceFocusLeft(control, change) {
    if (coming && coming !== control.input && control.element.contains(document.activeElement)) {
      afterFocus.push(change);
    } else {
      change();
    }
  }

  // What assistive tools call a control where its caption is not what should be
  // said; a label says its glyphs' meaning.
  function setName(id, text) {
    var control = controls[id];
    if (control.kind === kinds.label) control.element.setAttribute('role', 'img');
    control.input.setAttribute('aria-label', text);
  }
  // Through a hidden element rather than aria-description, which WebKit does
  // not pass on.
  function setDescription(id, text) {
    var control = controls[id];
    if (!control.said) {
      control.said = document.createElement('span');
      control.said.id = control.element.id + '-said';
      said.append(control.said);
    }
    onceFocusLeft(control, function () {
      control.said.textContent = text;
      if (text) {
        control.input.setAttribute('aria-describedby', control.said.id);
      } else {
        control.input.removeAttribute('aria-describedby');
      }
    });
  }

  // A page closes only a tab a script opened (or one with nothing before it in
  // its history); anywhere else the exercise ends by emptying the page, as the
  // program's window goes away: a reload starts afresh.
  function quitPage() {
    ended = true;
    window.close();
    document.body.replaceChildren();
  }

  return {playing, playable, setUpPage, addFamily, addControl, setTabPosition, pageReady, showNotice, valueOf, setValue, setRed, setReadOnly, focusControl, showControl, setCaption, captionOf, setName, setDescription, quitPage};
})();
