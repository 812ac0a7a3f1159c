// The class's table taken away: a CSV file a French spreadsheet opens as it
// is (UTF-8 with its mark, ";" between fields), and a print of the table alone.

// A field as a spreadsheet reads it: quoted when it holds a separator, a name
// that would start a formula kept as text, and one that would be read as a
// number or a date kept as typed. Numbers (the score) go as numbers.
teacher.csvField = function (value) {
  var text = String(value);
  if (/^[=+\-@\t\r]/.test(text)) text = '\'' + text;
  // What a spreadsheet would turn into a number or a date ("07", "3-2",
  // "2E45") is written as a text formula, shown exactly as typed.
  else if (/^[0-9][0-9 .,:\/-]*$|^[0-9]+E[0-9]+$/i.test(text) && typeof value === 'string') {
    text = '="' + text + '"';
  }
  return /[;"\r\n]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
};

teacher.resultsCsv = function () {
  var problems = [];
  for (var n = 1; n <= 10; n++) problems.push('Problème ' + n);
  var rows = [['Élève', 'Série', 'Score'].concat(problems)];
  teacher.classReadings().concat(teacher.laterReadings()).forEach(function (reading, index) {
    var later = reading.number > 1;
    rows.push([later ? reading.name || 'Élève sans nom' : teacher.pupilName(reading, index),
               later ? reading.code + ', ' + reading.number + 'e série' : reading.code,
               reading.score].concat(
        reading.answers.map(function (answer) {
          return answer === '=' ? 'juste' : answer === '?' ? 'faux : pas un nombre'
              : 'faux : ' + answer;
        })));
  });
  return '\ufeff' + rows.map(function (row) {
    return row.map(teacher.csvField).join(';');
  }).join('\r\n') + '\r\n';
};

teacher.exportResults = function () {
  var series = teacher.results.series;
  var file = new Blob([teacher.resultsCsv()], {type: 'text/csv;charset=utf-8'});
  var link = document.createElement('a');
  link.href = URL.createObjectURL(file);
  link.download = 'resultats-' + series.level + '-' + series.code + '.csv';
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  // Exported: what could not be kept is in the file now.
  delete teacher.element('keeping').dataset.held;
  teacher.keepingLine('');
};

teacher.printResults = function () {
  var root = document.documentElement;
  root.classList.add('printing-results');
  addEventListener('afterprint', function () {
    root.classList.remove('printing-results');
  }, {once: true});
  print();
};
