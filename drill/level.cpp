/*
 * Keeps the drawing rules as constant tables and looks things up in them. A level's row refers to
 * its families, and a family to its denominators and factors, through spans that own nothing, so
 * the arrays must live as long as the program. RulesOf finds the row, and NumeratorsFor works out
 * which numerators a family allows over one denominator.
 */
#include "level.h"

#include <numeric>

namespace drill {

namespace {

constexpr std::uint16_t kUsual[] = {2, 3, 4, 5, 10};
constexpr std::uint16_t kDecimal[] = {10, 100};
constexpr std::uint16_t kUpToTwelve[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr std::uint16_t kUpToSixteen[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

constexpr std::uint16_t kTwoToFive[] = {2, 3, 4, 5};
constexpr std::uint16_t kTensAndHundreds[] = {10, 100};
constexpr std::uint16_t kTwoToTen[] = {2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr std::uint16_t kTwoToTwelve[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

constexpr Family kCm1[] = {
    {kUsual, Numerators::BelowDenominator, true, kTwoToFive},
};
constexpr Family kCm2[] = {
    {kUsual, Numerators::BelowDenominator, true, kTwoToFive},
    // Tenths and hundredths over 10, 100 or 1000.
    {kDecimal, Numerators::BelowDenominator, false, kTensAndHundreds},
};
constexpr Family kSixieme[] = {
    {kUpToTwelve, Numerators::UpToTwiceDenominator, true, kTwoToTen},
};
constexpr Family kCinquieme[] = {
    {kUpToSixteen, Numerators::OneToFifteen, true, kTwoToTwelve},
};

// Rows are found by their level, not their position, but the last one also serves as the fallback
// in RulesOf.
constexpr LevelRules kRules[] = {
    {Level::Cm1, Order::DenominatorFirst, Hidden::ScaledFraction, kCm1},
    {Level::Cm2, Order::DenominatorFirst, Hidden::Any, kCm2},
    {Level::Sixieme, Order::DenominatorFirst, Hidden::Any, kSixieme},
    {Level::Cinquieme, Order::NumeratorFirst, Hidden::Any, kCinquieme},
};

} // namespace

const LevelRules& RulesOf(Level level) {
    for (const LevelRules& rules : kRules) {
        if (rules.level == level) {
            return rules;
        }
    }
    return kRules[std::size(kRules) - 1];
}

int NumeratorsFor(const Family& family, std::uint16_t denominator, std::uint16_t* out, int room) {
    int highest = 15;
    if (family.numerators == Numerators::BelowDenominator) {
        highest = denominator - 1;
    } else if (family.numerators == Numerators::UpToTwiceDenominator) {
        highest = 2 * denominator;
    }
    int count = 0;
    for (int n = 1; n <= highest && count < room; ++n) {
        // Over 6, with numerators up to twice the denominator, 1 to 12 are tried and 1, 5, 7 and
        // 11 are kept. The test also removes whole numbers such as 12/6. Reaching `room` cuts the
        // list short without a signal.
        if (!family.irreducible || std::gcd(n, static_cast<int>(denominator)) == 1) {
            out[count++] = static_cast<std::uint16_t>(n);
        }
    }
    return count;
}

} // namespace drill
