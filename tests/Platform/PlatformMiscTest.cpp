/*
 * Checks power-of-two rounding against a table and walks the cull-rect dirty flag through clear,
 * set and clear again.
 */
#include "Platform/Misc.h"

#include <gtest/gtest.h>

namespace platform_misc_test
{

using namespace runner;

TEST(NextPowerOfTwo, RoundsUpToAPowerOfTwo)
{
    struct Case
    {
        uint32_t n;
        uint32_t result;
    };
    // Powers of two map to themselves. Above 0x80000000 the next power is 2^32, which does not fit
    // 32 bits, so the result is 0.
    const Case cases[] = {
        {0, 0},           {1, 1},           {2, 2},
        {3, 4},           {5, 8},           {64, 64},
        {65, 128},        {1023, 1024},     {0x80000000u, 0x80000000u},
        {0x80000001u, 0}, {0xFFFFFFFFu, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(NextPowerOfTwo(c.n), c.result);
    }
    static_assert(NextPowerOfTwo(600) == 1024);
}

TEST(PlatformMisc, CullRectFlagAndDeviceQuery)
{
    EXPECT_FALSE(ReturnFalse());
    // Cleared first, so the check does not depend on the flag's starting value.
    ClearCullRectDirty();
    EXPECT_FALSE(IsCullRectDirty());
    InvalidateCullRect();
    EXPECT_TRUE(IsCullRectDirty());
    ClearCullRectDirty();
    EXPECT_FALSE(IsCullRectDirty());
}

}  // namespace platform_misc_test
