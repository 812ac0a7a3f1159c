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
  teacher.heard(item, teacher.heading(index + 1, problems.length) + ' : ' +
      teacher.said(problems[index], answered));
  list.append(item);
  return list;
};

// What the live region says as a screen comes or its answer is shown.
teacher.boardSaid = function (problems, index, answered) {
  if (index === undefined) return 'Toutes les réponses, les ' + problems.length + ' problèmes.';
  var problem = problems[index];
  if (answered) return 'Réponse : ' + problem.boxes[problem.hidden] + '. ' +
      teacher.said(problem, true) + '.';
  return teacher.heading(index + 1, problems.length) + ' : ' + teacher.said(problem, false);
};
