// The gesture setting built-ins: defaults, times stored in whole microseconds and read back in
// seconds, the tap-count flag; and the event numbers of the instance and global forms.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/IO/IO_Gesture.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>

namespace gesture_settings_test
{

using namespace runner;
using runner::test::Real;

namespace
{

// Calls the gesture setting built-ins by name and compares what each getter returns before and
// after its setter has run. The fixture rebuilds the built-in table around every test and shuts
// the gesture module down afterwards, so a changed setting does not leak into a later test. Get
// and Set both fail the test when the call reports an error. The subtype test needs no fixture,
// because it calls the number mapping directly.
class GestureSettings : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeBuiltinFunctions();
        RegisterGestureFunctions();
    }
    void TearDown() override
    {
        Gesture_Shutdown();
        FreeBuiltinFunctions();
    }
    static double Get(const char* name)
    {
        std::string error;
        RValue result = runner::test::CallBuiltin(name, {}, &error);
        EXPECT_EQ(error, "") << name;
        return result.real;
    }
    static void Set(const char* name, double value)
    {
        std::string error;
        runner::test::CallBuiltin(name, {Real(value)}, &error);
        EXPECT_EQ(error, "") << name;
    }
};

}  // namespace

TEST_F(GestureSettings, SettersAndGettersRoundTripFromTheDefaults)
{
    struct Case
    {
        const char* setter;
        const char* getter;
        double byDefault;
        double set;
        double read;
    };
    // The order of the rows matters. gesture_drag_time comes twice, and the second row's default
    // of 0.5 is the value the first row set. That second row sets 1.9 microseconds and reads back
    // 1, so the fraction is cut off and not rounded to 2.
    const Case cases[] = {
        {"gesture_drag_time", "gesture_get_drag_time", 0.16, 0.5, 0.5},
        {"gesture_double_tap_time", "gesture_get_double_tap_time", 0.1, 0.25, 0.25},
        {"gesture_rotate_time", "gesture_get_rotate_time", 0.16, 0.3, 0.3},
        // Times keep whole microseconds.
        {"gesture_drag_time", "gesture_get_drag_time", 0.5, 0.0000019, 0.000001},
        {"gesture_drag_distance", "gesture_get_drag_distance", 0.1, 0.5, 0.5},
        {"gesture_flick_speed", "gesture_get_flick_speed", 2.0, 3.0, 3.0},
        {"gesture_double_tap_distance", "gesture_get_double_tap_distance", 0.1, 0.2, 0.2},
        {"gesture_pinch_distance", "gesture_get_pinch_distance", 0.1, 0.25, 0.25},
        {"gesture_pinch_angle_towards", "gesture_get_pinch_angle_towards", 45, 30, 30},
        {"gesture_pinch_angle_away", "gesture_get_pinch_angle_away", 45, 60, 60},
        {"gesture_rotate_angle", "gesture_get_rotate_angle", 5, 10, 10},
        {"gesture_tap_count", "gesture_get_tap_count", 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setter);
        EXPECT_NEAR(Get(c.getter), c.byDefault, 1e-6);
        Set(c.setter, c.set);
        // The tolerance must stay well below one microsecond, or the 0.000001 row would also
        // accept 0.0000019.
        EXPECT_NEAR(Get(c.getter), c.read, 1e-7);
    }
    // The loop left the drag time at one microsecond and the tap count at 0, so reading 0.16 and 1
    // here shows that the shutdown restores the defaults. The getters stay registered until
    // TearDown.
    Gesture_Shutdown();
    EXPECT_NEAR(Get("gesture_get_drag_time"), 0.16, 1e-9);
    EXPECT_EQ(Get("gesture_get_tap_count"), 1.0);
}

TEST(GestureSubtypes, InstanceAndGlobalNumbers)
{
    // The global number is the instance number plus 64, as in 12 and 76. A gesture of 13 gives -1
    // in both forms, not 13 and 77.
    EXPECT_EQ(Gesture_EventSubtype(kGestureTap, false), 0);
    EXPECT_EQ(Gesture_EventSubtype(kGestureTap, true), 64);
    EXPECT_EQ(Gesture_EventSubtype(kGestureRotateEnd, false), 12);
    EXPECT_EQ(Gesture_EventSubtype(kGestureRotateEnd, true), 76);
    EXPECT_EQ(Gesture_EventSubtype(13, false), -1);
    EXPECT_EQ(Gesture_EventSubtype(13, true), -1);
}

}  // namespace gesture_settings_test
