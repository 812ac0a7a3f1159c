// Whether this browser can play the page, checked as the script starts, before
// the drill is compiled: where it cannot, one sentence says so and the program
// builds nothing (it asks browserCanPlay first).

(function () {
  // What the oldest browsers lack: notices modal through a dialog over an
  // inert board, and the drill compiled under the page's own policy.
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

  page.browserCanPlay = function () {
    return canPlay;
  };
})();
