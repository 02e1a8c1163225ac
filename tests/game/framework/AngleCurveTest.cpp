// Angle easing and animation-curve playback through the running game: the target angle on the
// shorter arc, the loop fields and their wrap, channel values by name and by index with the
// position clamped, and the loop's set-up on first use.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace angle_curve_test
{

using namespace game;
using frameworktest::CallAs;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// Callers are code-less scenery types: nothing of their own runs while a test drives them.
constexpr Obj kCaller = obj_sign_metal;

// A curve of the test's own: channel 0 "ramp" rises from 2 to 12, channel 1 "tent" from 0 up to
// 10 at the middle and back to 0, both linear.
constexpr const char* kCurveName = "curve_test_shapes";
wadgen::CurveData ShapesCurve()
{
    wadgen::CurveData curve;
    curve.name = kCurveName;
    wadgen::CurveChannelData ramp;
    ramp.name = "ramp";
    ramp.points = {{0.0f, 2.0f, 0, 0, 0, 0}, {1.0f, 12.0f, 0, 0, 0, 0}};
    wadgen::CurveChannelData tent;
    tent.name = "tent";
    tent.points = {{0.0f, 0.0f, 0, 0, 0, 0}, {0.5f, 10.0f, 0, 0, 0, 0}, {1.0f, 0.0f, 0, 0, 0, 0}};
    curve.channels = {ramp, tent};
    return curve;
}

// Runs body in the first step of a game that has the test curve; fails on a script error.
void RunInGame(const std::function<void()>& body)
{
    GameRun run;
    run.curve(ShapesCurve());
    run.at(
        1, [&](Frame&) { body(); }, When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
}

TEST(AngleInterplation, TheTargetOnTheShorterArc)
{
    struct Case
    {
        double current, target, result;
    };
    const Case cases[] = {
        {350, 10, 370},
        {10, 350, -10},
        {0, 180, 180},  // exactly opposite: 180 degrees above the
                        // current angle
        {180, 0, 360},
        {725, 0, 720},
        {-170, 170, -190},
        {0, -180, 180},
        {90, 90, 90},
        {0, 540, 180},
        {-400, 30, -330},
        {100.5, 280.25, 280.25},
    };
    std::vector<double> got;
    RunInGame([&] {
        const Value caller = instance_create_layer(0, 0, "Instances_obj", kCaller);
        for (const Case& c : cases)
        {
            got.push_back(CallAs(caller, "angle_interplation"_v, c.current, c.target).real());
        }
    });
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(testing::Message() << cases[i].current << " to " << cases[i].target);
        EXPECT_NEAR(got[i], cases[i].result, 0.001);
    }
}

TEST(AnimCurve, SetVariableAndUpdateWrapByTheRemainderOfOne)
{
    struct Case
    {
        double pos, speed;
        int updates;
        double result;
    };
    const Case cases[] = {
        {0.9, 0.25, 1, 0.15},    {0.1, -0.25, 1, -0.15},  // the remainder keeps the sign of the sum
        {-0.9, -0.25, 1, -0.15}, {0.5, 0.5, 1, 0},
        {0, 0.1, 3, 0.3},        {0.3, 1, 10, 0.3},  // a speed of 1 stands still
        {0.2, 0.3, 4, 0.4},
    };
    std::vector<double> pos, speed;
    std::vector<double> setPos, setSpeed;
    RunInGame([&] {
        const Value caller = instance_create_layer(0, 0, "Instances_obj", kCaller);
        for (const Case& c : cases)
        {
            CallAs(caller, "animcurve_set_variable"_v, c.pos, c.speed);
            setPos.push_back(Num(caller, "cur_pos"_v));
            setSpeed.push_back(Num(caller, "cur_speed"_v));
            for (int i = 0; i < c.updates; ++i)
            {
                CallAs(caller, "animcurve_variable_update"_v);
            }
            pos.push_back(Num(caller, "cur_pos"_v));
            speed.push_back(Num(caller, "cur_speed"_v));
        }
    });
    ASSERT_EQ(pos.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.pos << " + " << c.updates << " x " << c.speed);
        EXPECT_EQ(setPos[i], c.pos);
        EXPECT_EQ(setSpeed[i], c.speed);
        EXPECT_NEAR(pos[i], c.result, 1e-9);
        EXPECT_EQ(speed[i], c.speed);
    }
}

