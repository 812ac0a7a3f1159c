#pragma once
// What assistive tools are told, written once for every face: each control's
// accessible name where its caption is not what should be said, each
// description, and the spoken wording of a problem and of its correction. Plain
// text; when it is told is the telling Board's, through which events the face's.

#include "layout.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace face {

// Every text here is in the language in use (catalogue.h).

// A control's caption as shown; the layout holds its French.
std::string_view Caption(Id id);

// What a control is called for assistive tools: its caption unless told here
// (the number boxes, the keypad, the bars and the sign spoken as what they mean).
std::string_view AccessibleName(Id id);
// Whether that name is other than the caption, so a face names it apart.
bool NamedApart(Id id);

// What a control does, for assistive tools; empty for labels and boxes, whose
// descriptions change with the drill.
std::string_view Description(Id id);

// What a corrected box says besides its number (its French).
inline constexpr std::string_view kCorrectedBox = "réponse corrigée";

// One of the drill's notices (drill.h) in the language in use: the score's
// numbers and series code are read from its French.
std::string NoticeWords(std::string_view french);

// The four boxes' texts in the drill's box order, as the pupil reads them.
using BoxTexts = std::array<std::string, 4>;

// "Question 3 sur 10. Case vide sur 15 égale 40 sur 150. Écrivez le numérateur de gauche."
// `empty` is the index of the box to fill, whatever it holds now.
std::string ProblemWording(int question, const BoxTexts& texts, std::size_t empty);

// "La bonne réponse était 4 : 4 sur 15 égale 40 sur 150."
std::string CorrectionWording(const BoxTexts& texts, std::size_t corrected);

} // namespace face
