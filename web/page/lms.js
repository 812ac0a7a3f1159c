// The learning platform the page may be played in (a SCORM 1.2 LMS, such as
// Moodle): found as the standard says, told the score after each series and
// the end of the session once. Without a platform nothing here acts; whatever
// one answers or throws, the drill goes on and the pupil is shown nothing of it.
//
// What is read, once, as the session starts: cmi.core.lesson_mode and
// cmi.core.credit, which describe the attempt, not the pupil. An attempt
// reopened for review, browsed, or played without credit is told nothing: the
// platform would store it all the same, over the score the pupil earned.
// Otherwise the attempt's own cmi.core.score.raw and cmi.core.lesson_status
// are read too: Moodle lets "Recommencer" start a second session in the same
// attempt, and what an earlier session wrote must never be lowered.
//
// What is written otherwise, and why:
// - the score out of 100 (raw = right answers x 10, min 0, max 100): Moodle's
//   maximum grade is 100 by default and it takes the raw score as it is, so the
//   gradebook shows 80 for 8 sur 10 rather than 8 out of 100;
// - the best series of the attempt, written only when higher than the one it
//   holds: a drill is practice, and another series must never lower what the
//   teacher sees;
// - "completed" once a series is over, unless the attempt is "passed" already:
//   the drill has no pass mark of its own, and a threshold is the teacher's
//   to set in the platform (its grade to pass);
// - "incomplete" at the end of a session with no series over, only over a
//   status that says nothing yet: Moodle counts a status left "not attempted"
//   at the end as completed;
// - the session's time, so the platform can add it to the pupil's total.

(function () {
  var api = null;
  // The session is started once at most, as soon as the platform is found:
  // Moodle loads the page without its interface after two seconds, and the
  // interface may come later.
  var started = false;
  var finished = false;
  var credit = true;
  // What the attempt holds: its score out of 100 (null for none) and status.
  var held = {score: null, status: ''};
  var opened = Date.now();
  // The best series so far and its length; null until one is over.
  var best = null;
  var reportDue = false;

  // The API object in this window or one of its parents, at most seven levels
  // up as the standard bounds it; a parent from another origin cannot be read
  // and is passed over.
  function apiFrom(win) {
    for (var level = 0; win && level <= 7; level++) {
      try {
        if (win.API && typeof win.API.LMSInitialize === 'function') return win.API;
      } catch (e) {}
      var parent = null;
      try {
        parent = win.parent;
      } catch (e) {}
      if (!parent || parent === win) return null;
      win = parent;
    }
    return null;
  }

  // Up the frames, then from the window that opened this one (the platform's
  // "new window" display), or the one that opened the frames' top.
  function findApi() {
    var found = apiFrom(window);
    [function () {
      return window.opener;
    }, function () {
      return window.top.opener;
    }].forEach(function (openerOf) {
      if (found) return;
      try {
        found = apiFrom(openerOf());
      } catch (e) {}
    });
    return found;
  }

  // One call to the platform: true only for its "true". A refusal or a throw
  // changes nothing for the pupil.
  function call(name) {
    var args = Array.prototype.slice.call(arguments, 1);
    try {
      return String(api[name].apply(api, args)) === 'true';
    } catch (e) {
      return false;
    }
  }

  function two(n) {
    return (n < 10 ? '0' : '') + n;
  }

  // The session's length as SCORM 1.2 writes a time span: HHHH:MM:SS.SS.
  function sessionTime() {
    var hundredths = Math.min(Math.floor((Date.now() - opened) / 10), 9999 * 360000 - 1);
    var seconds = Math.floor(hundredths / 100);
    var hours = String(Math.floor(seconds / 3600));
    return '0000'.slice(hours.length) + hours + ':' + two(Math.floor(seconds / 60) % 60) + ':' +
        two(seconds % 60) + '.' + two(hundredths % 100);
  }

  function value(name) {
    try {
      return String(api.LMSGetValue(name));
    } catch (e) {
      return '';
    }
  }

  function start() {
    if (started || finished || !page.browserCanPlay()) return;
    api = findApi();
    if (!api) return;
    started = true;
    if (!call('LMSInitialize', '')) {
      api = null;
      return;
    }
    // A value the platform cannot give leaves the attempt a normal one.
    var mode = value('cmi.core.lesson_mode');
    var given = value('cmi.core.credit');
    credit = mode !== 'review' && mode !== 'browse' && given !== 'no-credit';
    if (!credit) return;
    var raw = value('cmi.core.score.raw');
    held.score = raw === '' || !isFinite(Number(raw)) ? null : Number(raw);
    held.status = value('cmi.core.lesson_status');
  }

  function write(name, text) {
    return call('LMSSetValue', name, text);
  }

  function report() {
    if (!reportDue || !api) return;
    reportDue = false;
    if (!credit) return;
    var score = best.score * 100 / best.length;
    if (held.score === null || score > held.score) {
      if (write('cmi.core.score.raw', String(score))) held.score = score;
      write('cmi.core.score.min', '0');
      write('cmi.core.score.max', '100');
    }
    if (held.status !== 'passed' && write('cmi.core.lesson_status', 'completed')) {
      held.status = 'completed';
    }
    write('cmi.core.session_time', sessionTime());
    call('LMSCommit', '');
  }

  // Told by the program as the score notice opens, before the pupil closes
  // it: the tab may well be closed with it open. Written once the notice is
  // on the screen, as a platform may answer slowly.
  function seriesEnded(score, length) {
    if (!best || score * best.length > best.score * length) best = {score: score, length: length};
    if (finished) return;
    reportDue = true;
    setTimeout(function () {
      start();
      report();
    }, 0);
  }

  // Once, whichever way the pupil leaves: a last commit, then the end.
  function finish() {
    start();
    if (finished) return;
    finished = true;
    if (!api) return;
    if (reportDue) {
      report();
    } else if (credit) {
      var untold = ['', 'not attempted', 'incomplete'].indexOf(held.status) >= 0;
      if (!best && untold) write('cmi.core.lesson_status', 'incomplete');
      write('cmi.core.session_time', sessionTime());
      call('LMSCommit', '');
    }
    call('LMSFinish', '');
    api = null;
  }

  // Moodle's "New window" display: its player, opened by a script under the
  // name "Popup", frames the page, and a frame cannot close itself. Only that
  // window is closed this way: any other top window is the pupil's own tab.
  function playerWindow() {
    try {
      var top = window.top;
      if (top !== window && top.name === 'Popup' && top.location.origin === location.origin) {
        return top;
      }
    } catch (e) {}
    return null;
  }

  // Put aside in the back/forward cache, the page may come back and play on:
  // what is due is committed, and the session stays open. Only a real unload
  // finishes it.
  function putAside() {
    start();
    if (finished || !api) return;
    if (reportDue) {
      report();
    } else if (credit) {
      write('cmi.core.session_time', sessionTime());
      call('LMSCommit', '');
    }
  }

  start();
  window.addEventListener('pagehide', function (event) {
    if (event.persisted) putAside();
    else finish();
  });

  var quit = page.quitPage;
  page.quitPage = function () {
    finish();
    var player = playerWindow();
    if (player) player.close();
    quit();
  };
  page.seriesEnded = seriesEnded;
})();
