// Where the class's results stay: this browser's localStorage, one entry per
// level and code, the payloads in the order read, with the date of the last
// reading beside it, until the teacher erases them. Nothing is sent. What a
// reading means is results.js's. Another tab of the same series writes to the
// same entry: each write reads the entry first and adds to it, and a change
// made there is read here at once. An entry that cannot be read is never
// written over.

// The class's series: its level and code, and version B's code with it.
teacher.resultsSeries = function (chosen) {
  if (!chosen.code) return null;
  var codes = [chosen.code];
  if (teacher.canSplit(chosen.code)) codes.push(chosen.code + 'B');
  return {level: chosen.level, code: chosen.code, codes: codes,
          key: 'tolverane-resultats:' + chosen.level + ':' + chosen.code,
          dateKey: 'tolverane-date:' + chosen.level + ':' + chosen.code};
};

// The texts kept under `key`: [] when none, null when the entry is damaged.
teacher.keptTexts = function (key) {
  var kept = localStorage.getItem(key);
  if (kept === null) return [];
  try {
    kept = JSON.parse(kept);
  } catch (error) {
    return null;
  }
  return Array.isArray(kept) && kept.every(function (text) { return typeof text === 'string'; })
      ? kept : null;
};

teacher.loadResults = function (series) {
  var kept = [];
  try {
    kept = teacher.keptTexts(series.key);
  } catch (error) {
    kept = [];
  }
  series.damaged = kept === null;
  teacher.keepingLine(series.damaged ? 'Les résultats gardés pour la série ' + series.code +
      ' sont illisibles : ils sont laissés tels quels, et ce qui est lu maintenant ne sera pas ' +
      'gardé. Exportez-le avant de fermer la page.' : '');
  return (kept || []).map(teacher.readResult).filter(Boolean);
};

// A line about keeping that stays until the results are exported.
teacher.keepingLine = function (text) {
  var line = teacher.element('keeping');
  if (!text && line.dataset.held) return;
  line.textContent = text;
  line.hidden = !text;
  if (text) line.dataset.held = 'yes';
};

teacher.keepResults = function () {
  var results = teacher.results;
  var series = results.series;
  try {
    if (series.damaged) throw new Error('damaged');
    var stored = teacher.keptTexts(series.key);
    if (stored === null) {
      series.damaged = true;
      throw new Error('damaged');
    }
    // What another tab kept first, then what this one read that it has not.
    var texts = stored.slice();
    results.readings.forEach(function (reading) {
      if (texts.indexOf(reading.text) < 0) texts.push(reading.text);
    });
    localStorage.setItem(series.key, JSON.stringify(texts));
    localStorage.setItem(series.dateKey, new Date().toISOString());
    results.readings = texts.map(teacher.readResult).filter(Boolean);
    teacher.askToKeep();
  } catch (error) {
    teacher.keepingLine('Ce navigateur ne garde pas les résultats : exportez-les avant de ' +
                        'fermer la page.');
  }
  teacher.showKeptSeries();
};

// Once: asks the browser not to clear this page's storage when it runs short.
teacher.askToKeep = function () {
  if (teacher.askedToKeep || !navigator.storage || !navigator.storage.persist) return;
  teacher.askedToKeep = true;
  navigator.storage.persist().catch(function () {});
};

// Another tab of this page kept a reading, or erased: read again.
teacher.storageChanged = function (event) {
  var series = teacher.results.series;
  if (!series || (event.key !== series.key && event.key !== null)) return;
  var texts = [];
  try {
    texts = teacher.keptTexts(series.key);
  } catch (error) {
    return;
  }
  if (texts === null) return;
  teacher.results.readings = texts.map(teacher.readResult).filter(Boolean);
  teacher.drawResults();
  teacher.showKeptSeries();
};

teacher.eraseResults = function () {
  var results = teacher.results;
  if (!confirm('Effacer de cet appareil les résultats de la série ' + results.series.code +
               ' ?')) return;
  try {
    localStorage.removeItem(results.series.key);
    localStorage.removeItem(results.series.dateKey);
  } catch (error) {
    // Nothing was kept.
  }
  results.series.damaged = false;
  results.readings = [];
  results.last = '';
  teacher.element('readings').textContent = '';
  teacher.drawResults();
  teacher.showKeptSeries();
};
