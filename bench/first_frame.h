#pragma once
// Ends the event loop once a window's first frame is out, so that a run of the
// program measures its start-up and nothing after it.

class QWidget;

// Call before `window` is shown.
void QuitAfterFirstFrame(QWidget& window);

// Called once, right after the first frame is flushed and before quitting:
// callgrind's --dump-before cuts the count there.
extern "C" void tolverane_first_frame_out();
