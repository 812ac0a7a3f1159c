// The learning platform the page may be played in (a SCORM 1.2 LMS, such as
// Moodle): found as the standard says, told the score after each series and
// the end of the session once. It reads nothing about the pupil and writes
// nothing else. Without a platform nothing here acts; whatever one answers or
// throws, the drill goes on and the pupil is shown nothing of it.
//
// What is written, and why:
// - the score out of 100 (raw = right answers x 10, min 0, max 100): Moodle's
//   maximum grade is 100 by default and it takes the raw score as it is, so the
//   gradebook shows 80 for 8 sur 10 rather than 8 out of 100;
// - the best series of the session: a drill is practice, and playing another
//   series must never lower what the teacher sees;
// - "completed" once a series is over: the drill has no pass mark of its own,
//   and a threshold is the teacher's to set in the platform (its grade to pass);
// - the session's time, so the platform can add it to the pupil's total.

(function () {
  var api = null;
  var finished = false;
  var started = Date.now();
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
    var hundredths = Math.min(Math.floor((Date.now() - started) / 10), 9999 * 360000 - 1);
    var seconds = Math.floor(hundredths / 100);
    var hours = String(Math.floor(seconds / 3600));
    return '0000'.slice(hours.length) + hours + ':' + two(Math.floor(seconds / 60) % 60) + ':' +
        two(seconds % 60) + '.' + two(hundredths % 100);
  }

  function report() {
    if (!reportDue || !api) return;
    reportDue = false;
    call('LMSSetValue', 'cmi.core.score.raw', String(best.score * 100 / best.length));
    call('LMSSetValue', 'cmi.core.score.min', '0');
    call('LMSSetValue', 'cmi.core.score.max', '100');
    call('LMSSetValue', 'cmi.core.lesson_status', 'completed');
    call('LMSSetValue', 'cmi.core.session_time', sessionTime());
    call('LMSCommit', '');
  }

  // Told by the program as the score notice opens, before the pupil closes
  // it: the tab may well be closed with it open. Written once the notice is
  // on the screen, as a platform may answer slowly.
  function seriesEnded(score, length) {
    if (!best || score * best.length > best.score * length) best = {score: score, length: length};
    if (!api) return;
    reportDue = true;
    setTimeout(report, 0);
  }

  // Once, whichever way the pupil leaves: a last commit, then the end.
  function finish() {
    if (!api || finished) return;
    finished = true;
    if (reportDue) {
      report();
    } else {
      call('LMSSetValue', 'cmi.core.session_time', sessionTime());
      call('LMSCommit', '');
    }
    call('LMSFinish', '');
    api = null;
  }

  if (page.browserCanPlay()) {
    api = findApi();
    if (api && !call('LMSInitialize', '')) api = null;
  }
  if (api) window.addEventListener('pagehide', finish);

  var quit = page.quitPage;
  page.quitPage = function () {
    finish();
    quit();
  };
  page.seriesEnded = seriesEnded;
})();
