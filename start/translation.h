#pragma once

class QCoreApplication;

// Puts the words Qt itself shows (a text box's context menu, standard buttons)
// in French, from Qt's own translation: where Qt keeps it when it is installed
// on the system, else in "translations" beside the program, where the Windows
// deliveries carry it. Without one, Qt's English words stay.
void LoadQtTranslation(QCoreApplication& app);
