// The class's results: the pupils' codes read for the series on the page,
// each judged here and said in one line. Where they are kept is
// results-store.js's, the table results-table.js's, the camera camera.js's.

teacher.results = {series: null, readings: [], last: ''};

// The pupil's name, or their place in the order of reading.
teacher.pupilName = function (reading, index) {
  return reading.name || 'Élève ' + (index + 1);
};

// The class's table is its first series; a later one, played after "Nouvelle
// série", is judged against its own problems and shown apart.
teacher.classReadings = function () {
  return teacher.results.readings.filter(function (r) { return r.number === 1; });
};

teacher.laterReadings = function () {
  return teacher.results.readings.filter(function (r) { return r.number > 1; });
};

teacher.isolated = function (text) {
  var isolated = document.createElement('bdi');
  isolated.textContent = text;
  return isolated;
};

// "Léa, 2e série".
teacher.laterName = function (reading) {
  return (reading.name || 'Un élève sans nom') + ', ' + reading.number + 'e série';
};

// Two readings of one screen. A token tells apart two pupils with the same
// name, or none, and the same answers; the first version had no token: there
// one pupil is one name, and a pupil with none, one code.
teacher.samePupil = function (a, b) {
  if (a.token || b.token) {
    return a.token === b.token && a.number === b.number && a.code === b.code;
  }
  return a.name || b.name ? a.name.toLocaleLowerCase('fr') === b.name.toLocaleLowerCase('fr')
      : a.text === b.text;
};

// What the page says of a reading: "Léa : 8 sur 10", "Élève 3 : déjà lu…".
teacher.readingName = function (reading) {
  if (reading.number > 1) return teacher.laterName(reading);
  var first = teacher.classReadings();
  var index = first.findIndex(function (kept) { return teacher.samePupil(kept, reading); });
  return teacher.pupilName(reading, index < 0 ? first.length : index);
};

// A text the camera read. A code that is not a pupil's result is ignored;
// one held in front of the camera is read once.
teacher.takeResult = function (text) {
  var results = teacher.results;
  if (!results.series || text === results.last) return;
  var reading = teacher.readResult(text);
  if (!reading) return;
  results.last = text;
  var series = results.series;
  if (reading.level !== series.level || series.codes.indexOf(reading.code) < 0) {
    var option = document.querySelector('#level option[value="' + reading.level + '"]');
    teacher.resultsLine('Code refusé : il est d\'une autre série (' +
        (option ? option.text : reading.level) + ', série ' + reading.code +
        '). Cette page lit la série ' + series.code + '.');
    return;
  }
  var kept = results.readings.find(function (r) { return teacher.samePupil(r, reading); });
  if (kept) {
    teacher.resultsLine(' : déjà lu, une seule ligne est gardée.', teacher.readingName(kept));
    return;
  }
  results.readings.push(reading);
  teacher.camera.lastNew = Date.now();
  teacher.keepResults();
  teacher.resultsLine(' : ' + reading.score + ' sur 10', teacher.readingName(reading));
  teacher.drawResults();
};

// The latest lines said, the newest first; older ones leave the screen.
// `name`, first, isolated in its own direction: an Arabic or Hebrew name
// leaves the score where it is.
teacher.resultsLine = function (text, name) {
  var log = teacher.element('readings');
  var line = document.createElement('li');
  line.textContent = text;
  if (name) line.prepend(teacher.isolated(name));
  log.prepend(line);
  while (log.children.length > 3) log.lastElementChild.remove();
};

teacher.showResults = function (chosen) {
  var results = teacher.results;
  var series = teacher.resultsSeries(chosen);
  if (series && results.series && series.key === results.series.key) return;
  if (!series) teacher.stopCamera('La caméra est arrêtée : les résultats se lisent pour une ' +
                                  'série commune.');
  results.series = series;
  results.readings = series ? teacher.loadResults(series) : [];
  results.last = '';
  teacher.element('readings').textContent = '';
  teacher.element('results-body').hidden = !series;
  teacher.element('results-none').hidden = !!series;
  teacher.drawResults();
};

teacher.readyResults = function () {
  var e = teacher.element;
  e('camera-button').addEventListener('click', teacher.toggleCamera);
  e('export').addEventListener('click', teacher.exportResults);
  e('print-results').addEventListener('click', teacher.printResults);
  e('erase').addEventListener('click', teacher.eraseResults);
  addEventListener('storage', teacher.storageChanged);
  teacher.readyImport();
  teacher.watchCamera();
  e('to-board').addEventListener('click', function () {
    if (typeof openBoard === 'function') openBoard(teacher.boardOrder());
  });
};
