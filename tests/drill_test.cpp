#include "drill.h"
#include <gtest/gtest.h>
TEST(Gcd, Basic) { EXPECT_EQ(drill::Gcd(12, 8), 4); }
