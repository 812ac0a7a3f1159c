// What the learning platform must have seen of the page, judged in one place
// for every engine's driver: the record of the page's calls (kept here by
// lms.html), and the values the runtime holds at the end. A scenario gives
// the platform's kind (`api`) and the wrong answers of each series played.

var lmsRecord = [];
var lmsRuntime = null;

var SESSION_TIME = /^\d{4}:\d{2}:\d{2}\.\d{2}$/;

// A time span in hundredths of a second, however many digits its hours have.
function hundredths(span) {
  var parts = String(span).match(/^(\d+):(\d{2}):(\d{2})(?:\.(\d{1,2}))?$/);
  if (!parts) return span;
  return ((Number(parts[1]) * 60 + Number(parts[2])) * 60 + Number(parts[3])) * 100 +
      Number((parts[4] || '0').padEnd(2, '0'));
}

// Whether the page has committed once for each of the first `series`.
function lmsReported(scenario, series) {
  if (scenario.api === 'none') return true;
  return lmsRecord.filter(function (entry) {
    return entry.call === 'LMSCommit';
  }).length >= series;
}

// What is wrong with the record for this scenario: empty if nothing.
function lmsVerdict(scenario) {
  var problems = [];
  function expect(what, actual, wanted) {
    if (JSON.stringify(actual) !== JSON.stringify(wanted)) {
      problems.push(what + ': ' + JSON.stringify(actual) + ', not ' + JSON.stringify(wanted));
    }
  }
  var calls = lmsRecord.map(function (entry) {
    return entry.call;
  });
  if (scenario.api === 'none') {
    expect('calls with no platform', calls, []);
    return problems;
  }
  expect('the first call', calls[0], 'LMSInitialize');
  expect('starts', calls.filter(function (c) { return c === 'LMSInitialize'; }).length, 1);
  expect('finishes', calls.filter(function (c) { return c === 'LMSFinish'; }).length, 1);
  expect('the last two calls', calls.slice(-2), ['LMSCommit', 'LMSFinish']);
  expect('calls other than a start, values, commits and the end',
         calls.filter(function (c) {
           return ['LMSInitialize', 'LMSSetValue', 'LMSCommit', 'LMSFinish'].indexOf(c) < 0;
         }), []);
  lmsRecord.forEach(function (entry, i) {
    var what = 'call ' + i + ' ' + entry.call + ' ' + JSON.stringify(entry.args);
    if (entry.call !== 'LMSSetValue') expect(what + ' arguments', entry.args, ['']);
    if (scenario.api === 'real' || entry.call === 'LMSInitialize') {
      expect(what + ' answer', [entry.result, entry.error], ['true', '0']);
    } else if (scenario.api === 'false' && entry.call === 'LMSSetValue') {
      expect(what + ' answer', entry.result, 'false');
    } else if (scenario.api === 'throw') {
      expect(what + ' threw', entry.threw, true);
    }
  });

  // The values written before each commit: one group per series, then the
  // last before the end, with the session's time alone.
  var groups = [{}];
  lmsRecord.forEach(function (entry) {
    if (entry.call === 'LMSSetValue') groups[groups.length - 1][entry.args[0]] = entry.args[1];
    if (entry.call === 'LMSCommit') groups.push({});
  });
  groups.pop();
  var wanted = [];
  var best = 0;
  scenario.series.forEach(function (wrong) {
    best = Math.max(best, 10 - wrong);
    wanted.push({'cmi.core.score.raw': String(best * 10), 'cmi.core.score.min': '0',
      'cmi.core.score.max': '100', 'cmi.core.lesson_status': 'completed'});
  });
  wanted.push({});
  var times = [];
  var written = groups.map(function (group) {
    var copy = Object.assign({}, group);
    times.push(copy['cmi.core.session_time']);
    delete copy['cmi.core.session_time'];
    return copy;
  });
  expect('values written before each commit', written, wanted);
  times.forEach(function (time, i) {
    if (!SESSION_TIME.test(time)) problems.push('session time ' + i + ': ' + time);
  });
  expect('session times in order', times.slice().sort(), times);

  // What the runtime holds: the best series, or nothing where it refused.
  var core = lmsRuntime.cmi.core;
  var held = {raw: core.score.raw, min: core.score.min, max: core.score.max,
    status: core.lesson_status};
  if (scenario.api === 'real') {
    expect('held', held, {raw: String(best * 10), min: '0', max: '100', status: 'completed'});
    var time = null;
    try {
      time = JSON.parse(JSON.stringify(lmsRuntime.renderCommitCMI(true))).cmi.core.session_time;
    } catch (e) {
      time = 'unread: ' + e;
    }
    expect('session time held', hundredths(time), hundredths(times[times.length - 1]));
  } else {
    expect('held', [held.raw, held.status], ['', 'not attempted']);
  }
  return problems;
}