TEST(AnimCurve, GetValueByChannelNameOrIndexWithThePositionClamped)
{
    struct Case
    {
        Value channel;
        double position, value;
    };
    const Case cases[] = {
        {"ramp", 0, 2},    {"ramp", 0.25, 4.5},
        {"ramp", 1, 12},   {"ramp", -0.15, 2},  // below 0: the start
        {"ramp", 1.5, 12},                      // past 1: the end
        {"tent", 0.25, 5}, {"tent", 0.5, 10},
        {1, 0.75, 5},      {0, 0.5, 7},
    };
    std::vector<double> got;
    double curveIndex = -1;
    RunInGame([&] {
        const Value caller = instance_create_layer(0, 0, "Instances_obj", kCaller);
        curveIndex = asset_get_index(kCurveName).real();
        for (const Case& c : cases)
        {
            got.push_back(
                CallAs(caller, "animcurve_get_value"_v, curveIndex, c.channel, c.position).real());
        }
    });
    EXPECT_GE(curveIndex, 0);
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(testing::Message() << cases[i].channel.text() << " at " << cases[i].position);
        EXPECT_NEAR(got[i], cases[i].value, 1e-5);
    }
}

TEST(AnimCurve, LoopSetsItsFieldsUpOnlyWhenTheCallerLacksOne)
{
    struct Case
    {
        const char* name;
        bool hasPos, hasSpeed;  // the fields the caller has, at 0.5 and 0.3
        double value;           // the ramp at the position the loop reads
        double pos, speed;      // the fields after the call
    };
    const Case cases[] = {
        {"neither", false, false, 2, 0, 0.2},
        {"only cur_pos", true, false, 2, 0, 0.2},
        {"only cur_speed", false, true, 2, 0, 0.2},
        {"both", true, true, 7, 0.5, 0.3},
    };
    struct Seen
    {
        double value, pos, speed, secondValue, secondSpeed;
    };
    std::vector<Seen> seen;
    RunInGame([&] {
        const double curve = asset_get_index(kCurveName).real();
        for (const Case& c : cases)
        {
            const Value caller = instance_create_layer(0, 0, "Instances_obj", kCaller);
            if (c.hasPos)
            {
                of(caller)["cur_pos"_v] = 0.5;
            }
            if (c.hasSpeed)
            {
                of(caller)["cur_speed"_v] = 0.3;
            }
            Seen s{};
            s.value = CallAs(caller, "animcurve_loop"_v, curve, "ramp", 0.2).real();
            s.pos = Num(caller, "cur_pos"_v);
            s.speed = Num(caller, "cur_speed"_v);
            // The loop does not advance: the update does, and the next loop call reads there
            // with the speed it set up first.
            CallAs(caller, "animcurve_variable_update"_v);
            s.secondValue = CallAs(caller, "animcurve_loop"_v, curve, "ramp", 0.9).real();
            s.secondSpeed = Num(caller, "cur_speed"_v);
            seen.push_back(s);
        }
    });
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(seen[i].value, c.value, 1e-5);
        EXPECT_EQ(seen[i].pos, c.pos);
        EXPECT_EQ(seen[i].speed, c.speed);
        // One update on: the ramp at pos + speed.
        EXPECT_NEAR(seen[i].secondValue, 2 + 10 * (c.pos + c.speed), 1e-5);
        EXPECT_EQ(seen[i].secondSpeed, c.speed);
    }
}

}  // namespace angle_curve_test
