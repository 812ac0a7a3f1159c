#pragma once
// A random source that hands out queued values, so that a test states every
// draw the drill makes; running dry or a value outside the range asked for is a
// test failure.

#include "random_source.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

namespace drill_test {

class ScriptedRandom final : public drill::RandomSource {
  public:
    void SeedFromClock() override { ++seeds_; }
    int RandomBelow(int count) override {
        asked_.push_back(count);
        if (count < 1 || count > 255) {
            ADD_FAILURE() << "RandomBelow asked for count " << count;
        }
        if (values_.empty()) {
            ADD_FAILURE() << "unscripted draw, count " << count;
            return 0;
        }
        const int value = values_.front();
        values_.pop_front();
        if (value < 0 || value >= count) {
            ADD_FAILURE() << "scripted value " << value << " is not below count " << count;
        }
        return value;
    }

    void Queue(std::initializer_list<int> values) { values_.insert(values_.end(), values); }
    std::size_t Left() const { return values_.size(); }
    int Seeds() const { return seeds_; }
    // The counts asked since the last call.
    std::vector<int> TakeAsked() { return std::exchange(asked_, {}); }

  private:
    std::deque<int> values_;
    std::vector<int> asked_;
    int seeds_ = 0;
};

} // namespace drill_test
