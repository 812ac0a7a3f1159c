/*
 * Writes a series' outcome in two ways: ResultText as one line of fields parted by semicolons,
 * ResultWording as a sentence through the catalogue. Both read the same DrillState and change
 * nothing in it. What the pupil typed is narrowed before it enters the line, wrong answers by
 * Given and the name by NameOf.
 */
#include "result.h"

#include "catalogue.h"
#include "levels.h"

#include <algorithm>
#include <vector>

namespace face {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // The result is a view into `text`, which must outlive it.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// An answer a teacher can read a mistake from, or "?".
std::string Given(std::string_view box) {
    // " 12 " gives "12", while "12a" and "1234567" give "?". As digits alone get through, no
    // answer can add a comma or a semicolon to the result line.
    const std::string_view given = Trimmed(box);
    const bool digits =
        !given.empty() && given.size() <= 6 &&
        std::all_of(given.begin(), given.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? std::string(given) : std::string("?");
}

} // namespace

std::string NameOf(std::string_view typed) {
    // Control characters (a pasted tab or line) would make the whole text refused.
    std::string printable;
    for (const char c : typed) {
        // Where char is signed, the bytes of accented letters are negative: without the cast they
        // would be dropped as control characters.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
            printable += c;
        }
    }
    const std::string_view name = Trimmed(printable);
    std::size_t end = 0;
    for (int points = 0; end < name.size() && points < kLongestName; ++points) {
        // Past one code point: its first byte, then its continuation bytes.
        ++end;
        // "é" is C3 A9 in UTF-8: A9 masked with C0 is 80, so both bytes count as one point and the
        // cut does not fall between them.
        while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    // Cutting to length can leave a space at the end, hence the second trim.
    return std::string(Trimmed(name.substr(0, end)));
}

std::string ResultText(const drill::Settings& settings, const drill::DrillState& series,
                       std::string_view typedName) {
    std::string text(kResultVersion);
    text.append(";").append(WordsOf(settings.level).key).append(";").append(settings.code);
    // A pupil who plays past 999 series is told apart by the token alone.
    const unsigned number = std::min<unsigned>(series.SeriesNumber, kLastSeriesNumber);
    text.append(";").append(drill::DecimalText(number)).append(";").append(series.Token);
    text.append(";").append(drill::DecimalText(series.Score)).append(";");
    for (std::size_t i = 0; i < series.Answers.size(); ++i) {
        const drill::Answer& answer = series.Answers[i];
        // A right answer, a wrong "12" and a wrong "12a" make "=,12,?".
        text.append(i == 0 ? "" : ",").append(answer.right ? "=" : Given(answer.given));
    }
    return text.append(";").append(NameOf(typedName));
}

std::string ResultWording(const drill::DrillState& series) {
    std::vector<std::string> wrong;
    for (std::size_t i = 0; i < series.Answers.size(); ++i) {
        if (!series.Answers[i].right) {
            wrong.push_back(drill::DecimalText(static_cast<unsigned>(i + 1)));
        }
    }
    const std::string score = drill::DecimalText(series.Score);
    const std::string length = drill::DecimalText(drill::kSeriesLength);
    if (wrong.empty()) {
        return Fill(Tr("%1 sur %2, aucune erreur"), {score, length});
    }
    // "3, 5 et 7": the last two joined apart.
    std::string listed = wrong.front();
    for (std::size_t i = 1; i < wrong.size(); ++i) {
        // With 3, 5 and 7 wrong, the passes give "3, 5", then "3, 5 et 7" in French. Fill builds a
        // new string from the old list before the assignment replaces it.
        listed = Fill(TrIn("list of problems", i + 1 < wrong.size() ? "%1, %2" : "%1 et %2"),
                      {listed, wrong[i]});
    }
    return Fill(TrPlural("%1 sur %2, erreur au problème %3", "%1 sur %2, erreurs aux problèmes %3",
                         wrong.size()),
                {score, length, listed});
}

} // namespace face
