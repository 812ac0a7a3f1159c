// Makes the board from the face's tables as the program walks them: an element
// for each control, placed in tab order, the board then put in the page and
// said to be playable. Scaling, presses and notices are the other parts'.

(function () {
  var px = page.px;

  function setUpBoard(width, height, normalPixels, largePixels) {
    page.design.width = width;
    page.design.height = height;
    page.design.normal = normalPixels;
    page.design.large = largePixels;
    var board = page.board = document.createElement('div');
    board.id = 'board';
    board.style.width = px(width);
    board.style.height = px(height);
    page.said = document.createElement('div');
    page.said.hidden = true;
    var root = document.documentElement.style;
    root.setProperty('--normal', px(normalPixels));
    root.setProperty('--large', px(largePixels));
  }

  // The last family is carried in the page, so every device has it.
  function addFontFamily(name) {
    page.families.push('"' + name + '"');
    document.documentElement.style.setProperty('--family', page.families.join(', '));
  }

  function button(caption) {
    var element = document.createElement('button');
    element.type = 'button';
    element.textContent = caption;
    return {element: element};
  }

  // What each of the face's kinds of control is made of, by the kind's name.
  var kinds = {
    Label: {
      className: 'label',
      make: function (caption) {
        var element = document.createElement('span');
        element.textContent = caption;
        return {element: element};
      },
    },
    NumberBox: {
      className: 'box',
      make: function () {
        var input = document.createElement('input');
        input.type = 'text';
        input.readOnly = true;
        input.autocomplete = 'off';
        input.spellcheck = false;
        input.setAttribute('autocapitalize', 'off');
        input.setAttribute('inputmode', 'numeric');
        input.setAttribute('enterkeyhint', 'done');
        input.maxLength = page.longestText;
        return {element: input, input: input};
      },
    },
    Button: {className: 'button', make: button},
    Keypad: {
      className: 'keypad',
      make: function () {
        return {element: document.createElement('fieldset')};
      },
    },
    Key: {className: 'key', make: button},
    CheckBox: {
      className: 'check',
      make: function (caption) {
        var element = document.createElement('label');
        var input = document.createElement('input');
        input.type = 'checkbox';
        element.append(input, caption);
        return {element: element, input: input};
      },
    },
  };

  function addControl(id, kind, name, left, top, width, height, caption, large, shown, parent) {
    var made = kinds[kind].make(caption);
    var element = made.element;
    element.id = name;
    element.className = kinds[kind].className;
    if (large) element.classList.add('large');
    // A label of a right-to-left board comes with its right edge and a width
    // of -1: its text's width is the browser's to know.
    if (width < 0) {
      width = 0;
      element.style.right = px(page.design.width - left);
    } else {
      element.style.left = px(left);
    }
    element.style.top = px(top);
    if (width > 0) {
      // A check box grows where its caption needs more room than drawn.
      element.style[kind === 'CheckBox' ? 'minWidth' : 'width'] = px(width);
      element.style.height = px(height);
    }
    element.hidden = !shown;
    element.dataset.id = id;
    page.controls[id] =
        {element: element, input: made.input || element, kind: kind, parent: parent,
         place: [left, top, width, height]};
    if (kind === 'Label') page.board.append(element);
  }

  // Called in tab order: elements stand in the page in that order, so that the
  // keyboard and a screen reader's reading both follow it with no tabindex.
  function appendInTabOrder(id) {
    var control = page.controls[id];
    if (control.parent >= 0) {
      var keypad = page.controls[control.parent].element;
      if (!keypad.parentNode) page.board.append(keypad);
      keypad.append(control.element);
    } else {
      page.board.append(control.element);
    }
  }

  function addBoardToPage(ok, title) {
    document.title = title;
    page.noticeTitle = page.noticeTitleFor(location.pathname, title);
    page.okCaption = ok;
    // Keys are the drill's, not a screen reader's reading commands, on the
    // board and in the notices alike: typing a number in a box must not jump
    // to a heading.
    var drill = page.drill = document.createElement('div');
    drill.id = 'drill';
    drill.setAttribute('role', 'application');
    drill.setAttribute('aria-roledescription', 'exercice');
    drill.setAttribute('aria-label', title);
    // Where the focus rests when no control has it, as on the program's window.
    drill.tabIndex = -1;
    drill.append(page.board, page.said);
    document.body.append(drill);
    page.fit();
    page.startNarrow();
    window.addEventListener('resize', page.fit);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', page.fit);
    page.board.addEventListener('click', page.pressed);
    window.addEventListener('keydown', page.heldKey, true);
  }

  // The board can be played from now on.
  function markPlayable() {
    document.documentElement.dataset.ready = 'true';
    performance.mark('ready');
    // The carried font loads on its own; the board is usable meanwhile.
    page.loadCarriedFont();
  }

  page.setUpBoard = setUpBoard;
  page.addFontFamily = addFontFamily;
  page.addControl = addControl;
  page.appendInTabOrder = appendInTabOrder;
  page.addBoardToPage = addBoardToPage;
  page.markPlayable = markPlayable;
})();
