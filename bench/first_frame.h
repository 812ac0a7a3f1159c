#pragma once
// Linked into a program, ends its event loop once its first frame is out, so
// that a run measures its start-up and nothing after it. The program itself is
// left as it is: the watch is set up as its QApplication is made.

// Called once, right after the first frame is flushed and before quitting:
// callgrind's --dump-before cuts the count there.
extern "C" void tolverane_first_frame_out();
