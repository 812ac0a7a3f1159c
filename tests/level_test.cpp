// Levels and series codes: each level's problems drawn over many series keep
// its rules and the drill's promise; a code gives the same series anywhere.

#include "drill.h"
#include "fake_board.h"
#include "levels.h"
#include "series_by_code.h"
#include "series_code.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using drill::Level;

// What each level allows, stated from the table teachers read, not from the drill's.
struct Allowed {
    Level level;
    std::set<int> denominators;
    int highestNumerator; // 0: below the denominator; -1: up to twice it; else that number
    std::set<int> factors;
    bool scaledOnly; // the box to fill is in the scaled fraction
};

std::set<int> Range(int low, int high) {
    std::set<int> values;
    for (int v = low; v <= high; ++v) {
        values.insert(v);
    }
    return values;
}

bool Fits(const Allowed& a, int n, int d) {
    const int highest = a.highestNumerator == 0    ? d - 1
                        : a.highestNumerator == -1 ? 2 * d
                                                   : a.highestNumerator;
    return a.denominators.count(d) == 1 && n >= 1 && n <= highest && std::gcd(n, d) == 1;
}

// CM2's decimal fractions: tenths and hundredths as written, over 10, 100 or 1000.
bool IsDecimal(int n, int d, int k) {
    return (d == 10 || d == 100) && n >= 1 && n < d && (k == 10 || k == 100) && d * k <= 1000;
}

const std::vector<Allowed> kAllowed = {
    {Level::Cm1, {2, 3, 4, 5, 10}, 0, Range(2, 5), true},
    {Level::Cm2, {2, 3, 4, 5, 10}, 0, Range(2, 5), false},
    {Level::Sixieme, Range(2, 12), -1, Range(2, 10), false},
    {Level::Cinquieme, Range(2, 16), 15, Range(2, 12), false},
};

class PlainDrill {
  public:
    PlainDrill(Level level, const std::string& code)
        : random_(code), drill_(board_, random_, {level, code}) {
        drill_.Prepare();
    }
    drill::Drill& Of() { return drill_; }
    drill_test::FakeBoard& Board() { return board_; }

  private:
    drill_test::FakeBoard board_;
    drill::ChosenRandom random_;
    drill::Drill drill_;
};

std::string CodeNumber(int i) {
    std::string code;
    for (int left = i, n = 0; n < 5; ++n, left /= 31) {
        code += drill::kCodeLetters[static_cast<std::size_t>(left % 31)];
    }
    return code;
}

TEST(Levels, EveryProblemKeepsItsLevelsRulesAndOneWholeAnswer) {
    for (const Allowed& allowed : kAllowed) {
        SCOPED_TRACE(std::string(face::WordsOf(allowed.level).key));
        std::set<std::pair<int, int>> fractions;
        std::set<int> factors;
        std::set<int> hidden;
        for (int series = 0; series < 300; ++series) {
            PlainDrill play(allowed.level, CodeNumber(series * 7919));
            for (int q = 0; q < 10; ++q) {
                play.Of().NewProblem();
                const drill::DrillState& s = play.Of().State();
                const int n = s.Numerator, d = s.Denominator, k = s.Multiplier;
                const bool decimal = allowed.level == Level::Cm2 && IsDecimal(n, d, k);
                ASSERT_TRUE(decimal || (Fits(allowed, n, d) && allowed.factors.count(k) == 1))
                    << n << "/" << d << " x" << k;
                ASSERT_EQ(s.ScaledNumerator, n * k);
                ASSERT_EQ(s.ScaledDenominator, d * k);
                // Every number can be entered; none is 0.
                ASSERT_LE(d * k, drill::kKeypadMax);
                const bool scaledLeft = s.ReducedSide == 2;
                const bool hiddenLeft = s.HiddenBox <= 2;
                if (allowed.scaledOnly) {
                    ASSERT_EQ(hiddenLeft, scaledLeft) << "box " << int(s.HiddenBox);
                }
                // The three numbers shown determine the fourth: a/b = c/d has one
                // solution, and it is the whole number expected.
                std::array<int, 4> v{};
                for (drill::BoxNumber b = 1; b <= 4; ++b) {
                    v[b - 1] = play.Of().BoxValue(b);
                }
                ASSERT_EQ(v[0] * v[3], v[1] * v[2]);
                fractions.insert({n, d});
                factors.insert(k);
                hidden.insert(s.HiddenBox);
            }
        }
        // Nothing the level allows is left out for good.
        EXPECT_EQ(hidden.size(), 4U);
        for (int k : allowed.factors) {
            EXPECT_EQ(factors.count(k), 1U) << "factor " << k;
        }
        for (int d : allowed.denominators) {
            EXPECT_TRUE(fractions.count({1, d}) == 1) << "1/" << d;
        }
        if (allowed.level == Level::Cm2) {
            EXPECT_EQ(factors.count(10) + factors.count(100), 2U);
            EXPECT_EQ(fractions.count({3, 10}), 1U);
            EXPECT_EQ(fractions.count({99, 100}), 1U);
        }
    }
}

