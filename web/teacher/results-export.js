// The class's table taken away: a CSV file a French spreadsheet opens as it
// is (UTF-8 with its mark, ";" between fields), which "Importer" reads back on
// another device; and a print of the table alone.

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
  // Last, each pupil's text as read: what "Importer" reads back.
  var rows = [['Élève', 'Série', 'Score'].concat(problems, ['Texte lu'])];
  teacher.classReadings().concat(teacher.laterReadings()).forEach(function (reading, index) {
    var later = reading.number > 1;
    rows.push([later ? reading.name || 'Élève sans nom' : teacher.pupilName(reading, index),
               later ? reading.code + ', ' + reading.number + 'e série' : reading.code,
               reading.score].concat(
        reading.answers.map(function (answer) {
          return answer === '=' ? 'juste' : answer === '?' ? 'faux : pas un nombre'
              : 'faux : ' + answer;
        }), [reading.text]));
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

// The fields of a CSV file as resultsCsv writes it: ";" between, quotes doubled.
teacher.csvRows = function (text) {
  var rows = [[]];
  var field = '';
  var quoted = false;
  text = text.replace(/^\ufeff/, '');
  for (var i = 0; i < text.length; i++) {
    var c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') {
        field += '"';
        i++;
      } else if (c === '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c === '"') {
      quoted = true;
    } else if (c === ';') {
      rows[rows.length - 1].push(field);
      field = '';
    } else if (c === '\n') {
      rows[rows.length - 1].push(field.replace(/\r$/, ''));
      field = '';
      rows.push([]);
    } else {
      field += c;
    }
  }
  if (field) rows[rows.length - 1].push(field);
  return rows.filter(function (row) { return row.length > 0; });
};

// An exported file read back: its series opened, its readings added to those
// this device keeps, none twice.
teacher.importResults = function (text) {
  var rows = teacher.csvRows(text);
  var column = rows.length ? rows[0].indexOf('Texte lu') : -1;
  var readings = column < 0 ? [] : rows.slice(1).map(function (row) {
    return teacher.readResult(row[column] || '');
  }).filter(Boolean);
  if (!readings.length) {
    teacher.resultsLine('Ce fichier ne contient aucun résultat à importer : choisissez un ' +
                        'fichier exporté par cette page.');
    return;
  }
  // The class's code is version A's, the shorter.
  var first = readings.reduce(function (a, b) { return b.code.length < a.code.length ? b : a; });
  var series = teacher.resultsSeries({level: first.level, code: first.code});
  teacher.openSeries({level: first.level, code: first.code});
  var results = teacher.results;
  var added = 0;
  readings.forEach(function (reading) {
    if (reading.level !== series.level || series.codes.indexOf(reading.code) < 0) return;
    if (results.readings.some(function (kept) { return teacher.samePupil(kept, reading); })) return;
    results.readings.push(reading);
    added++;
  });
  if (added) teacher.keepResults();
  teacher.drawResults();
  teacher.resultsLine('Importé pour la série ' + series.code + ' : ' + added +
      (added > 1 ? ' résultats ajoutés' : ' résultat ajouté') + ', ' +
      (readings.length - added) + ' déjà là ou d\'une autre série.');
};

teacher.readyImport = function () {
  var e = teacher.element;
  e('import').addEventListener('click', function () { e('import-file').click(); });
  e('import-file').addEventListener('change', function () {
    var file = e('import-file').files[0];
    if (!file) return;
    file.text().then(teacher.importResults);
    e('import-file').value = '';
  });
};
