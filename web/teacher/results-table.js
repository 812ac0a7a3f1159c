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
    var readings = teacher.classReadings().filter(function (r) { return r.code === code; });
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

// A later series' wrong answers against its own problems: ", erreurs : 3
// (6/8 = 3/4, réponse 12)".
teacher.laterWrong = function (reading) {
  var problems = teacher.series(reading.level, reading.code, reading.number);
  var wrong = [];
  reading.answers.forEach(function (answer, index) {
    if (answer === '=' || !problems[index]) return;
    wrong.push((index + 1) + ' (' + teacher.problemText(problems[index]) + ', réponse ' +
               (answer === '?' ? 'pas un nombre' : answer) + ')');
  });
  return wrong.length ? (wrong.length > 1 ? ', erreurs : ' : ', erreur : ') + wrong.join(', ')
      : '';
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
  var first = teacher.classReadings();
  var later = teacher.laterReadings();
  var read = first.length;
  e('results-tools').hidden = !results.readings.length;
  e('results-table').hidden = !read;
  e('missed').textContent = '';
  e('results-rows').textContent = '';
  if (!results.series) return;
  e('results-count').textContent = !read ? 'Aucun élève lu pour la série ' +
      results.series.code + '.' : read + (read > 1 ? ' élèves lus' : ' élève lu') +
      ' pour la série ' + results.series.code + '.';
  // Version B read, even alone, is said to be B.
  var versions = first.some(function (r) { return r.code !== results.series.codes[0]; });
  e('results-version').hidden = !versions;
  e('later').textContent = '';
  e('later-series').hidden = !later.length;
  later.forEach(function (reading) {
    var item = teacher.cell(e('later'), 'li', (versions ? ' (' + reading.code + ')' : '') + ' : ' +
        reading.score + ' sur 10' + teacher.laterWrong(reading));
    item.prepend(teacher.isolated(teacher.laterName(reading)));
  });
  first.forEach(function (reading, index) {
    var row = document.createElement('tr');
    var name = teacher.cell(row, 'th', '');
    name.scope = 'row';
    name.append(teacher.isolated(teacher.pupilName(reading, index)));
    if (versions) teacher.cell(row, 'td', reading.code);
    teacher.cell(row, 'td', reading.score + '/10', 'score');
    reading.answers.forEach(function (answer) { teacher.answerCell(row, answer); });
    e('results-rows').append(row);
  });
  if (!read) {
    e('common-mistake').textContent = '';
    teacher.showBoardLink([]);
    return;
  }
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
  var code = results.series.codes[0];
  e('common-mistake').textContent = teacher.commonMistakeText(teacher.commonMistake(
      first.filter(function (r) { return r.code === code; }),
      teacher.series(results.series.level, code)));
  e('to-board').hidden = typeof openBoard !== 'function';
  teacher.showBoardLink(teacher.boardOrder());
};

// The class's problems for the board, the most missed first.
teacher.boardOrder = function () {
  return teacher.missed().filter(function (line) { return line.version === 0; })
      .map(function (line) { return line.index; });
};
