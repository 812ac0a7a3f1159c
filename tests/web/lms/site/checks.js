// What the learning platform must have seen of the page, judged in one place
// for every engine's driver: the record of the page's calls (kept here by
// lms.html), and the values the runtime holds at the end. A scenario gives
// the platform's kind (`api`), the attempt it reopens if any (`attempt`),
// whether the player is Moodle's "New window" (`popup`) and the wrong answers
// of each series played.

var lmsRecord = [];
var lmsRuntime = null;
var lmsApiReady = false;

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
  if (scenario.api === 'none' || scenario.attempt) return true;
  return lmsRecord.filter(function (entry) {
    return entry.call === 'LMSCommit';
  }).length >= series;
}

// The attempt a scenario reopens, as the runtime gives it.
function lmsAttempt(scenario) {
  return {'review': ['review', 'no-credit'], 'browse': ['browse', 'no-credit'],
    'no-credit': ['normal', 'no-credit']}[scenario.attempt] || ['normal', 'credit'];
}

// What is wrong with the record for this scenario: empty if nothing.
function lmsVerdict(scenario) {
  var problems = [];
  function expect(what, actual, wanted) {
    if (JSON.stringify(actual) !== JSON.stringify(wanted)) {
      problems.push(what + ': ' + JSON.stringify(actual) + ', not ' + JSON.stringify(wanted));
    }
  }
  var real = scenario.api === 'real' || scenario.api === 'late';
  // An attempt reopened for review, browsed or without credit is told nothing.
  var credited = !scenario.attempt;
  var calls = lmsRecord.map(function (entry) {
    return entry.call;
  });
  if (scenario.api === 'none') {
    expect('calls with no platform', calls, []);
    return problems;
  }
  // Only the player's own window, opened by the course page, may be closed,
  // and only once the platform has been told everything.
  expect('where the platform\'s window is closed',
         calls.indexOf('close') < 0 ? null : calls.indexOf('close'),
         scenario.popup ? calls.length - 1 : null);
  var entries = lmsRecord.filter(function (entry) {
    return entry.call !== 'close';
  });
  calls = entries.map(function (entry) {
    return entry.call;
  });
  expect('the start: the session, then what the attempt is', entries.slice(0, 3).map(
      function (entry) {
        return [entry.call].concat(entry.args);
      }), [['LMSInitialize', ''], ['LMSGetValue', 'cmi.core.lesson_mode'],
    ['LMSGetValue', 'cmi.core.credit']]);
  expect('starts', calls.filter(function (c) { return c === 'LMSInitialize'; }).length, 1);
  expect('finishes', calls.filter(function (c) { return c === 'LMSFinish'; }).length, 1);
  if (credited) {
    expect('the last two calls', calls.slice(-2), ['LMSCommit', 'LMSFinish']);
  } else {
    expect('calls where nothing is to be written', calls,
           ['LMSInitialize', 'LMSGetValue', 'LMSGetValue', 'LMSFinish']);
  }
  expect('calls other than a start, two reads, values, commits and the end',
         calls.filter(function (c) {
           return ['LMSInitialize', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSFinish']
               .indexOf(c) < 0;
         }), []);
  expect('reads', calls.filter(function (c) { return c === 'LMSGetValue'; }).length, 2);
  var attempt = lmsAttempt(scenario);
  entries.forEach(function (entry, i) {
    var what = 'call ' + i + ' ' + entry.call + ' ' + JSON.stringify(entry.args);
    if (entry.call !== 'LMSSetValue' && entry.call !== 'LMSGetValue') {
      expect(what + ' arguments', entry.args, ['']);
    }
    if (entry.call === 'LMSGetValue' && scenario.api !== 'throw') {
      expect(what + ' answer', [entry.result, entry.error], [attempt[i - 1], '0']);
    } else if (real || entry.call === 'LMSInitialize') {
      expect(what + ' answer', [entry.result, entry.error], ['true', '0']);
    } else if (scenario.api === 'false' && entry.call === 'LMSSetValue') {
      expect(what + ' answer', entry.result, 'false');
    } else if (scenario.api === 'throw') {
      expect(what + ' threw', entry.threw, true);
    }
  });

  // The values written before each commit: one group per series, then the
  // last before the end, with the session's time, and "incomplete" where no
  // series was over.
  var groups = [{}];
  entries.forEach(function (entry) {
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
  wanted.push(scenario.series.length ? {} : {'cmi.core.lesson_status': 'incomplete'});
  if (!credited) wanted = [];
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

  // What the runtime holds at the end, Moodle's rule applied: the best series,
  // "incomplete" after none, the recorded attempt untouched, or nothing where
  // it refused.
  var core = lmsRuntime.cmi.core;
  var held = {raw: core.score.raw, min: core.score.min, max: core.score.max,
    status: core.lesson_status};
  if (!credited) {
    expect('held', held, {raw: '90', min: '0', max: '100', status: 'completed'});
  } else if (real) {
    expect('held', held, scenario.series.length ?
        {raw: String(best * 10), min: '0', max: '100', status: 'completed'} :
        {raw: '', min: '', max: '100', status: 'incomplete'});
    var time = null;
    try {
      time = JSON.parse(JSON.stringify(lmsRuntime.renderCommitCMI(true))).cmi.core.session_time;
    } catch (e) {
      time = 'unread: ' + e;
    }
    expect('session time held', hundredths(time), hundredths(times[times.length - 1]));
  } else {
    // A platform that refused every value stores "completed" by Moodle's rule;
    // one that threw was never reached.
    expect('held', [held.raw, held.status],
           ['', scenario.api === 'false' ? 'completed' : 'not attempted']);
  }
  return problems;
}

// The calls, shortened, and what the runtime held at the end of the session,
// for the run's log.
function lmsSummary() {
  var finish = lmsRecord.filter(function (entry) {
    return entry.call === 'LMSFinish';
  })[0];
  return {
    calls: lmsRecord.map(function (entry) {
      return [entry.call].concat(entry.args).join(' ') +
          (entry.threw ? ' (threw)' : entry.result === undefined ? '' : ' -> ' + entry.result);
    }).join('; '),
    heldAtFinish: finish ? finish.held || null : null,
  };
}
