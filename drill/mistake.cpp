/*
 * Puts a name to a wrong answer by trying a table of rules on it. TermsOf first boils the four
 * boxes down to the few numbers the rules compare, then NameMistake runs the rules in order and
 * stops at the first that returns something other than 0. A rule therefore has to return a
 * non-zero number when it fits.
 */
#include "mistake.h"

namespace drill {

namespace {

// The other fraction's box in the same place: numerator for numerator.
constexpr BoxNumber Partner(BoxNumber box) {
    return static_cast<BoxNumber>(box <= 2 ? box + 2 : box - 2);
}

// The box in the same fraction, the other term.
constexpr BoxNumber Beside(BoxNumber box) {
    return static_cast<BoxNumber>(box % 2 == 1 ? box + 1 : box - 1);
}

std::uint32_t Box(const Problem& problem, BoxNumber box) {
    return problem.boxes[box - 1u];
}

std::uint32_t KeptDifference(const Problem&, const Terms& t, std::uint32_t given) {
    // The test partner > difference comes first because the unsigned subtraction would otherwise
    // wrap round.
    const bool fits = t.multiply ? given == t.partner + t.difference
                                 : t.partner > t.difference && given == t.partner - t.difference;
    return fits ? t.difference : 0;
}

std::uint32_t WrongWay(const Problem&, const Terms& t, std::uint32_t given) {
    // Multiplying `given` back avoids a division that would round: for 5/6 = 1/30, 1 * 5 equals
    // the partner 5.
    const bool fits = t.multiply ? given * t.factor == t.partner : given == t.partner * t.factor;
    return fits ? t.factor : 0;
}

std::uint32_t WroteFactor(const Problem&, const Terms& t, std::uint32_t given) {
    return given == t.factor ? t.factor : 0;
}

std::uint32_t Copied(const Problem& problem, const Terms&, std::uint32_t given) {
    for (BoxNumber b = kFirstBox; b <= kLastBox; ++b) {
        // The hidden box is skipped because it holds the right answer, which is not on the screen.
        if (b != problem.hidden && Box(problem, b) == given) {
            return given;
        }
    }
    return 0;
}

// By one less only from 3: a factor of 1 copies the partner, which is Copied's.
std::uint32_t FactorOffByOne(const Problem&, const Terms& t, std::uint32_t given) {
    for (const std::uint32_t used : {t.factor - 1, t.factor + 1}) {
        if (used < 2) {
            continue;
        }
        // When dividing, only exact results count: partner 12 with factor 3 matches 6 (by 2) and 3
        // (by 4).
        if (t.multiply ? given == t.partner * used : given * used == t.partner) {
            return used;
        }
    }
    return 0;
}

std::uint32_t OffByOne(const Problem&, const Terms& t, std::uint32_t given) {
    return given + 1 == t.answer || given == t.answer + 1 ? t.answer : 0;
}

// The order decides between rules that overlap: in 1/2 = ?/6, an answer of 2 is a copied number, a
// factor one off and one less than 3, and is named Copied.
constexpr std::array<MistakeRule, 6> kRules{{
    {Mistake::KeptDifference, "difference", KeptDifference},
    {Mistake::WrongWay, "wrong-way", WrongWay},
    {Mistake::WroteFactor, "factor", WroteFactor},
    {Mistake::Copied, "copied", Copied},
    {Mistake::FactorOffByOne, "factor-off", FactorOffByOne},
    {Mistake::OffByOne, "off-by-one", OffByOne},
}};

} // namespace

Terms TermsOf(const Problem& problem) {
    const BoxNumber hidden = problem.hidden;
    const BoxNumber partner = Partner(hidden);
    // The other pair of terms: the hidden box's neighbour and its partner.
    const std::uint32_t near = Box(problem, Beside(hidden));
    // For 2/3 = ?/15, the hidden box is 3, near is 15 and far is 3. This gives partner 2, multiply
    // true, factor 5 and difference 12.
    const std::uint32_t far = Box(problem, Partner(Beside(hidden)));
    Terms terms;
    terms.answer = Box(problem, hidden);
    terms.partner = Box(problem, partner);
    terms.multiply = near > far;
    const std::uint32_t larger = near > far ? near : far;
    const std::uint32_t smaller = near > far ? far : near;
    terms.factor = smaller == 0 ? 0 : larger / smaller;
    terms.difference = larger - smaller;
    return terms;
}

const std::array<MistakeRule, 6>& MistakeRules() {
    return kRules;
}

NamedMistake NameMistake(const Problem& problem, std::uint32_t given) {
    const Terms terms = TermsOf(problem);
    // A factor of 0 or 1 means a zero term or two equal ones, where the rules have no scaling to
    // explain.
    if (given == terms.answer || terms.factor < 2) {
        return {};
    }
    for (const MistakeRule& rule : kRules) {
        if (const std::uint32_t used = rule.fits(problem, terms, given); used != 0) {
            return {rule.mistake, used};
        }
    }
    return {};
}

std::string_view KeyOf(Mistake mistake) {
    for (const MistakeRule& rule : kRules) {
        if (rule.mistake == mistake) {
            return rule.key;
        }
    }
    // Mistake::None has no row in the table and ends up here.
    return "none";
}

} // namespace drill
