/*
 * Tests Random::Uniform, from the platform's generator and from a scripted source set with
 * SetSource. Values from the script outside [0, 1) are brought into that range.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>

using platform::Random;

namespace {

class RandomTest : public ::testing::Test {
protected:
    // Resetting the source after each test keeps a scripted source from leaking into the next
    // test.
    void TearDown() override { Random::SetSource({}); }
};

} // namespace

TEST_F(RandomTest, PlatformNumbersLieInTheUnitRangeAndVary) {
    std::set<double> seen;
    for (int i = 0; i < 10000; ++i) {
        const double u = Random::Uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        seen.insert(u);
    }
    // More than 9900 distinct values in 10000 draws shows that the numbers vary.
    EXPECT_GT(seen.size(), 9900u);
}

TEST_F(RandomTest, ScriptedNumbersComeInOrderAndStayInRange) {
    std::deque<double> script = {0.25, 0.0, 0.999, 1.0, 3.5, -0.1, std::nan("")};
    Random::SetSource([&] {
        const double u = script.front();
        script.pop_front();
        return u;
    });
    EXPECT_EQ(Random::Uniform(), 0.25);
    EXPECT_EQ(Random::Uniform(), 0.0);
    EXPECT_EQ(Random::Uniform(), 0.999);
    // The script's 1.0 and 3.5 both come out just below 1, above 0.999.
    for (int i = 0; i < 2; ++i) {
        const double high = Random::Uniform();
        EXPECT_LT(high, 1.0);
        EXPECT_GT(high, 0.999);
    }
    // The script's -0.1 and NaN both come out as 0.
    EXPECT_EQ(Random::Uniform(), 0.0);
    EXPECT_EQ(Random::Uniform(), 0.0);

    Random::SetSource({});
    const double u = Random::Uniform();
    EXPECT_TRUE(u >= 0.0 && u < 1.0);
    // All seven scripted values were used, and none was drawn after the source was reset.
    EXPECT_TRUE(script.empty());
}
