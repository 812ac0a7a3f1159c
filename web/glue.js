// The page's side of the drill: makes the elements the program asks for, keeps
// the board scaled to the viewport, shows the notices and passes each press on
// to the program, one at a time.

// Kept in one scope: the runtime's own names are all around.
var page = (function () {
  var board, said, notice, noticeText, noticeAlso, noticeTitle;
  var controls = [];
  var families = [];
  var kinds = {label: 0, box: 1, button: 2, keypad: 3, key: 4, checkBox: 5};
  var design = {width: 0, height: 0};
  // Set while the program runs a press; it stays set while a notice is open, so
  // no second press can reach the drill before the first is done.
  var busy = false;
  var ended = false;

  function px(value) {
    return value + 'px';
  }

  function setUpPage(width, height, normalPixels, largePixels) {
    design.width = width;
    design.height = height;
    board = document.createElement('main');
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

  function pageReady(okCaption, title) {
    document.title = title;
    notice = document.createElement('dialog');
    notice.id = 'notice';
    noticeTitle = document.createElement('h1');
    noticeTitle.id = 'notice-title';
    noticeTitle.textContent = noticeTitleFor(location.pathname, title);
    noticeText = document.createElement('p');
    noticeText.id = 'notice-text';
    var ok = document.createElement('button');
    ok.id = 'notice-ok';
    ok.type = 'button';
    ok.textContent = okCaption;
    ok.autofocus = true;
    ok.addEventListener('click', function () {
      notice.close();
    });
    notice.setAttribute('aria-labelledby', noticeTitle.id);
    // What is said and not shown, with the text.
    noticeAlso = document.createElement('span');
    noticeAlso.id = 'notice-also';
    noticeAlso.className = 'said';
    notice.setAttribute('aria-describedby', noticeText.id + ' ' + noticeAlso.id);
    notice.append(noticeTitle, noticeText, noticeAlso, ok);
    document.body.append(board, notice, said);
    fit();
    window.addEventListener('resize', fit);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
    board.addEventListener('click', pressed);
    window.addEventListener('keydown', heldKey, true);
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
    if (control.kind === kinds.checkBox) {
      if (busy || ended || !event.isTrusted) {
        event.preventDefault();
        return;
      }
      if (event.target !== control.input) return; // the label's click reaches the box again
      callDrill('Toggle', control.input.checked ? 1 : 0);
    } else if (!event.isTrusted) {
      return;
    } else if (control.kind === kinds.button || control.kind === kinds.key) {
      // A clicked button takes the focus, as in the program, on every engine.
      element.focus();
      callDrill('Press', Number(element.dataset.id));
    }
  }

  function callDrill(name, value) {
    if (busy || ended) return;
    busy = true;
    ccall(name, null, ['number'], [value], {async: true}).finally(function () {
      busy = false;
    });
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

  function showNotice(text, alsoSaid) {
    return new Promise(function (resolve) {
      var before = document.activeElement;
      noticeText.textContent = text;
      noticeAlso.textContent = alsoSaid;
      notice.addEventListener('close', function closed() {
        notice.removeEventListener('close', closed);
        // The focus goes back where it was, as the program's notice gives it.
        if (before && before !== document.body && before.isConnected && !before.closest('[hidden]')) {
          before.focus();
        }
        resolve();
      });
      notice.showModal();
    });
  }

  function valueOf(id) {
    return controls[id].input.value;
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
  function focusControl(id) {
    controls[id].input.focus();
  }
  // Hiding the focused control leaves no control focused, as in the program.
  function showControl(id, shown) {
    var element = controls[id].element;
    if (!shown && element.contains(document.activeElement)) document.activeElement.blur();
    element.hidden = !shown;
  }
  function setCaption(id, text) {
    controls[id].element.textContent = text;
  }
  function captionOf(id) {
    return controls[id].element.textContent;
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
    control.said.textContent = text;
    if (text) {
      control.input.setAttribute('aria-describedby', control.said.id);
    } else {
      control.input.removeAttribute('aria-describedby');
    }
  }

  // A page closes only a tab a script opened (or one with nothing before it in
  // its history); anywhere else the exercise ends by emptying the page, as the
  // program's window goes away: a reload starts afresh.
  function quitPage() {
    ended = true;
    window.close();
    document.body.replaceChildren();
  }

  return {playable, setUpPage, addFamily, addControl, setTabPosition, pageReady, showNotice, valueOf, setValue, setRed, setReadOnly, focusControl, showControl, setCaption, captionOf, setName, setDescription, quitPage};
})();
