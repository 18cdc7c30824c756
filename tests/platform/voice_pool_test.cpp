// The voice rule: a sound that finds every voice busy takes the voice of the lowest priority
// below its own, the oldest among equals, or is dropped.
#include "platform/voice_pool.h"

#include <gtest/gtest.h>

namespace {

struct VoiceCase {
    const char* name;
    std::vector<int> busy_priorities;  // the three voices, oldest first
    int new_priority;
    int expected_voice;  // -1: dropped
};

class VoiceRule : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(VoiceRule, TakesTheLowestVoiceBelowItsOwnOrIsDropped) {
    const VoiceCase c = GetParam();
    plat::VoicePool pool(3);
    for (std::size_t i = 0; i < c.busy_priorities.size(); ++i)
        ASSERT_EQ(pool.allocate(static_cast<int>(i), c.busy_priorities[i], false, 1000, 0),
                  std::optional<int>(static_cast<int>(i)));
    auto voice = pool.allocate(9, c.new_priority, false, 1000, 10);
    EXPECT_EQ(voice.value_or(-1), c.expected_voice);
    if (voice) {
        EXPECT_EQ(pool.voice(*voice).sound, 9);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VoiceRule,
                         ::testing::Values(VoiceCase{"free_voice", {5, 5}, 0, 2},
                                           VoiceCase{"lowest_below", {1, 0, 2}, 10, 1},
                                           VoiceCase{"oldest_of_equals", {0, 0, 0}, 1, 0},
                                           VoiceCase{"none_below", {1, 1, 1}, 1, -1},
                                           VoiceCase{"all_higher", {10, 10, 10}, 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VoicePool, VoicesEndWithTheirSoundsAndLoopsPlayUntilStopped) {
    plat::VoicePool pool(2);
    pool.allocate(1, 0, false, 500, 0);
    pool.allocate(2, 0, true, 500, 0);
    EXPECT_TRUE(pool.playing(1, 499));
    EXPECT_FALSE(pool.playing(1, 500));
    EXPECT_TRUE(pool.playing(2, 1e9));
    // The ended voice is free again for a new sound of any priority.
    EXPECT_EQ(pool.allocate(3, 0, false, 100, 600), std::optional<int>(0));
    EXPECT_EQ(pool.stop(2), std::vector<int>{1});
    EXPECT_FALSE(pool.playing(2, 600));
}

}  // namespace
