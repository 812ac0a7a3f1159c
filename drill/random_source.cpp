/*
 * Seeds a standard generator from the clock and draws bounded integers from it.
 */
#include "random_source.h"

#include <chrono>

namespace drill {

void ClockRandom::SeedFromClock() {
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    generator_.seed(static_cast<std::mt19937::result_type>(now.time_since_epoch().count()));
}

int ClockRandom::RandomBelow(int count) {
    // Both bounds are inclusive, hence count - 1.
    return std::uniform_int_distribution<int>(0, count - 1)(generator_);
}

} // namespace drill
