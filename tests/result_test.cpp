// The result a class series leaves for the teacher: its text read back equals
// what was played, answer by answer, and the same in words; the name as sent.

#include "drill.h"
#include "fake_board.h"
#include "result.h"
#include "series_code.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using drill_test::FakeBoard;

// What the pupil types for each problem; "=" types the right answer.
struct Played {
    drill::Level level;
    std::string code;
    std::vector<std::string> typed;
    std::string name;
    std::string text;
    std::string wording;
};

// Plays a whole series from its code, each answer typed into the box to fill.
struct Series {
    explicit Series(const Played& played)
        : random(played.code), exercise(board, random, {played.level, played.code}) {
        exercise.Prepare();
        exercise.StartSeries();
        for (const std::string& typed : played.typed) {
            const auto box = exercise.State().HiddenBox;
            board.Type(box, typed == "=" ? drill::DecimalText(exercise.BoxValue(box)) : typed);
            exercise.ValidateOrNext();
            if (board.Caption() == drill::kNext) {
                exercise.ValidateOrNext();
            }
        }
    }
    FakeBoard board;
    drill::ChosenRandom random;
    drill::Drill exercise;
};

const Played kPlayed[] = {
    // The example the teacher's guide gives: the right answer to problem 3 is 6.
    {drill::Level::Cm1,
     "K7QD",
     {"=", "=", "12", "=", "=", "=", "", "=", "=", "="},
     "Léa",
     "TOLV2;cm1;K7QD;1;@;8;=,=,12,=,=,=,?,=,=,=;Léa",
     "8 sur 10, erreurs aux problèmes 3 et 7"},
    {drill::Level::Cinquieme,
     "K7QD",
     {"=", "=", "=", "=", "=", "=", "=", "=", "=", "="},
     "",
     "TOLV2;5e;K7QD;1;@;10;=,=,=,=,=,=,=,=,=,=;",
     "10 sur 10, aucune erreur"},
    // Spaces make an answer wrong but are not what a teacher needs to see;
    // letters and more than six digits are not an answer at all; zeros are kept.
    {drill::Level::Cm2,
     "M4PX9W",
     {" 2", "=", "=", "=", "abc", "=", "=", "=", "1234567", "0150"},
     "12",
     "TOLV2;cm2;M4PX9W;1;@;6;2,=,=,=,?,=,=,=,?,0150;12",
     "6 sur 10, erreurs aux problèmes 1, 5, 9 et 10"},
    {drill::Level::Sixieme,
     "23ZZ",
     {"=", "=", "=", "=", "=", "=", "=", "=", "=", "999999"},
     "Zoé",
     "TOLV2;6e;23ZZ;1;@;9;=,=,=,=,=,=,=,=,=,999999;Zoé",
     "9 sur 10, erreur au problème 10"},
    {drill::Level::Cm1,
     "K7QD",
     {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
     "",
     "TOLV2;cm1;K7QD;1;@;0;1,2,3,4,5,6,7,8,9,10;",
     "0 sur 10, erreurs aux problèmes 1, 2, 3, 4, 5, 6, 7, 8, 9 et 10"},
};

// The text expected, "@" standing for the series' token.
std::string WithToken(std::string text, const std::string& token) {
    return text.replace(text.find('@'), 1, token);
}

bool IsToken(const std::string& token) {
    return token.size() == drill::kTokenLength &&
           std::all_of(token.begin(), token.end(), [](char c) {
               return drill::kCodeLetters.find(c) != std::string_view::npos;
           });
}

TEST(Result, TextAndWordsEqualWhatWasPlayed) {
    for (const Played& played : kPlayed) {
        SCOPED_TRACE(played.text);
        const Series series(played);
        ASSERT_EQ(series.exercise.State().QuestionNumber, drill::kSeriesLength + 1);
        const std::string& token = series.exercise.State().Token;
        EXPECT_TRUE(IsToken(token)) << token;
        EXPECT_EQ(face::ResultText(series.exercise.Chosen(), series.exercise.State(), played.name),
                  WithToken(played.text, token));
        EXPECT_EQ(face::ResultWording(series.exercise.State()), played.wording);
    }
}

// Each series of one code numbered from the first, its token drawn as it
// ends; a series under way has none.
TEST(Result, EachSeriesNumberedWithItsOwnToken) {
    Series series(kPlayed[1]);
    EXPECT_EQ(series.exercise.State().SeriesNumber, 1);
    series.exercise.StartSeries();
    EXPECT_EQ(series.exercise.State().SeriesNumber, 2);
    EXPECT_EQ(series.exercise.State().Token, "");
    for (int q = 0; q < drill::kSeriesLength; ++q) {
        const auto box = series.exercise.State().HiddenBox;
        series.board.Type(box, drill::DecimalText(series.exercise.BoxValue(box)));
        series.exercise.ValidateOrNext();
    }
    const std::string second = series.exercise.State().Token;
    EXPECT_TRUE(IsToken(second)) << second;
    EXPECT_EQ(face::ResultText(series.exercise.Chosen(), series.exercise.State(), "Léa"),
              "TOLV2;5e;K7QD;2;" + second + ";10;=,=,=,=,=,=,=,=,=,=;Léa");
}

TEST(Result, ANewSeriesForgetsTheLastOnesAnswers) {
    Series series(kPlayed[0]);
    series.exercise.StartSeries();
    for (const drill::Answer& answer : series.exercise.State().Answers) {
        EXPECT_FALSE(answer.right);
        EXPECT_EQ(answer.given, "");
    }
}

TEST(Result, NameTrimmedAndCutAtTwentyCodePoints) {
    const struct {
        std::string typed, sent;
    } kNames[] = {
        {"", ""},
        {"   ", ""},
        {"  Léa Dupré  ", "Léa Dupré"},
        {"12", "12"},
        {"ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ"},        // 20 kept whole
        {"ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ"},      // 22 cut to 20, never mid-letter
        {"Marie-Hélène Lefèvre-Dubois", "Marie-Hélène Lefèvre"}, // cut, and trimmed after
        {"abcdefghijklmnopqr 😀x", "abcdefghijklmnopqr 😀"},       // four bytes, one point
        {"A;B,C", "A;B,C"},                                      // last field: kept as typed
        {"Léa\tMartin\r\n", "LéaMartin"},                        // pasted controls taken out
        {"\x7f\x01 Zoé", "Zoé"},
    };
    for (const auto& name : kNames) {
        EXPECT_EQ(face::NameOf(name.typed), name.sent) << name.typed;
    }
}

// Shown before the score's notice, so that it is there as the notice closes,
// and gone as the next series starts; never without a code.
TEST(Result, ShownAtTheEndOfAClassSeriesOnly) {
    for (const std::string code : {"K7QD", ""}) {
        Played played = kPlayed[1];
        played.code = code;
        Series series(played);
        const auto& calls = series.board.Calls();
        const auto shown = std::find(calls.begin(), calls.end(), "SetResultVisible(true)");
        const auto score =
            std::find(calls.begin(), calls.end(),
                      "ShowNotice(\"Votre score est 10 sur 10." +
                          (code.empty() ? std::string() : "\nSérie " + code) + "\")");
        ASSERT_NE(score, calls.end());
        EXPECT_EQ(shown != calls.end(), !code.empty());
        EXPECT_EQ(series.board.ResultVisible(), !code.empty());
        if (!code.empty()) {
            EXPECT_LT(shown, score);
        }
        series.board.ClearLog();
        series.exercise.StartSeries();
        EXPECT_FALSE(series.board.ResultVisible());
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetResultVisible(false)"),
                  code.empty() ? 0 : 1);
    }
}

} // namespace
