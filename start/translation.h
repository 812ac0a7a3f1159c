#pragma once

class QCoreApplication;
class QGuiApplication;

// Puts the words Qt itself shows (a text box's context menu, standard buttons)
// in the language in use (catalogue.h), from Qt's own translation: where Qt
// keeps it when it is installed on the system, else in "translations" beside
// the program, where the Windows deliveries carry it. Without one (Romanian:
// Qt has none), Qt's English words stay. Called again, it replaces the last.
void LoadQtTranslation(QCoreApplication& app);

// The language in use made the application's: its locale, which assistive
// tools are told, its direction, and Qt's words.
void SpeakLanguageInUse(QGuiApplication& app);
