#include "series_code.h"

namespace drill {

std::optional<std::string> ParseSeriesCode(std::string_view text) {
    if (text.size() < kShortestCode || text.size() > kLongestCode) {
        return std::nullopt;
    }
    std::string code;
    for (char c : text) {
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (kCodeLetters.find(upper) == std::string_view::npos) {
            return std::nullopt;
        }
        code += upper;
    }
    return code;
}

std::string NewSeriesCode(RandomSource& random) {
    std::string code;
    for (std::size_t i = 0; i < kShortestCode; ++i) {
        code += kCodeLetters[static_cast<std::size_t>(
            random.RandomBelow(static_cast<int>(kCodeLetters.size())))];
    }
    return code;
}

namespace {

// Base 32 with digits from 1, so codes of different lengths never meet; six
// characters fill 30 bits.
std::uint32_t SeedOf(std::string_view code) {
    std::uint32_t seed = 0;
    for (char c : code) {
        seed = seed * 32 + static_cast<std::uint32_t>(kCodeLetters.find(c) + 1);
    }
    return seed;
}

} // namespace

CodeRandom::CodeRandom(std::string_view code) : generator_(SeedOf(code)) {}

int CodeRandom::RandomBelow(int count) {
    const auto n = static_cast<std::uint64_t>(count);
    // Values past the last whole multiple of n would favour the small results.
    const std::uint64_t limit = (std::uint64_t{1} << 32) / n * n;
    std::uint64_t value = 0;
    do {
        value = generator_();
    } while (value >= limit);
    return static_cast<int>(value % n);
}

} // namespace drill
