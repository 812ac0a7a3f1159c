// The Board's primitives: what the program sets and reads on the controls it
// asked for, by face::Id. When words and focus reach the pupil is the turns'
// business (turns.js); these only apply them.

(function () {
  function valueOf(id) {
    return page.controls[id].input.value.slice(0, page.longestText);
  }
  function setValue(id, text) {
    page.controls[id].input.value = text;
  }
  function setRed(id, red) {
    page.controls[id].input.classList.toggle('red', !!red);
  }
  function setReadOnly(id, readOnly) {
    page.controls[id].input.readOnly = !!readOnly;
  }
  // Hiding the focused control leaves no control focused, as in the program.
  // Where the drill is sending the focus elsewhere, the control goes out of
  // sight, out of the tab order and out of reach at once, but stays in the
  // tree a moment: Orca moves silently to whatever has the focus when the
  // object it was on leaves the tree, and would not say where the pupil has
  // been taken.
  function showControl(id, shown) {
    var control = page.controls[id];
    var element = control.element;
    clearTimeout(control.leaving);
    element.classList.remove('leaving');
    if (control.held) control.held.removeAttribute('tabindex');
    control.held = null;
    if (!shown && page.focusGoing() && element.contains(document.activeElement)) {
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
    var control = page.controls[id];
    control.caption = text;
    page.onceFocusLeft(control, function () {
      control.element.textContent = text;
    });
  }
  function captionOf(id) {
    var control = page.controls[id];
    return control.caption === undefined ? control.element.textContent : control.caption;
  }

  // What assistive tools call a control where its caption is not what should be
  // said; a label says its glyphs' meaning.
  function setName(id, text) {
    var control = page.controls[id];
    if (control.kind === 'Label') control.element.setAttribute('role', 'img');
    control.input.setAttribute('aria-label', text);
  }
  // Through a hidden element rather than aria-description, which WebKit does
  // not pass on.
  function setDescription(id, text) {
    var control = page.controls[id];
    if (!control.said) {
      control.said = document.createElement('span');
      control.said.id = control.element.id + '-said';
      page.said.append(control.said);
    }
    page.onceFocusLeft(control, function () {
      control.said.textContent = text;
      if (text) {
        control.input.setAttribute('aria-describedby', control.said.id);
      } else {
        control.input.removeAttribute('aria-describedby');
      }
    });
  }

  var closedLine = '';
  var restartCaption = '';
  function setClosedWords(line, restart) {
    closedLine = line;
    restartCaption = restart;
  }

  // A page closes only a tab a script opened (or one with nothing before it in
  // its history). Anywhere else the exercise ends as the program's window goes
  // away, but one line stays, so that the pupil is not left before a blank
  // page: it says the exercise is over, with a way to start it afresh.
  function quitPage() {
    page.ended = true;
    window.close();
    var line = document.createElement('p');
    line.id = 'closed';
    var said = document.createElement('span');
    said.id = 'closed-said';
    said.textContent = closedLine;
    var restart = document.createElement('button');
    restart.id = 'restart';
    restart.type = 'button';
    restart.textContent = restartCaption;
    // Said with the button, which takes the focus.
    restart.setAttribute('aria-describedby', said.id);
    restart.addEventListener('click', function () {
      location.reload();
    });
    line.append(said, ' ', restart);
    document.body.replaceChildren(line);
    restart.focus();
  }

  page.valueOf = valueOf;
  page.setValue = setValue;
  page.setRed = setRed;
  page.setReadOnly = setReadOnly;
  page.showControl = showControl;
  page.setCaption = setCaption;
  page.captionOf = captionOf;
  page.setName = setName;
  page.setDescription = setDescription;
  page.setClosedWords = setClosedWords;
  page.quitPage = quitPage;
})();