TEST(Levels, DefaultIsTheOldRuleAndKeysReadInAnyCase) {
    EXPECT_EQ(drill::Settings{}.level, Level::Cinquieme);
    const std::pair<const char*, std::optional<Level>> cases[] = {
        {"cm1", Level::Cm1},      {"CM2", Level::Cm2},    {"6E", Level::Sixieme},
        {"5e", Level::Cinquieme}, {"cm3", std::nullopt},  {"cm1 ", std::nullopt},
        {"", std::nullopt},       {"6ème", std::nullopt},
    };
    for (const auto& [key, level] : cases) {
        EXPECT_EQ(face::ParseLevel(key), level) << key;
    }
}

TEST(SeriesCodes, ReadInAnyCaseWithoutLettersThatReadTwoWays) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"K7QD", "K7QD"},        {"k7qd", "K7QD"},       {"23456Z", "23456Z"},
        {"abcd", "ABCD"},        {"K7Q", std::nullopt},  {"K7QDK7Q", std::nullopt},
        {"K7Q0", std::nullopt},  {"K7QO", std::nullopt}, {"K7Q1", std::nullopt},
        {"K7QI", std::nullopt},  {"K7QL", std::nullopt}, {"k7ql", std::nullopt},
        {"K7 QD", std::nullopt}, {"K7Q-", std::nullopt}, {"", std::nullopt},
        {"K7QÉ", std::nullopt},
    };
    for (const auto& [text, code] : cases) {
        EXPECT_EQ(drill::ParseSeriesCode(text), code) << text;
    }
}

TEST(SeriesCodes, FreshCodesAreReadBackAsThemselves) {
    drill::CodeRandom random("ABCD");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string code = drill::NewSeriesCode(random);
        EXPECT_EQ(drill::ParseSeriesCode(code), code);
        seen.insert(code);
    }
    EXPECT_GT(seen.size(), 195U);
}

// The draw is the program's own: these values are what every standard
// library, and the page's, must give.
TEST(SeriesCodes, DrawIsExactAndStaysInRange) {
    drill::CodeRandom random("K7QD");
    const std::array counts{15, 15, 11, 4, 2, 255, 1, 7};
    const std::array expected{10, 14, 6, 2, 0, 187, 0, 5};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(random.RandomBelow(counts[i]), expected[i]) << "draw " << i;
    }
    std::map<int, int> tally;
    drill::CodeRandom spread("M4PX9W");
    for (int i = 0; i < 30000; ++i) {
        const int value = spread.RandomBelow(3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        ++tally[value];
    }
    for (const auto& [value, times] : tally) {
        EXPECT_NEAR(times, 10000, 400) << value;
    }
    // Codes of different lengths are different seeds.
    drill::CodeRandom four("2222"), five("22222");
    int same = 0;
    for (int i = 0; i < 20; ++i) {
        same += four.RandomBelow(255) == five.RandomBelow(255) ? 1 : 0;
    }
    EXPECT_LT(same, 5);
}

