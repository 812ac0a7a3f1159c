// The sheet: on its first page the level, the code, a line for the name, the
// ten problems as the pupils see them, with an empty box, and the QR code of
// the same series; on its second, the same problems with their answers.

// A problem as it is heard: "1 sur 2 égale case vide sur 10", the answer
// given or not. The board view says it too.
teacher.said = function (problem, answered) {
  var said = problem.boxes.map(function (value, index) {
    return index === problem.hidden && !answered ? 'case vide' : value;
  });
  return said[0] + ' sur ' + said[1] + ' égale ' + said[2] + ' sur ' + said[3];
};

// On the sheet, with its number: "1. 1 sur 2 égale case vide sur 10".
teacher.spoken = function (problem, number, answered) {
  return number + '. ' + teacher.said(problem, answered);
};

// The drawing is hidden from assistive tools, which get the sentence instead:
// a screen reader reading line by line meets each number of the drawing on a
// line of its own, and no empty box at all.
teacher.heard = function (item, sentence) {
  [].forEach.call(item.children, function (child) { child.setAttribute('aria-hidden', 'true'); });
  var words = document.createElement('span');
  words.className = 'unseen';
  words.textContent = sentence;
  item.append(words);
};

teacher.problem = function (problem, number, answered) {
  var item = document.createElement('li');
  var label = document.createElement('span');
  label.className = 'number';
  label.textContent = number + '.';
  item.append(label);
  problem.boxes.forEach(function (value, index) {
    if (index === 2) {
      var equals = document.createElement('span');
      equals.textContent = '=';
      item.append(equals);
    }
    if (index % 2 === 0) {
      var fraction = document.createElement('span');
      fraction.className = 'fraction';
      item.append(fraction);
    }
    var box = document.createElement('span');
    if (index === problem.hidden) {
      box.className = 'blank';
      if (answered) box.textContent = value;
    } else {
      box.textContent = value;
    }
    item.lastChild.append(box);
    if (index % 2 === 0) {
      var bar = document.createElement('span');
      bar.className = 'bar';
      item.lastChild.append(bar);
    }
  });
  return item;
};

// Seating neighbours apart: version B is the series of the class's code with
// a B after it, which is a code too while the first is short enough.
teacher.canSplit = function (code) {
  return code.length > 0 && code.length < 6;
};

// The sheet's versions, each with its code, its problems and its link.
teacher.versions = function (chosen) {
  var versions = !chosen.code ? []
      : chosen.twoVersions && teacher.canSplit(chosen.code)
      ? [{name: 'A', code: chosen.code}, {name: 'B', code: chosen.code + 'B'}]
      : [{name: '', code: chosen.code}];
  var address = teacher.element('address').value;
  versions.forEach(function (version) {
    version.problems = teacher.series(chosen.level, version.code);
    version.link = teacher.linkFor(address, {level: chosen.level, code: version.code});
  });
  return versions.filter(function (version) { return version.problems.length; });
};

teacher.problemList = function (problems, answered) {
  var list = document.createElement('ol');
  list.className = answered ? 'problems answers' : 'problems';
  problems.forEach(function (problem, index) {
    var item = teacher.problem(problem, index + 1, answered);
    teacher.heard(item, teacher.spoken(problem, index + 1, answered));
    list.append(item);
  });
  return list;
};

teacher.showSheet = function (chosen) {
  var e = teacher.element;
  var versions = teacher.versions(chosen);
  var shown = versions.length > 0;
  e('sheet').hidden = e('preview-title').hidden = !shown;
  e('print').setAttribute('aria-disabled', String(!shown));
  e('board-open').disabled = !shown;
  e('print-help').textContent = shown ? ''
      : 'La feuille suit une série commune : choisissez « La même série pour toute la classe ».';
  e('sheet').querySelectorAll('.version-page').forEach(function (page) { page.remove(); });
  var answers = e('answers-page');
  var lists = answers.querySelector('.answer-lists');
  lists.textContent = '';
  var level = 'Niveau : ' + chosen.levelName + '.';
  answers.querySelector('.about').textContent = versions.length === 1
      ? level + ' Série ' + versions[0].code + '.' : level;
  versions.forEach(function (version) {
    var page = e('problems-page').content.firstElementChild.cloneNode(true);
    page.classList.add('version-page');
    page.querySelector('.about').textContent = level + ' Série ' + version.code + '.' +
        (version.name ? ' Version ' + version.name + '.' : '');
    page.querySelector('.problems').replaceWith(teacher.problemList(version.problems, false));
    var online = page.querySelector('.online');
    online.hidden = !version.link;
    teacher.drawQr(online.querySelector('.qr'), version.link);
    online.querySelector('.link-text').textContent = version.link;
    answers.before(page);
    if (version.name) {
      var title = document.createElement('h3');
      title.textContent = 'Version ' + version.name + ', série ' + version.code;
      lists.append(title);
    }
    lists.append(teacher.problemList(version.problems, true));
  });
};
