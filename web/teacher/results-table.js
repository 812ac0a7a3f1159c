// The class's table: one row per pupil with the score and each problem right
// or wrong with the answer given; under it, the mistake most of the class
// made, and one line per problem, the most missed first, with each answer
// given and its likely mistake (mistakes.js). What the readings are is results.js's.

// A problem as the pupils saw it, the answer in the box: "2/3 = 8/12".
teacher.problemText = function (problem) {
  var b = problem.boxes;
  return b[0] + '/' + b[1] + ' = ' + b[2] + '/' + b[3];
};

// Each problem of each version read: its wrong answers, the most missed first.
teacher.missed = function () {
  var results = teacher.results;
  var lines = [];
  results.series.codes.forEach(function (code, version) {
    var readings = results.readings.filter(function (r) { return r.code === code; });
    if (!readings.length && version > 0) return;
    teacher.series(results.series.level, code).forEach(function (problem, index) {
      var wrong = readings.map(function (r) { return r.answers[index]; })
          .filter(function (answer) { return answer !== '='; });
      lines.push({code: code, version: version, index: index, problem: problem,
                  wrong: wrong, count: readings.length});
    });
  });
  return lines.sort(function (a, b) {
    return b.wrong.length - a.wrong.length || a.version - b.version || a.index - b.index;
  });
};

teacher.cell = function (row, tag, text, className) {
  var cell = document.createElement(tag);
  cell.textContent = text;
  if (className) cell.className = className;
  row.append(cell);
  return cell;
};

// Right: a tick; wrong: a cross and the answer. Heard as words.
teacher.answerCell = function (row, answer) {
  var cell = teacher.cell(row, 'td', '', answer === '=' ? 'right' : 'wrong');
  var mark = document.createElement('span');
  mark.setAttribute('aria-hidden', 'true');
  mark.textContent = answer === '=' ? '✓' : '✗ ' + answer;
  var words = document.createElement('span');
  words.className = 'unseen';
  words.textContent = answer === '=' ? 'juste'
      : answer === '?' ? 'faux, pas un nombre' : 'faux, ' + answer;
  cell.append(mark, words);
};

teacher.drawResults = function () {
  var e = teacher.element;
  var results = teacher.results;
  var read = results.readings.length;
  e('results-tools').hidden = !read;
  e('results-table').hidden = !read;
  e('missed').textContent = '';
  e('results-rows').textContent = '';
  if (!results.series) return;
  e('results-count').textContent = !read ? 'Aucun élève lu pour la série ' +
      results.series.code + '.' : read + (read > 1 ? ' élèves lus' : ' élève lu') +
      ' pour la série ' + results.series.code + '.';
  // Version B read, even alone, is said to be B.
  var versions = results.readings.some(function (r) { return r.code !== results.series.codes[0]; });
  e('results-version').hidden = !versions;
  results.readings.forEach(function (reading, index) {
    var row = document.createElement('tr');
    teacher.cell(row, 'th', teacher.pupilName(reading, index)).scope = 'row';
    if (versions) teacher.cell(row, 'td', reading.code);
    teacher.cell(row, 'td', reading.score + '/10', 'score');
    reading.answers.forEach(function (answer) { teacher.answerCell(row, answer); });
    e('results-rows').append(row);
  });
  if (!read) return;
  teacher.missed().forEach(function (line) {
    var item = document.createElement('li');
    var count = line.wrong.length;
    var head = document.createElement('span');
    head.className = 'missed-problem';
    head.textContent = (versions ? 'Version ' + 'AB'[line.version] + ', problème '
        : 'Problème ') + (line.index + 1) + ' (' + teacher.problemText(line.problem) + ') : ' +
        (!line.count ? 'pas encore lue.' : count ? count + (count > 1 ? ' erreurs' : ' erreur') +
                       ' sur ' + line.count + '.' : 'aucune erreur.');
    item.append(head);
    if (count) {
      var answers = document.createElement('ul');
      teacher.answerLines(line.problem, line.wrong).forEach(function (answer) {
        teacher.cell(answers, 'li', teacher.answerLine(answer));
      });
      item.append(answers);
    }
    e('missed').append(item);
  });
  var first = results.series.codes[0];
  e('common-mistake').textContent = teacher.commonMistakeText(teacher.commonMistake(
      results.readings.filter(function (r) { return r.code === first; }),
      teacher.series(results.series.level, first)));
  e('to-board').hidden = typeof openBoard !== 'function';
};

// The class's problems for the board, the most missed first.
teacher.boardOrder = function () {
  return teacher.missed().filter(function (line) { return line.version === 0; })
      .map(function (line) { return line.index; });
};
