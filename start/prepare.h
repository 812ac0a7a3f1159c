#pragma once
// What the entry point does to the application before the window is built,
// the desktop's part and the window's; shared with the tests and tools that
// build the window the same way.

class QApplication;

void PrepareApplication(QApplication& app);
