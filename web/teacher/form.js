// The teacher's choices: the level, one series for the class (its code, drawn
// again on demand) or one each; every change shows the link, its QR code and
// the sheet again.

teacher.addLevel = function (key, name, chosen) {
  var option = new Option(name, key, chosen, chosen);
  teacher.element('level').add(option);
};

teacher.chosen = function () {
  var same = teacher.element('same').checked;
  var level = teacher.element('level');
  return {
    level: level.value,
    levelName: level.options[level.selectedIndex].text,
    code: same ? teacher.element('code').textContent : '',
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
};

// The teacher's page opened with a pupils' link's settings (from a bookmark,
// a week later) shows that series again; what it does not understand, it
// leaves as a fresh start.
teacher.reopen = function () {
  var e = teacher.element;
  var asked = new URLSearchParams(location.search);
  var level = (asked.get('niveau') || '').toLowerCase();
  var code = (asked.get('serie') || '').toUpperCase();
  if (![].some.call(e('level').options, function (o) { return o.value === level; })) return;
  e('level').value = level;
  if (teacher.series(level, code).length) e('code').textContent = code;
};

teacher.ready = function () {
  var e = teacher.element;
  e('code').textContent = teacher.newCode();
  teacher.reopen();
  e('redraw').addEventListener('click', function () {
    var before = e('code').textContent;
    var code;
    do {
      code = teacher.newCode();
    } while (code === before);
    e('code').textContent = code;
    teacher.update();
  });
  ['level', 'same', 'each', 'versions'].forEach(function (id) {
    e(id).addEventListener('change', teacher.update);
  });
  e('address').addEventListener('input', teacher.update);
  e('copy').addEventListener('click', teacher.copyLink);
  e('print').addEventListener('click', function () { print(); });
  teacher.readyResults();
  teacher.readyBoard();
  e('address').value = teacher.ownAddress();
  e('waiting').hidden = true;
  e('form').hidden = false;
  teacher.update();
};