// Answers, right or wrong, draw nothing: the class stays on the same problems.
TEST(SeriesCodes, LaterSeriesAreTheSameWhateverThePupilAnswers) {
    const auto play = [](bool right) {
        PlainDrill play(Level::Sixieme, "K7QD");
        std::vector<std::array<int, 4>> seen;
        for (int series = 0; series < 3; ++series) {
            play.Of().StartSeries();
            for (int q = 0; q < 10; ++q) {
                const drill::DrillState& s = play.Of().State();
                std::array<int, 4> v{};
                for (drill::BoxNumber b = 1; b <= 4; ++b) {
                    v[b - 1] = play.Of().BoxValue(b);
                }
                seen.push_back(v);
                play.Board().SetBoxText(s.HiddenBox,
                                        right ? drill::DecimalText(v[s.HiddenBox - 1]) : "x");
                play.Of().ValidateOrNext();
                if (!right && q < 9) {
                    play.Of().ValidateOrNext(); // "Suivant"
                }
            }
        }
        return seen;
    };
    EXPECT_EQ(play(true), play(false));
}

TEST(SeriesCodes, ScoreNoticeCarriesTheCode) {
    for (const std::string code : {"", "K7QD"}) {
        PlainDrill play(Level::Cm1, code);
        play.Of().StartSeries();
        for (int q = 0; q < 10; ++q) {
            play.Board().SetBoxText(play.Of().State().HiddenBox, "x");
            play.Of().ValidateOrNext();
            if (q < 9) {
                play.Of().ValidateOrNext();
            }
        }
        const std::string expected =
            code.empty() ? "Votre score est 0 sur 10." : "Votre score est 0 sur 10.\nSérie K7QD";
        EXPECT_EQ(play.Board().Notices().back(), expected);
    }
}

// The list every face's tests compare with, checked here against the drill itself.
TEST(SeriesCodes, DrillGivesTheListedSeries) {
    const auto all = series_by_code::All();
    ASSERT_GE(all.size(), 4U);
    for (const auto& series : all) {
        SCOPED_TRACE(series.level + " " + series.code);
        ASSERT_EQ(series.problems.size(), 10U);
        PlainDrill play(*face::ParseLevel(series.level), series.code);
        play.Of().StartSeries();
        for (const auto& problem : series.problems) {
            const drill::DrillState& s = play.Of().State();
            for (drill::BoxNumber b = 1; b <= 4; ++b) {
                EXPECT_EQ(play.Of().BoxValue(b), problem.boxes[b - 1]) << "box " << int(b);
            }
            EXPECT_EQ(s.HiddenBox, problem.hidden);
            play.Board().SetBoxText(s.HiddenBox,
                                    drill::DecimalText(problem.boxes[s.HiddenBox - 1]));
            play.Of().ValidateOrNext();
        }
    }
}

TEST(Choice, ValuesNotUnderstoodAreLeftOutAndSaidSo) {
    struct Case {
        std::optional<std::string_view> level, code;
        Level played;
        std::string playedCode;
        bool understood;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, Level::Cinquieme, "", true},
        {"CM1", "k7qd", Level::Cm1, "K7QD", true},
        {"cm7", std::nullopt, Level::Cinquieme, "", false},
        {"cm1", "K7Q0", Level::Cm1, "", false},
        {"", "K7QD", Level::Cinquieme, "K7QD", false},
        {"<b>cm1</b>", "K7QD<", Level::Cinquieme, "", false},
    };
    for (const Case& c : cases) {
        const face::Choice choice = face::Read({c.level, c.code});
        EXPECT_EQ(choice.settings.level, c.played);
        EXPECT_EQ(choice.settings.code, c.playedCode);
        EXPECT_EQ(choice.understood, c.understood);
    }
}

} // namespace
