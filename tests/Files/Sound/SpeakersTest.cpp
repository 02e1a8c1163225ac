// The speakers of the mixer's devices: the configuration text that moves a layout's speakers, and
// the up-mix of mono and stereo sources over a device's output slots.
#include "SoundTestSupport.h"

#include "Files/Sound/VKOpenAL/ALuSpeakers.h"

#include <cstdint>
#include <string>

namespace speakers_test
{

using namespace runner;

TEST(SpeakerUpmix, StereoSourcesSpreadOverTheDeviceSlots)
{
    struct Case
    {
        int deviceChannels;
        float left[8], right[8];
    };
    const Case cases[] = {
        {1, {0.5f}, {0.5f}},
        {2, {1, 0}, {0, 1}},
        {4, {1, 0, 1, 0}, {0, 1, 0, 1}},
        {6, {1, 0, 0.5f, 0.5f, 1, 0}, {0, 1, 0.5f, 0.5f, 0, 1}},
        {7, {1, 0, 0.5f, 0.5f, 1, 0, 0.5f}, {0, 1, 0.5f, 0.5f, 0, 1, 0.5f}},
        {8, {1, 0, 0.5f, 0.5f, 1, 0, 1, 0}, {0, 1, 0.5f, 0.5f, 0, 1, 0, 1}},
        {3, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.deviceChannels);
        for (int k = 0; k < c.deviceChannels; ++k)
        {
            EXPECT_EQ(StereoUpmixGain(2, c.deviceChannels, 0, k), c.left[k]) << k;
            EXPECT_EQ(StereoUpmixGain(2, c.deviceChannels, 1, k), c.right[k]) << k;
            EXPECT_EQ(StereoUpmixGain(1, c.deviceChannels, 0, k), 1.0f);
        }
    }
    // Only mono and stereo sources are spread.
    EXPECT_EQ(StereoUpmixGain(4, 2, 0, 0), 0.0f);
}

TEST(SpeakerLayout, TextSetsAnglesAndSortsTheRing)
{
    float angles[2] = {-1.5707964f, 1.5707964f};
    int32_t map[2] = {0, 1};
    soundtest::LogCapture log;
    ApplySpeakerLayoutText("layout", "fl = 120, ,fr=-60, xx=5, fl=200, =3, junk", angles, map, 2);
    EXPECT_EQ(map[0], 1);  // front right now sits at -60, before front left at 120
    EXPECT_EQ(map[1], 0);
    EXPECT_NEAR(angles[0], -60.0f * 3.1415927f / 180.0f, 1e-6f);
    EXPECT_NEAR(angles[1], 120.0f * 3.1415927f / 180.0f, 1e-6f);
    const std::string text = log.Text();
    EXPECT_NE(text.find("Unknown speaker for layout: \"xx\"\n"), std::string::npos);
    EXPECT_NE(text.find("Invalid angle for speaker \"fl\": 200\n"), std::string::npos);
    // An empty text changes nothing.
    float same[2] = {1.0f, -1.0f};
    int32_t order[2] = {0, 1};
    ApplySpeakerLayoutText("layout", "", same, order, 2);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(same[0], 1.0f);
}

// The long names, the back and side speakers, and angles at the ends of the range; a speaker the
// map does not hold changes nothing.
TEST(SpeakerLayout, LongNamesAndEveryRingSpeaker)
{
    float angles[5] = {};
    int32_t map[5] = {0, 1, 4, 5, 8};
    soundtest::LogCapture log;
    ApplySpeakerLayoutText("layout",
                           "front-left=-20,front-right = 20, bl=-180, back-right=180, "
                           "side-right=90, fc=5",
                           angles, map, 5);
    const int32_t order[5] = {4, 0, 1, 8, 5};
    const float degrees[5] = {-180, -20, 20, 90, 180};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(map[i], order[i]);
        EXPECT_NEAR(angles[i], degrees[i] * 3.1415927f / 180.0f, 1e-6f);
    }
    EXPECT_EQ(log.Text(), "");
}

}  // namespace speakers_test
