#pragma once
// A class series' result for the teacher: the short text its QR code holds,
// the same in words for the pupil and a teacher with no camera, and the texts
// and place of the part of the board that shows them. Plain text; drawing the
// code and the name box is the face's.

#include "drill.h"
#include "layout.h"

#include <string>
#include <string_view>

namespace face {

// The format's first field. A reader takes this one and the first,
// "TOLV1;level;code;score;answers;name", which had no series number nor token.
inline constexpr std::string_view kResultVersion = "TOLV2";
// The series' number as the text carries it; later ones are said as this.
inline constexpr unsigned kLastSeriesNumber = 999;
// Unicode code points; the name box takes no more.
inline constexpr int kLongestName = 20;

// In French; shown through the catalogue (catalogue.h), as every text below.
inline constexpr std::string_view kShowTeacher = "Montre ce code à ton enseignant";
inline constexpr std::string_view kNameLabel = "Ton prénom ou ton numéro";
// What a screen reader hears with the score as the code appears, ResultWording as %1.
inline constexpr std::string_view kResultSaid = "Un code pour ton enseignant est affiché : %1.";
inline constexpr std::string_view kResultName = "Code pour l'enseignant";

// Beside "Nouvelle série", over the keypad's corner, which the end of a series
// leaves with nothing to enter.
inline constexpr Rect kResultPlace{322, 78, 210, 186};

// The typed name as it is sent: control characters out, spaces trimmed, at most
// kLongestName code points.
std::string NameOf(std::string_view typed);

// "TOLV2;cm1;K7QD;1;X7K;8;=,=,12,=,=,=,?,=,=,=;Léa": the level's key, the
// code, the series' number within the code (1 to 999, the class's first series
// 1), the series' token, the score, each problem right ("=") or the answer
// given (1 to 6 digits, else "?"), then the name, last, so that it may hold
// any character. At most 177 bytes: a QR code of version 9 at level M, as the
// first version was.
std::string ResultText(const drill::Settings& settings, const drill::DrillState& series,
                       std::string_view typedName);

// "8 sur 10, erreurs aux problèmes 3 et 7", in the language in use.
std::string ResultWording(const drill::DrillState& series);

} // namespace face
