#pragma once
// A series code: a few characters a teacher reads from the board that give
// every pupil the same problems in the same order, on every face and platform.
// The code seeds its own generator, drawn with an exact rule of our own, since
// each standard library maps raw bits to a range in its own way.

#include "random_source.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace drill {

// No 0/O, 1/I/L: nothing that reads two ways on a board.
inline constexpr std::string_view kCodeLetters = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr std::size_t kShortestCode = 4;
inline constexpr std::size_t kLongestCode = 6;

// The code in capitals, or nothing when `text` is not one (any case accepted).
std::optional<std::string> ParseSeriesCode(std::string_view text);

// A fresh code of the shortest length, drawn from `random`.
std::string NewSeriesCode(RandomSource& random);

class CodeRandom final : public RandomSource {
  public:
    // `code` as ParseSeriesCode returns it.
    explicit CodeRandom(std::string_view code);
    // The code is the seed: the clock changes nothing.
    void SeedFromClock() override {}
    int RandomBelow(int count) override;

  private:
    std::mt19937 generator_; // its output is fixed by the standard, bit for bit
};

// What a face plays from: the code's generator when a code was given, the
// clock's as it always was otherwise.
class ChosenRandom final : public RandomSource {
  public:
    explicit ChosenRandom(std::string_view code) {
        if (!code.empty()) {
            code_.emplace(code);
        }
    }
    void SeedFromClock() override {
        if (!code_) {
            clock_.SeedFromClock();
        }
    }
    int RandomBelow(int count) override {
        return code_ ? code_->RandomBelow(count) : clock_.RandomBelow(count);
    }

  private:
    ClockRandom clock_;
    std::optional<CodeRandom> code_;
};

} // namespace drill
