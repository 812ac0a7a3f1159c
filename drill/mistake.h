#pragma once
// The likely mistake behind a wrong answer, where the problem is known: a
// table of rules, each a way pupils go wrong with equal fractions, tried in
// order; the first that explains the answer names it, and an answer none
// explains is named nothing. Saying it in words is the faces'.

#include "board.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace drill {

// In the rules' order: when an answer fits several, the first wins.
enum class Mistake : std::uint8_t {
    None,
    // Added the difference between the other two terms instead of multiplying
    // (2/3 = 14/15), or took it away instead of dividing (2/7 = 10/15).
    KeptDifference,
    // Divided where it had to multiply (5/6 = 1/30), or the reverse (50/3 = 10/15).
    WrongWay,
    // Wrote the factor itself (2/3 = 5/15).
    WroteFactor,
    // Wrote one of the numbers shown (2/3 = 15/15).
    Copied,
    // Multiplied (or divided) by the factor one off: 2/3 = 12/15, 8/15.
    FactorOffByOne,
    // One more or one less than the answer (2/3 = 11/15).
    OffByOne,
};

// A problem as shown: the four boxes' numbers, left numerator first, the
// answer among them in box `hidden` (1 to 4).
struct Problem {
    std::array<std::uint32_t, 4> boxes{};
    BoxNumber hidden = kFirstBox;
};

// What the rules read in a problem.
struct Terms {
    std::uint32_t answer = 0;     // the number in the hidden box
    std::uint32_t partner = 0;    // the hidden box's counterpart in the other fraction
    std::uint32_t factor = 0;     // from the smaller fraction to the larger
    std::uint32_t difference = 0; // larger minus smaller, in the other pair of terms
    bool multiply = false;        // the hidden box is in the larger fraction
};

struct NamedMistake {
    Mistake mistake = Mistake::None;
    // The number the rule saw used: the difference, the factor, the factor one
    // off, the number copied, the answer missed by one; 0 for None.
    std::uint32_t used = 0;
};

struct MistakeRule {
    Mistake mistake;
    std::string_view key; // what the faces know it by
    // The number used when `given` fits the rule, else 0.
    std::uint32_t (*fits)(const Problem& problem, const Terms& terms, std::uint32_t given);
};

Terms TermsOf(const Problem& problem);

// Tried in their order.
const std::array<MistakeRule, 6>& MistakeRules();

// None when `given` is the answer.
NamedMistake NameMistake(const Problem& problem, std::uint32_t given);

std::string_view KeyOf(Mistake mistake);

} // namespace drill
