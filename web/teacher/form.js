// The teacher's choices: the level, one series for the class (its code, drawn
// again on demand) or one each; every change shows the link, its QR code and
// the sheet again.

teacher.addLevel = function (key, name, chosen) {
  var option = new Option(name, key, chosen, chosen);
  teacher.element('level').add(option);
};

// The pupils' language: each named in itself; the first entry, the device's.
teacher.addLanguage = function (key, name) {
  var option = new Option(name, key);
  option.lang = key;
  teacher.element('language').add(option);
};

teacher.chosen = function () {
  var same = teacher.element('same').checked;
  var level = teacher.element('level');
  return {
    level: level.value,
    levelName: level.options[level.selectedIndex].text,
    code: same ? teacher.element('code').textContent : '',
    language: teacher.element('language').value,
    twoVersions: teacher.element('versions').checked,
  };
};

teacher.update = function () {
  var chosen = teacher.chosen();
  teacher.element('code-line').hidden = !chosen.code;
  teacher.element('versions-line').hidden = !teacher.canSplit(chosen.code);
  teacher.showLink(chosen);
  teacher.showSheet(chosen);
  teacher.showResults(chosen);
  teacher.keepAddress(chosen);
  teacher.showKeptSeries();
};

// The teacher's page opened with a pupils' link's settings (from a bookmark,
// a week later) shows that series again, read by the program as the pupils'
// page reads it: what it did not understand is left out, and one line says so.
teacher.reopen = function (asked) {
  var e = teacher.element;
  e('level').value = asked.level;
  if (asked.code) e('code').textContent = asked.code;
  e('link-note').textContent = asked.note;
  e('link-note').hidden = !asked.note;
};

// Said to assistive tools when the code or the link changes under the
// teacher's hand; what was last shown is kept to compare.
teacher.shown = {code: '', link: ''};
teacher.tell = function () {
  var now = {code: teacher.chosen().code, link: teacher.element('link').value};
  var before = teacher.shown;
  teacher.shown = now;
  if (now.code === before.code && now.link === before.link) return;
  var said = [];
  // Letter by letter, as a code is read out to be typed.
  if (now.code) said.push('Code de la série : ' + now.code.split('').join(' ') + '.');
  if (now.link) said.push('Nouveau lien : ' + now.link);
  teacher.element('said').textContent = said.join(' ');
};

teacher.ready = function (asked) {
  var e = teacher.element;
  // A link from the phone that read the class: the board, in its order.
  var order = teacher.askedOrder();
  e('code').textContent = teacher.newCode();
  teacher.reopen(asked);
  var updated = function () {
    teacher.update();
    teacher.tell();
  };
  e('redraw').addEventListener('click', function () {
    var before = e('code').textContent;
    var read = teacher.results.readings.length;
    if (read && !confirm('La série ' + before + ' a ' + read + (read > 1 ? ' résultats lus'
        : ' résultat lu') + ' sur cet appareil. Tirer un autre code ? Ils restent gardés, ' +
        'dans « Séries déjà lues ».')) return;
    var code;
    do {
      code = teacher.newCode();
    } while (code === before);
    e('code').textContent = code;
    updated();
  });
  ['level', 'language', 'same', 'each', 'versions'].forEach(function (id) {
    e(id).addEventListener('change', updated);
  });
  e('address').addEventListener('input', teacher.update);
  e('copy').addEventListener('click', teacher.copyLink);
  // Left in the tab order when there is no sheet, so that its reason is
  // heard with it and said again when it is pressed.
  e('print').addEventListener('click', function () {
    if (e('print').getAttribute('aria-disabled') === 'true') {
      e('said').textContent = e('print-help').textContent;
    } else {
      print();
    }
  });
  teacher.readyResults();
  teacher.readyBoard();
  e('address').value = teacher.ownAddress();
  e('waiting').hidden = true;
  e('form').hidden = false;
  teacher.update();
  teacher.shown = {code: teacher.chosen().code, link: e('link').value};
  if (order && asked.code) openBoard(order);
};
