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

// Whether the page has committed once for each of the first `series` of the
// session it is in (and once more when it was put aside).
function lmsReported(scenario, series) {
  if (scenario.api === 'none' || scenario.attempt) return true;
  var starts = lmsRecord.map(function (entry) {
    return entry.call;
  }).lastIndexOf('LMSInitialize');
  // A page put aside after its first series commits once more.
  var aside = scenario.aside && series > 1 ? 1 : 0;
  return lmsRecord.slice(Math.max(starts, 0)).filter(function (entry) {
    return entry.call === 'LMSCommit';
  }).length >= series + aside;
}

// The attempt a scenario reopens, as the runtime gives it.
function lmsAttempt(scenario) {
  return {'review': ['review', 'no-credit'], 'browse': ['browse', 'no-credit'],
    'no-credit': ['normal', 'no-credit']}[scenario.attempt] || ['normal', 'credit'];
}

// The series of each session: a second one where "Recommencer" reloaded the
// page in the same attempt.
function lmsSessions(scenario) {
  return [scenario.series].concat(scenario.again ? [scenario.again] : []);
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
  var sessions = lmsSessions(scenario);
  function count(list, name) {
    return list.filter(function (c) { return c === name; }).length;
  }
  calls = entries.map(function (entry) {
    return entry.call;
  });
  expect('starts', count(calls, 'LMSInitialize'), sessions.length);
  expect('finishes', count(calls, 'LMSFinish'), sessions.length);
  expect('calls other than a start, reads, values, commits and the end',
         calls.filter(function (c) {
           return ['LMSInitialize', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSFinish']
               .indexOf(c) < 0;
         }), []);

  // What the attempt holds as each session starts, as the platform keeps it:
  // a reopened attempt's 90 and "completed", or nothing yet.
  var attempt = lmsAttempt(scenario);
  var model = credited ? {raw: '', min: '', max: '100', status: 'not attempted'} :
                         {raw: '90', min: '0', max: '100', status: 'completed'};
  var reads = ['cmi.core.lesson_mode', 'cmi.core.credit'].concat(credited ?
      ['cmi.core.score.raw', 'cmi.core.lesson_status'] : []);
  // Only a platform that keeps values, in an attempt written to, changes.
  var keeps = real && credited;
  var begun = [];
  entries.forEach(function (entry, i) {
    if (entry.call === 'LMSInitialize') begun.push(i);
  });
  var allTimes = [];
  sessions.forEach(function (series, number) {
    var label = 'session ' + (number + 1) + ': ';
    var session = entries.slice(begun[number], begun[number + 1]);
    var names = session.map(function (entry) {
      return entry.call;
    });
    var answers = attempt.concat([model.raw, model.status]);
    expect(label + 'the start: the session, then what the attempt is and holds',
           session.slice(0, 1 + reads.length).map(function (entry) {
             return [entry.call].concat(entry.args);
           }), [['LMSInitialize', '']].concat(reads.map(function (name) {
             return ['LMSGetValue', name];
           })));
    expect(label + 'reads', count(names, 'LMSGetValue'), reads.length);
    if (credited) {
      expect(label + 'the last two calls', names.slice(-2), ['LMSCommit', 'LMSFinish']);
    } else {
      expect(label + 'calls where nothing is to be written', names,
             ['LMSInitialize', 'LMSGetValue', 'LMSGetValue', 'LMSFinish']);
    }
    session.forEach(function (entry, i) {
      var what = label + 'call ' + i + ' ' + entry.call + ' ' + JSON.stringify(entry.args);
      if (entry.call !== 'LMSSetValue' && entry.call !== 'LMSGetValue') {
        expect(what + ' arguments', entry.args, ['']);
      }
      if (entry.call === 'LMSGetValue' && scenario.api !== 'throw') {
        expect(what + ' answer', [entry.result, entry.error], [answers[i - 1], '0']);
      } else if (real || entry.call === 'LMSInitialize') {
        expect(what + ' answer', [entry.result, entry.error], ['true', '0']);
      } else if (scenario.api === 'false' && entry.call === 'LMSSetValue') {
        expect(what + ' answer', entry.result, 'false');
      } else if (scenario.api === 'throw') {
        expect(what + ' threw', entry.threw, true);
      }
    });

    // The values written before each commit: one group per series, then the
    // last before the end, with the session's time. A score only above the
    // one held; "completed" after a series; "incomplete" where no series was
    // over and the attempt held no status yet.
    var groups = [{}];
    session.forEach(function (entry) {
      if (entry.call === 'LMSSetValue') groups[groups.length - 1][entry.args[0]] = entry.args[1];
      if (entry.call === 'LMSCommit') groups.push({});
    });
    groups.pop();
    var wanted = [];
    var best = 0;
    series.forEach(function (wrong) {
      best = Math.max(best, 10 - wrong);
      var group = {};
      if (model.raw === '' || best * 10 > Number(model.raw)) {
        group = {'cmi.core.score.raw': String(best * 10), 'cmi.core.score.min': '0',
          'cmi.core.score.max': '100'};
        if (keeps) Object.assign(model, {raw: String(best * 10), min: '0'});
      }
      group['cmi.core.lesson_status'] = 'completed';
      if (keeps) model.status = 'completed';
      wanted.push(group);
      // Put aside in the back/forward cache after the first series: a commit
      // of the time alone, and the session goes on.
      if (scenario.aside && wanted.length === 1) wanted.push({});
    });
    if (series.length || ['not attempted', 'incomplete'].indexOf(model.status) < 0) {
      wanted.push({});
    } else {
      wanted.push({'cmi.core.lesson_status': 'incomplete'});
      if (keeps) model.status = 'incomplete';
    }
    if (!credited) wanted = [];
    var times = [];
    var written = groups.map(function (group) {
      var copy = Object.assign({}, group);
      times.push(copy['cmi.core.session_time']);
      delete copy['cmi.core.session_time'];
      return copy;
    });
    expect(label + 'values written before each commit', written, wanted);
    times.forEach(function (time, i) {
      if (!SESSION_TIME.test(time)) problems.push(label + 'session time ' + i + ': ' + time);
    });
    expect(label + 'session times in order', times.slice().sort(), times);
    allTimes = allTimes.concat(times);
    var finish = session[session.length - 1];
    if (real && finish.call === 'LMSFinish') {
      expect(label + 'held at LMSFinish', finish.held,
             {raw: model.raw, min: model.min, max: model.max, status: model.status});
    }
    // Moodle's rule at the end: a status still "not attempted" is "completed".
    if (real && model.status === 'not attempted') model.status = 'completed';
  });

  // What the runtime holds at the end, Moodle's rule applied: the best series
  // of the attempt, "incomplete" after none, the recorded attempt untouched,
  // or nothing where it refused.
  var core = lmsRuntime.cmi.core;
  var held = {raw: core.score.raw, min: core.score.min, max: core.score.max,
    status: core.lesson_status};
  if (!credited || real) {
    expect('held', held, {raw: model.raw, min: model.min, max: model.max, status: model.status});
  }
  if (credited && real) {
    var time = null;
    try {
      time = JSON.parse(JSON.stringify(lmsRuntime.renderCommitCMI(true))).cmi.core.session_time;
    } catch (e) {
      time = 'unread: ' + e;
    }
    expect('session time held', hundredths(time), hundredths(allTimes[allTimes.length - 1]));
  } else if (credited) {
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
  var finishes = lmsRecord.filter(function (entry) {
    return entry.call === 'LMSFinish';
  });
  return {
    calls: lmsRecord.map(function (entry) {
      return [entry.call].concat(entry.args).join(' ') +
          (entry.threw ? ' (threw)' : entry.result === undefined ? '' : ' -> ' + entry.result);
    }).join('; '),
    heldAtFinish: finishes.map(function (entry) {
      return entry.held || null;
    }),
  };
}
