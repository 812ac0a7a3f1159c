// The board view: the class's series on the classroom's screen, one problem
// per screen, its answer shown on demand, then all ten answered; driven by
// keys, a presenter's remote or the buttons. Its state lives here; drawing and
// words are board-draw.js's, the buttons and the full screen board-controls.js's.

teacher.board = {problems: [], screens: [], at: 0, answered: false};

// The screen at `at`: a problem's index, or undefined for the last, all answered.
teacher.showBoard = function () {
  var b = teacher.board;
  var e = teacher.element;
  var index = b.screens[b.at];
  var summary = index === undefined;
  e('board-stage').replaceChildren.apply(e('board-stage'), summary
      ? [teacher.problemList(b.problems, true)]
      : [teacher.boardProblem(b.problems, index, b.answered)]);
  e('board-count').textContent = summary ? 'Toutes les réponses'
      : (index + 1) + ' / ' + b.problems.length;
  var answer = e('board-answer');
  answer.disabled = summary;
  answer.setAttribute('aria-pressed', String(summary || b.answered));
  e('board-previous').disabled = b.at === 0;
  e('board-next').disabled = b.at === b.screens.length - 1;
  // A button just disabled would let the focus, and the keys, out of the view.
  if (e('board').open && document.activeElement.disabled) e('board-screen').focus();
  e('board-note').textContent = '';
  teacher.boardSay(teacher.boardSaid(b.problems, index, b.answered));
};

teacher.boardSay = function (words) {
  teacher.element('board-said').textContent = words;
};

teacher.boardAct = function (act) {
  var b = teacher.board;
  var e = teacher.element;
  if (act === 'next' || act === 'previous') {
    var to = b.at + (act === 'next' ? 1 : -1);
    if (to < 0 || to >= b.screens.length) return;
    b.at = to;
    b.answered = false;
    teacher.showBoard();
  } else if (act === 'answer') {
    if (b.screens[b.at] === undefined) return;
    b.answered = !b.answered;
    teacher.showBoard();
  } else if (act === 'blank') {
    var black = e('board-black');
    black.hidden = !black.hidden;
    teacher.boardSay(black.hidden ? teacher.boardSaid(b.problems, b.screens[b.at], b.answered)
        : 'Écran noir.');
  } else if (act === 'full') {
    teacher.toggleFullScreen(function (words) {
      e('board-note').textContent = words;
      teacher.boardSay(words);
    });
  } else if (act === 'close') {
    e('board').close();
  }
};

// The keys of presentation software and of presenters' remotes.
teacher.boardKeys = {
  ArrowRight: 'next', PageDown: 'next', ' ': 'next',
  ArrowLeft: 'previous', PageUp: 'previous',
  Enter: 'answer', b: 'blank', B: 'blank', '.': 'blank', f: 'full', F: 'full',
};

teacher.boardKey = function (event) {
  if (!teacher.element('board').open || event.ctrlKey || event.altKey || event.metaKey) return;
  var act = teacher.boardKeys[event.key];
  // Enter and Space on a button reached by Tab press that button.
  var onButton = event.target.tagName === 'BUTTON' && (event.key === 'Enter' || event.key === ' ');
  if (event.key === 'Escape') {
    // The native close, but a black screen comes back first.
    if (teacher.element('board-black').hidden) return;
    act = 'blank';
  } else if (!act || onButton) {
    return;
  } else if (!teacher.element('board-black').hidden && act !== 'full') {
    // Any key brings the screen back, as in presentation software.
    act = 'blank';
  }
  event.preventDefault();
  if (!event.repeat || act === 'next' || act === 'previous') teacher.boardAct(act);
};

// Opens the view on the chosen series, its problems in `order` (0-based
// indices; all of them in the sheet's order when not given), then all of them
// answered in the sheet's order. False when there is no series for the class.
function openBoard(order) {
  var chosen = teacher.chosen();
  var problems = chosen.code ? teacher.series(chosen.level, chosen.code) : [];
  if (!problems.length) return false;
  var screens = (Array.isArray(order) ? order : []).filter(function (index, at, all) {
    return Number.isInteger(index) && index >= 0 && index < problems.length &&
        all.indexOf(index) === at;
  });
  if (!screens.length) screens = problems.map(function (problem, index) { return index; });
  teacher.board = {problems: problems, screens: screens.concat([undefined]), at: 0,
    answered: false};
  var e = teacher.element;
  e('board-title').textContent = chosen.levelName + ' · série ' + chosen.code;
  e('board-black').hidden = true;
  teacher.stopCamera('La caméra est arrêtée pendant la correction au tableau.');
  if (!e('board').open) {
    teacher.boardOpener = document.activeElement;
    e('board').showModal();
  }
  e('board-screen').focus();
  teacher.boardWake();
  teacher.showBoard();
  // Said again once the view is in the accessibility tree, so it is heard.
  var said = e('board-said');
  var words = said.textContent;
  said.textContent = '';
  setTimeout(function () {
    if (!said.textContent) said.textContent = words;
  }, 100);
  return true;
}

teacher.readyBoard = function () {
  var e = teacher.element;
  teacher.buildBoardControls(teacher.boardAct);
  teacher.boardWake = teacher.watchPointer();
  document.addEventListener('keydown', teacher.boardKey);
  e('board').addEventListener('close', function () {
    teacher.leaveFullScreen();
    var opener = teacher.boardOpener;
    (opener && opener.isConnected && opener !== document.body ? opener : e('board-open')).focus();
  });
  e('board-open').addEventListener('click', function () { openBoard(); });
};
