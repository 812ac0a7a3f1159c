#pragma once
// What a class is asked, level by level, as a table of drawing rules: which
// fractions, which factors, which box may be left empty. The drill draws from
// the row of its level; the level's names and how one is chosen are the faces'.

#include <cstdint>
#include <span>

namespace drill {

enum class Level : std::uint8_t { Cm1, Cm2, Sixieme, Cinquieme };
// Today's rule, the hardest, stays what plays when nobody chose.
inline constexpr Level kDefaultLevel = Level::Cinquieme;
inline constexpr Level kLevels[] = {Level::Cm1, Level::Cm2, Level::Sixieme, Level::Cinquieme};

// How a numerator may relate to its denominator.
enum class Numerators : std::uint8_t {
    OneToFifteen,         // 1 to 15, whatever the denominator
    BelowDenominator,     // a fraction below 1
    UpToTwiceDenominator, // up to 2, never a whole number
};

// NumeratorFirst is the oldest rule's order: the numerator once, then
// denominators drawn again until one fits. Every other level draws a
// denominator, then a numerator among those that fit it, so that no redraw
// skews which fractions come up.
enum class Order : std::uint8_t { NumeratorFirst, DenominatorFirst };

// Any of the four boxes, or only one of the scaled fraction's two.
enum class Hidden : std::uint8_t { Any, ScaledFraction };

struct Family {
    std::span<const std::uint16_t> denominators;
    Numerators numerators;
    // Decimal fractions are written as they come (4/10, 40/100); every other
    // fraction is irreducible.
    bool irreducible;
    std::span<const std::uint16_t> factors;
};

struct LevelRules {
    Level level;
    Order order;
    Hidden hidden;
    // One is drawn first, each as likely, when a level has several.
    std::span<const Family> families;
};

const LevelRules& RulesOf(Level level);

// The numerators `family` allows over `denominator`, smallest first.
int NumeratorsFor(const Family& family, std::uint16_t denominator, std::uint16_t* out, int room);

} // namespace drill
