// The pupil's language: the document's language and direction, and the choice
// above the board, each language in its own name. Choosing one plays the page
// again in it, with the link's other values: the choice is in the tab's
// address, nothing is stored.

(function () {
  var bar = null;
  var choice = null;

  function setLanguage(tag, rightToLeft) {
    var root = document.documentElement;
    root.lang = tag;
    root.dir = rightToLeft ? 'rtl' : 'ltr';
    page.rightToLeft = !!rightToLeft;
  }

  function nameLanguageChoice(name) {
    bar = page.languageBar = document.createElement('p');
    bar.id = 'language-bar';
    choice = document.createElement('select');
    choice.id = 'language';
    choice.setAttribute('aria-label', name);
    // A globe for those who read none of the names yet.
    bar.append('\u{1F310} ', choice);
    choice.addEventListener('change', function () {
      var address = new URL(location.href);
      address.searchParams.set('langue', choice.value);
      location.replace(address.href);
    });
    document.body.append(bar);
  }

  function addLanguage(key, name, chosen) {
    var option = document.createElement('option');
    option.value = key;
    option.lang = key;
    option.textContent = name;
    option.selected = !!chosen;
    choice.append(option);
  }

  // What stands above the board: the language choice, and the line about the link.
  function above() {
    return (bar ? bar.offsetHeight : 0) + (page.linkNote ? page.linkNote.offsetHeight : 0);
  }

  page.setLanguage = setLanguage;
  page.nameLanguageChoice = nameLanguageChoice;
  page.addLanguage = addLanguage;
  page.above = above;
})();
