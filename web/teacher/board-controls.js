// The board view's buttons, built from one table with the keys that do the
// same; their fading while the pointer is still, so they leave the projection
// alone; and the full screen, asked of the browser, which may refuse it. What
// each action does is board.js's.

teacher.boardButtons = [
  {id: 'board-previous', label: 'Précédent', key: '←', keys: 'ArrowLeft PageUp', act: 'previous'},
  {id: 'board-answer', label: 'Réponse', key: 'Entrée', keys: 'Enter', act: 'answer', toggle: true},
  {id: 'board-next', label: 'Suivant', key: '→', keys: 'ArrowRight PageDown Space', act: 'next'},
  {id: 'board-blank', label: 'Écran noir', key: 'B', keys: 'B .', act: 'blank'},
  {id: 'board-full', label: 'Plein écran', key: 'F', keys: 'F', act: 'full'},
  {id: 'board-close', label: 'Fermer', key: 'Échap', keys: 'Escape', act: 'close'},
];

teacher.buildBoardControls = function (act) {
  var place = teacher.element('board-controls');
  teacher.boardButtons.forEach(function (row) {
    var button = document.createElement('button');
    button.type = 'button';
    button.id = row.id;
    button.setAttribute('aria-keyshortcuts', row.keys);
    if (row.toggle) button.setAttribute('aria-pressed', 'false');
    var hint = document.createElement('kbd');
    hint.textContent = row.key;
    hint.setAttribute('aria-hidden', 'true');
    button.append(row.label, hint);
    button.addEventListener('click', function (event) {
      // A click or a touch leaves the keys to the whole view, so a remote's
      // Space never presses the button last touched.
      if (event.detail > 0) teacher.element('board-screen').focus();
      act(row.act);
    });
    place.append(button);
  });
};

// The controls fade after the pointer has been still this long.
teacher.STILL_MS = 3000;

teacher.watchPointer = function () {
  var screen = teacher.element('board-screen');
  var timer = 0;
  var wake = function () {
    screen.classList.remove('still');
    clearTimeout(timer);
    timer = setTimeout(function () { screen.classList.add('still'); }, teacher.STILL_MS);
  };
  ['pointermove', 'pointerdown', 'touchstart'].forEach(function (type) {
    screen.addEventListener(type, wake, {passive: true});
  });
  return wake;
};

// Full screen on, or off again; where the browser refuses or cannot, the
// view goes on in its window and says so.
teacher.toggleFullScreen = function (say) {
  var screen = teacher.element('board-screen');
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(function () {});
    return;
  }
  var refused = function () {
    say('Le navigateur refuse le plein écran : essayez la touche F11.');
  };
  if (!screen.requestFullscreen) {
    refused();
    return;
  }
  try {
    screen.requestFullscreen().catch(refused);
  } catch (error) {
    refused();
  }
};

teacher.leaveFullScreen = function () {
  if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
};
