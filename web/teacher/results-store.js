// Where the class's results stay: this browser's localStorage, one entry per
// level and code, the payloads in the order read, until the teacher erases
// them. Nothing is sent. What a reading means is results.js's.

// The class's series: its level and code, and version B's code with it.
teacher.resultsSeries = function (chosen) {
  if (!chosen.code) return null;
  var codes = [chosen.code];
  if (teacher.canSplit(chosen.code)) codes.push(chosen.code + 'B');
  return {level: chosen.level, code: chosen.code, codes: codes,
          key: 'tolverane-resultats:' + chosen.level + ':' + chosen.code};
};

teacher.loadResults = function (series) {
  var kept = [];
  try {
    kept = JSON.parse(localStorage.getItem(series.key) || '[]');
  } catch (error) {
    kept = [];
  }
  return (Array.isArray(kept) ? kept : []).map(teacher.readResult).filter(Boolean);
};

teacher.keepResults = function () {
  var results = teacher.results;
  try {
    localStorage.setItem(results.series.key, JSON.stringify(
        results.readings.map(function (reading) { return reading.text; })));
  } catch (error) {
    teacher.resultsLine('Ce navigateur ne garde pas les résultats : exportez-les avant de ' +
                        'fermer la page.');
  }
};

teacher.eraseResults = function () {
  var results = teacher.results;
  if (!confirm('Effacer de cet appareil les résultats de la série ' + results.series.code +
               ' ?')) return;
  try {
    localStorage.removeItem(results.series.key);
  } catch (error) {
    // Nothing was kept.
  }
  results.readings = [];
  results.last = '';
  teacher.element('readings').textContent = '';
  teacher.drawResults();
};
