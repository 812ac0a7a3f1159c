// Turns: how a press reaches the drill and in what order the pupil, and the
// tools that read the page to them, are given what it changed.
//
// 1. Only a press the pupil made, by hand or through an assistive tool's
//    action, on a control in sight, starts a turn: a script's click does
//    nothing. One turn runs at a time: a second press is dropped until the
//    first is done, and a notice keeps its turn open while the drill waits in
//    it, so nothing re-enters the drill behind a notice.
// 2. While the drill runs, what it sets is set at once, except the focus and
//    the words of the focused control when the focus is going elsewhere: the
//    focus asked for is noted (`coming`), those words held (`afterFocus`).
// 3. Once the browser has drawn, and told assistive tools, what changed, the
//    noted focus is given: a screen reader says the new control's words once,
//    as it takes the focus, rather than again as they change under it.
// 4. Once that move has been told too, the held words are given to the
//    control the focus left, and the turn ends.

(function () {
  var busy = false;
  var coming = null;
  var afterFocus = [];

  function pressed(event) {
    var element = event.target.closest('[data-id]');
    if (!element || !page.board.contains(element)) return;
    var control = page.controls[element.dataset.id];
    // A control the drill has hidden may stay in the tree a moment; it is out
    // of reach all the same.
    var gone = !!element.closest('[hidden], .leaving');
    if (control.kind === 'CheckBox') {
      if (busy || page.ended || gone || !event.isTrusted) {
        event.preventDefault();
        return;
      }
      if (event.target !== control.input) return; // the label's click reaches the box again
      takeTurn('Toggle', control.input.checked ? 1 : 0);
    } else if (!event.isTrusted || gone) {
      return;
    } else if (control.kind === 'Button' || control.kind === 'Key') {
      // A clicked button takes the focus, as in the program, on every engine.
      element.focus();
      takeTurn('Press', Number(element.dataset.id));
    }
  }

  function takeTurn(name, value) {
    if (busy || page.ended) return;
    setBusy(true);
    ccall(name, null, ['number'], [value], {async: true}).finally(function () {
      if (!coming) {
        setBusy(false);
        return;
      }
      afterDrawing(function () {
        var target = coming;
        coming = null;
        if (!page.ended) target.focus();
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

  function focusControl(id) {
    if (busy) {
      coming = page.controls[id].input;
    } else {
      page.controls[id].input.focus();
    }
  }

  // Where the drill is sending the focus during this turn, if anywhere.
  function focusGoing() {
    return coming;
  }

  function onceFocusLeft(control, change) {
    if (coming && coming !== control.input && control.element.contains(document.activeElement)) {
      afterFocus.push(change);
    } else {
      change();
    }
  }

  page.pressed = pressed;
  page.heldKey = heldKey;
  page.focusControl = focusControl;
  page.focusGoing = focusGoing;
  page.onceFocusLeft = onceFocusLeft;
})();
