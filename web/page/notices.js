// The notices: each a dialog of its own over the inert board, awaited by the
// drill (it waits in its turn until the pupil closes it), titled from the
// page's file name as the program's are from its own.

(function () {
  function makeNotice() {
    var notice = document.createElement('dialog');
    notice.id = 'notice';
    var heading = document.createElement('h1');
    heading.id = 'notice-title';
    heading.textContent = page.noticeTitle;
    var text = document.createElement('p');
    text.id = 'notice-text';
    // What is said and not shown, with the text.
    var also = document.createElement('span');
    also.id = 'notice-also';
    also.className = 'said';
    var ok = document.createElement('button');
    ok.id = 'notice-ok';
    ok.type = 'button';
    ok.textContent = page.okCaption;
    notice.setAttribute('aria-modal', 'true');
    notice.setAttribute('aria-labelledby', heading.id);
    notice.setAttribute('aria-describedby', text.id + ' ' + also.id);
    notice.append(heading, text, also, ok);
    return {element: notice, text: text, also: also, ok: ok};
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
        page.board.inert = false;
        resolve();
        setTimeout(function () {
          // The focus goes back where it was, as the program's notice gives
          // it, unless the drill has put it elsewhere.
          if (notice.element.contains(document.activeElement) && !page.focusGoing()) {
            if (before && before !== document.body && before.isConnected &&
                !before.closest('[hidden], .leaving')) {
              before.focus();
            } else {
              page.drill.focus();
            }
          }
          // A loaded machine may give the drill's focus later than this: the
          // dialog waits for it, a few seconds at most.
          var waits = 0;
          (function removeOnceLeft() {
            setTimeout(function () {
              if (notice.element.contains(document.activeElement) && ++waits < 30) {
                removeOnceLeft();
              } else {
                notice.element.remove();
              }
            }, 100);
          })();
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
      page.drill.append(notice.element);
      page.board.inert = true;
      notice.element.show();
      notice.ok.focus();
    });
  }

  page.noticeTitleFor = noticeTitleFor;
  page.showNotice = showNotice;
})();
