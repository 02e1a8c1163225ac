// The reading rules of a pad record: the dead zone, the threshold crossings of pressed and
// released, axis halves read as buttons, inverted axes, hat sectors and the vibration range.
#include "Files/IO/Gamepad_Class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gamepad_class_test
{

using namespace runner;

TEST(GamepadClass, TheDeadZoneRescalesWhatLiesBeyondIt)
{
    struct Case
    {
        float value;
        float deadZone;
        float expected;
    };
    // The expected value is (|v| - zone) / (1 - zone) with the sign put back: 0.6 with zone 0.2
    // gives 0.4 / 0.8 = 0.5. A zone of 0 or below changes nothing. At zone 1 the divisor would be
    // 0, yet full deflection must still read 1; at zone 2 everything reads 0.
    const Case cases[] = {
        {0.1f, 0.2f, 0.0f},   {0.6f, 0.2f, 0.5f}, {-1.0f, 0.2f, -1.0f},
        {-0.6f, 0.2f, -0.5f}, {0.3f, 0.0f, 0.3f}, {0.3f, -1.0f, 0.3f},
        {0.5f, 1.0f, 0.0f},   {1.0f, 1.0f, 1.0f}, {-1.0f, 2.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " dz " << c.deadZone);
        EXPECT_FLOAT_EQ(Gamepad_ApplyDeadZone(c.value, c.deadZone), c.expected);
    }
}

TEST(GamepadClass, HatSectorsFromUpClockwise)
{
    struct Case
    {
        uint32_t angle;
        int32_t bits;
    };
    // Angles are hundredths of a degree and the bits are up 1, right 2, down 4, left 8, so
    // up-right is 3. A sector is centred on its direction: 2249 is still up, 2250 already
    // up-right, and 35999 wraps back to up. A low word of 0xFFFF means centred.
    const Case cases[] = {{0, 1},     {2249, 1},   {2250, 3},   {4500, 3},  {9000, 2},
                          {13500, 6}, {18000, 4},  {22500, 12}, {27000, 8}, {31500, 9},
                          {35999, 1}, {0xFFFF, 0}, {0x1FFFF, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(Gamepad_HatFromAngle(c.angle), c.bits);
    }
}

TEST(GamepadClass, ButtonsAndAxisHalvesCrossTheThreshold)
{
    CGamepad pad(4, 2, 1);
    EXPECT_EQ(pad.GetButtonCount(), 0) << "a pad that is not connected has no buttons";
    pad.SetConnected(true, 0);
    EXPECT_EQ(pad.GetButtonCount(), 4);
    EXPECT_EQ(pad.GetAxisCount(), 2);
    EXPECT_EQ(pad.GetHatCount(), 1);
    pad.deadZone = 0.2f;

    struct Step
    {
        float button0;
        float axis0;
        const char* flags;  // button 0, axis 0 positive half, axis 0 negative half: d p r each
    };
    // The steps depend on their order, since pressed and released compare an update with the one
    // before. In the fourth step the axis jumps from 0.6 to -0.8, so the positive half is released
    // and the negative half pressed in the same update.
    const Step steps[] = {
        {0.4f, 0.0f, "--- --- ---"}, {0.5f, 0.7f, "dp- dp- ---"},  // 0.5 reaches the threshold
        {0.9f, 0.6f, "d-- d-- ---"}, {0.2f, -0.8f, "--r --r dp-"},
        {0.0f, 0.1f, "--- --- --r"},  // inside the dead zone
    };
    int i = 0;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(i++);
        pad.UpdateWithHats({s.button0, 0.0f, 0.0f, 0.0f}, {s.axis0, 0.0f}, {3});
        std::string flags;
        // Code 0 is button 0. Adding 4096 reads axis 0 as a button, and a further 8192 selects its
        // negative half.
        for (const int32_t code : {0, 4096, 4096 + 8192})
        {
            if (!flags.empty())
            {
                flags += " ";
            }
            flags += pad.ButtonDown(code) ? "d" : "-";
            flags += pad.ButtonPressed(code) ? "p" : "-";
            flags += pad.ButtonReleased(code) ? "r" : "-";
        }
        EXPECT_EQ(flags, s.flags);
    }
    // The axis value goes through the dead zone, -(0.6 - 0.2) / 0.8 = -0.5, while the same axis
    // read as a button gives the plain magnitude 0.6. Code 5 lies beyond the two axes and reads 0.
    pad.UpdateWithHats({0.75f, 0.0f, 0.0f, 0.0f}, {-0.6f, 1.0f}, {6});
    EXPECT_FLOAT_EQ(pad.GetAxisValue(0), -0.5f);
    EXPECT_FLOAT_EQ(pad.GetAxisValue(32768), 0.5f) << "inverted";
    EXPECT_FLOAT_EQ(pad.GetAxisValue(4096), 0.75f) << "button 0 as an axis";
    EXPECT_FLOAT_EQ(pad.GetAxisValue(5), 0.0f);
    EXPECT_FLOAT_EQ(pad.GetButtonValue(4096 + 8192), 0.6f) << "the negative half's magnitude";
    EXPECT_FLOAT_EQ(pad.GetButtonValue(4096 + 8192 + 16384), 0.6f) << "bit 14 is ignored";
    EXPECT_FALSE(pad.ButtonDown(-1));
    EXPECT_FALSE(pad.ButtonDown(9));
    EXPECT_EQ(pad.GetHatValue(0), 6);
    EXPECT_EQ(pad.GetHatValue(1), 0);

    // Motor strengths are clamped to 0..1, so 2 becomes 1 and -1 becomes 0.
    pad.SetVibration(2.0f, -1.0f);
    EXPECT_EQ(pad.leftMotor(), 1.0f);
    EXPECT_EQ(pad.rightMotor(), 0.0f);

    // Button 0 held 0.75 and the hat 6 before the loss; the reconnected pad must read 0 for both
    // without any update in between.
    pad.SetConnected(false, 0);
    pad.SetConnected(true, 0);
    EXPECT_EQ(pad.GetButtonValue(0), 0.0f) << "a lost pad's values are cleared";
    EXPECT_EQ(pad.GetHatValue(0), 0);
    pad.SetConnected(false, 0);
}

}  // namespace gamepad_class_test
