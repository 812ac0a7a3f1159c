#include "mistake.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using drill::Mistake;

// "2/3=[10]/15": the four numbers, the hidden one in brackets.
drill::Problem Parse(std::string_view text) {
    drill::Problem problem;
    std::size_t at = 0;
    for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
        if (text[at] == '[') {
            problem.hidden = b;
            ++at;
        }
        std::uint32_t value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + static_cast<std::uint32_t>(text[at++] - '0');
        }
        problem.boxes[b - 1u] = value;
        while (at < text.size() && (text[at] < '0' || text[at] > '9') && text[at] != '[') {
            ++at;
        }
    }
    return problem;
}

struct Case {
    std::string_view problem;
    std::uint32_t given;
    Mistake named;
    std::uint32_t used;
    // The other rules the same answer fits, which lose to the one named.
    std::vector<Mistake> alsoFits;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.problem << " answered " << c.given;
}

const Case kCases[] = {
    // The larger fraction's box hidden: the pupil had to multiply by 5.
    {"2/3=[10]/15", 14, Mistake::KeptDifference, 12, {}},
    {"2/3=[10]/15", 5, Mistake::WroteFactor, 5, {}},
    {"2/3=[10]/15", 2, Mistake::Copied, 2, {}},
    {"2/3=[10]/15", 15, Mistake::Copied, 15, {}},
    {"2/3=[10]/15", 12, Mistake::FactorOffByOne, 6, {}},
    {"2/3=[10]/15", 8, Mistake::FactorOffByOne, 4, {}},
    {"2/3=[10]/15", 9, Mistake::OffByOne, 10, {}},
    {"2/3=[10]/15", 11, Mistake::OffByOne, 10, {}},
    {"2/3=[10]/15", 10, Mistake::None, 0, {}},
    {"2/3=[10]/15", 13, Mistake::None, 0, {}},
    {"2/3=[10]/15", 30, Mistake::None, 0, {}},
    {"2/3=[10]/15", 0, Mistake::None, 0, {}},
    // Either side, either term: the denominator hidden on the left.
    {"[30]/45=2/3", 44, Mistake::KeptDifference, 42, {}},
    {"5/6=[25]/30", 1, Mistake::WrongWay, 5, {}},
    {"5/6=[25]/30", 29, Mistake::KeptDifference, 24, {}},
    {"5/6=[25]/30", 20, Mistake::FactorOffByOne, 4, {}},
    // The smaller fraction's box hidden: the pupil had to divide.
    {"[2]/3=10/15", 50, Mistake::WrongWay, 5, {}},
    {"[2]/3=10/15", 5, Mistake::WroteFactor, 5, {}},
    {"[2]/3=10/15", 1, Mistake::OffByOne, 2, {}},
    {"2/[3]=10/15", 7, Mistake::KeptDifference, 8, {}},
    {"2/[3]=10/15", 75, Mistake::WrongWay, 5, {}},
    {"2/[3]=10/15", 4, Mistake::OffByOne, 3, {}},
    {"[4]/7=12/21", 6, Mistake::FactorOffByOne, 2, {}},
    // Tenths over hundredths.
    {"3/[10]=30/100", 73, Mistake::KeptDifference, 27, {}},
    {"3/[10]=30/100", 1000, Mistake::WrongWay, 10, {}},
    {"3/[10]=30/100", 11, Mistake::OffByOne, 10, {}},
    // Answers more than one rule explains: the first in the rules' order wins.
    {"5/6=[25]/30", 5, Mistake::WroteFactor, 5, {Mistake::Copied}},
    {"5/6=[25]/30", 30, Mistake::Copied, 30, {Mistake::FactorOffByOne}},
    {"5/6=[25]/30", 24, Mistake::OffByOne, 25, {}},
    {"[2]/3=10/15", 3, Mistake::Copied, 3, {Mistake::OffByOne}},
    {"2/[3]=10/15", 2, Mistake::Copied, 2, {Mistake::OffByOne}},
    {"1/2=[2]/4", 3, Mistake::KeptDifference, 2, {Mistake::FactorOffByOne, Mistake::OffByOne}},
    {"1/2=[2]/4", 1, Mistake::Copied, 1, {Mistake::OffByOne}},
    {"3/4=[9]/12", 1, Mistake::WrongWay, 3, {}},
    {"3/4=[9]/12", 3, Mistake::WroteFactor, 3, {Mistake::Copied}},
    {"3/4=[9]/12", 8, Mistake::OffByOne, 9, {}},
    {"3/4=[9]/12", 12, Mistake::Copied, 12, {Mistake::FactorOffByOne}},
    {"1/2=[3]/6", 2, Mistake::Copied, 2, {Mistake::FactorOffByOne, Mistake::OffByOne}},
    {"1/2=[3]/6", 4, Mistake::FactorOffByOne, 4, {Mistake::OffByOne}},
};

class Mistakes : public testing::TestWithParam<Case> {};

TEST_P(Mistakes, TheFirstRuleThatFitsNamesTheMistake) {
    const Case& c = GetParam();
    const drill::Problem problem = Parse(c.problem);
    const drill::NamedMistake named = drill::NameMistake(problem, c.given);
    EXPECT_EQ(drill::KeyOf(named.mistake), drill::KeyOf(c.named));
    EXPECT_EQ(named.used, c.used);
    // Every rule the answer fits: the one named first, then those it beat.
    std::vector<Mistake> fits;
    const drill::Terms terms = drill::TermsOf(problem);
    if (c.given != terms.answer) {
        for (const drill::MistakeRule& rule : drill::MistakeRules()) {
            if (rule.fits(problem, terms, c.given) != 0) {
                fits.push_back(rule.mistake);
            }
        }
    }
    std::vector<Mistake> expected;
    if (c.named != Mistake::None) {
        expected.push_back(c.named);
    }
    expected.insert(expected.end(), c.alsoFits.begin(), c.alsoFits.end());
    EXPECT_EQ(fits, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Mistakes, testing::ValuesIn(kCases));

TEST(MistakeTerms, ReadFromEitherSideAndEitherTerm) {
    const drill::Terms left = drill::TermsOf(Parse("[30]/45=2/3"));
    EXPECT_EQ(left.answer, 30u);
    EXPECT_EQ(left.partner, 2u);
    EXPECT_EQ(left.factor, 15u);
    EXPECT_EQ(left.difference, 42u);
    EXPECT_TRUE(left.multiply);
    const drill::Terms right = drill::TermsOf(Parse("2/3=10/[15]"));
    EXPECT_EQ(right.partner, 3u);
    EXPECT_EQ(right.factor, 5u);
    EXPECT_EQ(right.difference, 8u);
    EXPECT_TRUE(right.multiply);
}

TEST(MistakeKeys, EachRuleHasItsOwnKey) {
    std::vector<std::string_view> keys;
    for (const drill::MistakeRule& rule : drill::MistakeRules()) {
        EXPECT_EQ(drill::KeyOf(rule.mistake), rule.key);
        for (const std::string_view seen : keys) {
            EXPECT_NE(seen, rule.key);
        }
        keys.push_back(rule.key);
    }
    EXPECT_EQ(drill::KeyOf(Mistake::None), "none");
}

} // namespace
