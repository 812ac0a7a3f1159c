// What a link asks for in the page's address (?niveau=cm1&serie=K7QD): the
// values handed as they are to the program, which alone judges them; and the
// one line it has shown when it did not understand them. Nothing from the
// address is ever put in the page.

(function () {
  var search = new URLSearchParams(location.search);

  // Every value given for `name`, decoded; none when it is not given.
  function addressValues(name) {
    return search.getAll(name);
  }

  // Above the board, first in reading order; the board makes room for it.
  function sayLinkNotUnderstood(text) {
    var line = page.linkNote = document.createElement('p');
    line.id = 'link-note';
    line.textContent = text;
    document.body.insertBefore(line, page.drill);
    page.fit();
  }

  page.addressValues = addressValues;
  page.sayLinkNotUnderstood = sayLinkNotUnderstood;
})();
