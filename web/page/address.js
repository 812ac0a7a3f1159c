// The one line the program shows when it did not understand what a link asked
// for in the page's address (?niveau=cm1&serie=K7QD): the program reads the
// address itself. Nothing from the address is ever put in the page.

(function () {
  // Above the board, first in reading order; the board makes room for it.
  function sayLinkNotUnderstood(text) {
    var line = page.linkNote = document.createElement('p');
    line.id = 'link-note';
    line.textContent = text;
    document.body.insertBefore(line, page.drill);
    page.fit();
  }

  page.sayLinkNotUnderstood = sayLinkNotUnderstood;
})();
