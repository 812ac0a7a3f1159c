// The sheet: on its first page the level, the code, a line for the name, the
// ten problems as the pupils see them, with an empty box, and the QR code of
// the same series; on its second, the same problems with their answers.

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

teacher.showSheet = function (chosen, link) {
  var e = teacher.element;
  var problems = chosen.code ? teacher.series(chosen.level, chosen.code) : [];
  var shown = problems.length > 0;
  e('sheet').hidden = e('preview-title').hidden = !shown;
  e('print').disabled = !shown;
  e('print-help').textContent = shown ? ''
      : 'La feuille suit une série commune : choisissez « La même série pour toute la classe ».';
  if (!shown) return;
  document.querySelectorAll('#sheet .about').forEach(function (about) {
    about.textContent = 'Niveau : ' + chosen.levelName + '. Série ' + chosen.code + '.';
  });
  [['problems-page', false], ['answers-page', true]].forEach(function (page) {
    var list = e(page[0]).querySelector('.problems');
    list.textContent = '';
    problems.forEach(function (problem, index) {
      list.append(teacher.problem(problem, index + 1, page[1]));
    });
  });
  e('online').hidden = !link;
  teacher.drawQr(e('online').querySelector('.qr'), link);
  e('online').querySelector('.link-text').textContent = link;
};
