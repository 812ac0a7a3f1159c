#pragma once
// Where the drill's random numbers come from. The drill asks only for uniform
// integers below a bound; tests substitute a scripted source to fix the draws.

#include <random>

namespace drill {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Seeds once from the time of day, so that runs started apart differ.
    virtual void SeedFromClock() = 0;
    // Uniform over 0 .. count - 1; count is 1 to 255.
    virtual int RandomBelow(int count) = 0;
};

// The program's source: the standard Mersenne Twister, seeded from the
// milliseconds of the wall clock.
class ClockRandom final : public RandomSource {
  public:
    void SeedFromClock() override;
    int RandomBelow(int count) override;

  private:
    std::mt19937 generator_;
};

} // namespace drill
