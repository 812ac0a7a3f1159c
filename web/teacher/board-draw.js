// What the board view shows and says: one problem drawn as the sheet draws it
// (two fractions, the known numbers, the empty box or its answer), or the
// whole series answered; each with the sentence a screen reader speaks. When
// and where they are shown is board.js's.

teacher.heading = function (number, count) {
  return 'Problème ' + number + ' sur ' + count;
};

teacher.boardProblem = function (problems, index, answered) {
  var list = document.createElement('ol');
  list.className = 'problems';
  var item = teacher.problem(problems[index], index + 1, answered);
  if (answered) teacher.showFactor(item, problems[index]);
  teacher.heard(item, teacher.heading(index + 1, problems.length) + ' : ' +
      teacher.said(problems[index], answered) +
      (answered ? '. ' + teacher.factorSaid(problems[index]) : ''));
  list.append(item);
  return list;
};

// From the smaller fraction to the larger: {factor, toRight}.
teacher.factorOf = function (problem) {
  var left = Number(problem.boxes[1]);
  var right = Number(problem.boxes[3]);
  return {factor: Math.round(Math.max(left, right) / Math.min(left, right)), toRight: left < right};
};

teacher.factorSaid = function (problem) {
  return 'Multiplié par ' + teacher.factorOf(problem).factor + ' en haut et en bas';
};

// The factor on both terms, as it is written at the board: "×5" with its
// arrow above and below the equals sign.
teacher.showFactor = function (item, problem) {
  var of = teacher.factorOf(problem);
  var equals = [].find.call(item.children, function (child) { return child.textContent === '='; });
  var marks = document.createElement('span');
  marks.className = 'factor';
  var mark = (of.toRight ? '' : '← ') + '×' + of.factor + (of.toRight ? ' →' : '');
  ['top', 'equals', 'bottom'].forEach(function (place) {
    var part = document.createElement('span');
    part.className = place;
    part.textContent = place === 'equals' ? '=' : mark;
    marks.append(part);
  });
  equals.replaceWith(marks);
};

// What the live region says as a screen comes or its answer is shown.
teacher.boardSaid = function (problems, index, answered) {
  if (index === undefined) return 'Toutes les réponses, les ' + problems.length + ' problèmes.';
  var problem = problems[index];
  if (answered) return 'Réponse : ' + problem.boxes[problem.hidden] + '. ' +
      teacher.said(problem, true) + '. ' + teacher.factorSaid(problem) + '.';
  return teacher.heading(index + 1, problems.length) + ' : ' + teacher.said(problem, false);
};
