// The series kept: the level and code written into this page's own address as
// they are chosen, so that a reload, a restored tab or a presenter's F5 comes
// back on the same series and its table; the series with results on this
// device, listed to reopen; and the board's order carried by a link.

// This page's address for a choice, with the board's order (1-based problem
// numbers) when given; other parameters are left as they were.
teacher.pageAddress = function (chosen, order) {
  var url = new URL(location.href);
  var query = url.searchParams;
  query.set('niveau', chosen.level);
  if (chosen.code) query.set('serie', chosen.code);
  else query.delete('serie');
  if (order) query.set('tableau', order.join('-'));
  else query.delete('tableau');
  return url.href;
};

teacher.keepAddress = function (chosen) {
  var address = teacher.pageAddress(chosen);
  // Only on a change: a browser throttles a page that rewrites its address at every key.
  if (address === location.href) return;
  try {
    history.replaceState(history.state, '', address);
  } catch (error) {
    // A browser that lets no page rewrite its file's address: a reload draws anew.
  }
};

// The board's order the address carries: [0-based indices], or null.
teacher.askedOrder = function () {
  var asked = new URLSearchParams(location.search).get('tableau');
  if (!asked || !/^([1-9][0-9]?)(-[1-9][0-9]?)*$/.test(asked)) return null;
  return asked.split('-').map(function (n) { return Number(n) - 1; });
};

// The series this device holds results of: [{level, code, count, date}],
// the latest read first.
teacher.keptSeries = function () {
  var found = [];
  try {
    for (var i = 0; i < localStorage.length; i++) {
      var key = localStorage.key(i);
      var parts = /^tolverane-resultats:([a-z0-9]{2,3}):([2-9A-HJKMNP-Z]{4,6})$/.exec(key);
      if (!parts) continue;
      var texts = teacher.keptTexts(key);
      if (!texts || !texts.length) continue;
      found.push({level: parts[1], code: parts[2], count: texts.length,
                  date: localStorage.getItem('tolverane-date:' + parts[1] + ':' + parts[2]) || ''});
    }
  } catch (error) {
    return [];
  }
  return found.sort(function (a, b) { return a.date < b.date ? 1 : a.date > b.date ? -1 : 0; });
};

teacher.showKeptSeries = function () {
  var e = teacher.element;
  var list = e('kept-list');
  list.textContent = '';
  var chosen = teacher.chosen();
  var kept = teacher.keptSeries();
  e('kept').hidden = !kept.length;
  kept.forEach(function (series) {
    var item = document.createElement('li');
    var button = document.createElement('button');
    button.type = 'button';
    var option = document.querySelector('#level option[value="' + series.level + '"]');
    var date = series.date ? new Date(series.date) : null;
    button.textContent = (option ? option.text : series.level) + ', série ' + series.code +
        ' : ' + series.count + (series.count > 1 ? ' élèves' : ' élève') +
        (date && !isNaN(date) ? ', lue le ' + date.toLocaleDateString('fr-FR') : '');
    if (series.level === chosen.level && series.code === chosen.code) {
      button.setAttribute('aria-current', 'true');
    }
    button.addEventListener('click', function () { teacher.openSeries(series); });
    item.append(button);
    list.append(item);
  });
};

teacher.openSeries = function (series) {
  var e = teacher.element;
  e('level').value = series.level;
  e('same').checked = true;
  e('code').textContent = series.code;
  teacher.update();
  teacher.tell();
  e('results-title').scrollIntoView();
};

// The link that opens the board view in this order on another device, and
// its QR code.
teacher.showBoardLink = function (order) {
  var e = teacher.element;
  e('board-link-line').hidden = !order.length;
  if (!order.length) return;
  var link = teacher.pageAddress(teacher.chosen(), order.map(function (i) { return i + 1; }));
  e('board-link').value = link;
  teacher.drawQr(e('board-link-qr'), link);
};
