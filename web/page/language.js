// The pupil's language: the document's language and direction, and the choice
// on the board, each language in its own name. Choosing one plays the page
// again in it, with the link's other values: the choice is in the tab's
// address, nothing is stored.

(function () {
  var choice = null;

  function setLanguage(tag, rightToLeft) {
    var root = document.documentElement;
    root.lang = tag;
    root.dir = rightToLeft ? 'rtl' : 'ltr';
    page.rightToLeft = !!rightToLeft;
  }

  function nameLanguageChoice(name) {
    choice = page.languageChoice = document.createElement('select');
    choice.id = 'language';
    choice.setAttribute('aria-label', name);
    choice.addEventListener('change', function () {
      var address = new URL(location.href);
      address.searchParams.set('langue', choice.value);
      location.replace(address.href);
    });
  }

  // On the wide board at its place, last in tab order; a row of its own on
  // the narrow grids.
  function placeLanguageChoice(left, top, width, height) {
    var s = choice.style;
    s.left = page.px(left);
    s.top = page.px(top);
    s.width = page.px(width);
    s.height = page.px(height);
    page.board.append(choice);
  }

  function addLanguage(key, name, chosen) {
    var option = document.createElement('option');
    option.value = key;
    option.lang = key;
    option.textContent = name;
    option.selected = !!chosen;
    choice.append(option);
  }

  // What stands above the board: the line about the link, if any.
  function above() {
    return page.linkNote ? page.linkNote.offsetHeight : 0;
  }

  page.setLanguage = setLanguage;
  page.nameLanguageChoice = nameLanguageChoice;
  page.addLanguage = addLanguage;
  page.placeLanguageChoice = placeLanguageChoice;
  page.above = above;
})();
