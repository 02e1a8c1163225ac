// The event, alarm and game-speed built-ins through their registered rows: event_inherited up a
// chain of parents, event_user's event number, where a script error of a performed event goes,
// the alarm bounds and the game clock's speed.
#include "ObjectRuntimeFixture.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/GameData.h"

#include <string>
#include <vector>

namespace runner::test
{
namespace
{

class MiscBuiltins : public ObjectWorld
{
protected:
    void SetUp() override
    {
        ObjectWorld::SetUp();
        InitMiscFunctions();
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        g_gameClock.SetFPS(0);
        ObjectWorld::TearDown();
    }

    double Call(const char* name, CInstance* self, std::vector<double> numbers)
    {
        const int index = FindBuiltinIndex(name);
        EXPECT_GE(index, 0) << name;
        if (index < 0)
        {
            return -1000;
        }
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(index, &record, &function, &argc);
        std::vector<RValue> args(numbers.size());
        for (size_t i = 0; i < numbers.size(); ++i)
        {
            args[i].kind = kKindReal;
            args[i].flags = 0;
            args[i].real = numbers[i];
        }
        RValue result{};
        SetUndefined(&result);
        error = RaisedMessage(
            [&] { function(&result, self, self, static_cast<int>(args.size()), args.data()); });
        return GetValueKind(&result) == kKindReal ? result.real : -1000;
    }

    std::string error;
};

TEST_F(MiscBuiltins, EventInheritedClimbsOneParentPerCall)
{
    AddType(0);     // A
    AddType(1, 0);  // B, without a Step of its own
    AddType(2, 1);  // C
    AddType(3);     // D, no parent
    AddHandler(0, kEventStep, 0, [this](CInstance* self, CInstance* other) {
        trace.push_back("A");
        Misc_EventInherited(self, other);
    });
    AddHandler(2, kEventStep, 0, [this](CInstance* self, CInstance*) {
        trace.push_back("C");
        Call("event_inherited", self, {});
    });
    AddHandler(3, kEventStep, 0, [this](CInstance* self, CInstance* other) {
        trace.push_back("D");
        Misc_EventInherited(self, other);
    });
    Link();
    CInstance* c = Make(2);
    CInstance* d = Make(3);

    PerformInstanceEvent(c, c, kEventStep, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(g_currentEventObject, -1);

    trace.clear();
    PerformInstanceEvent(d, d, kEventStep, 0);
    Misc_EventInherited(d, d);  // no event runs
    EXPECT_EQ(trace, (std::vector<std::string>{"D"}));
}

TEST_F(MiscBuiltins, EventUserRunsOtherEventTenHigher)
{
    AddType(0);
    AddTracer(0, kEventOther, 13, "user3");
    AddTracer(0, kEventOther, 3, "other3");
    Link();
    CInstance* self = Make(0);
    Call("event_user", self, {3});
    Call("event_perform", self, {kEventOther, 3});
    EXPECT_EQ(trace, (std::vector<std::string>{"user3", "other3"}));
}

TEST_F(MiscBuiltins, ErrorsOfPerformObjectReachTheCaller)
{
    AddType(0);
    AddHandler(0, kEventOther, 10, [](CInstance*, CInstance*) { ReportRuntimeError("inner"); });
    Link();
    CInstance* self = Make(0);
    Call("event_perform_object", self, {0, kEventOther, 10});
    EXPECT_EQ(error, "inner");
}

TEST_F(MiscBuiltins, AlarmsKeepTheirBounds)
{
    AddType(0);
    Link();
    CInstance* self = Make(0);
    struct Case
    {
        double index, value, read;
    };
    const Case cases[] = {{0, 2.9, 2}, {11, 5, 5}, {12, 7, -1}, {-1, 7, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        Call("alarm_set", self, {c.index, c.value});
        EXPECT_EQ(Call("alarm_get", self, {c.index}), c.read);
    }
    for (int i = 1; i < 11; ++i)
    {
        EXPECT_EQ(self->alarms[i], -1) << i;
    }
}

TEST_F(MiscBuiltins, GameSpeedInFramesOrMicroseconds)
{
    Call("game_set_speed", nullptr, {60, 0});
    EXPECT_EQ(Call("game_get_speed", nullptr, {0}), 60);
    EXPECT_DOUBLE_EQ(Call("game_get_speed", nullptr, {1}), 1000000.0 / 60);
    Call("game_set_speed", nullptr, {20000, 1});
    EXPECT_DOUBLE_EQ(Call("game_get_speed", nullptr, {0}), 50);
    Call("game_set_speed", nullptr, {0, 1});
    EXPECT_EQ(Call("game_get_speed", nullptr, {0}), 0);
    Call("game_set_speed", nullptr, {-1, 0});
    EXPECT_EQ(error, "game_set_speed() - game time can't run backwards");
}

TEST_F(MiscBuiltins, ExtensionOptionsNeedTwoArguments)
{
    Call("extension_get_string", nullptr, {1});
    EXPECT_EQ(error, "extension_get_string() - should be passed two parameters");
}

// GIF capture belongs to games of major version 2 or more and sits right after the debug
// built-ins, before the alarms.
TEST_F(MiscBuiltins, GifCaptureFollowsTheDebugRowsInVersionTwoGames)
{
    const bool saved = GameData().header.version2;
    FreeBuiltinFunctions();
    GameData().header.version2 = false;
    InitMiscFunctions();
    EXPECT_LT(FindBuiltinIndex("gif_open"), 0);
    EXPECT_GE(FindBuiltinIndex("alarm_set"), 0);

    FreeBuiltinFunctions();
    GameData().header.version2 = true;
    InitMiscFunctions();
    const char* const order[] = {"debug_get_callstack", "gif_add_surface", "gif_save",
                                 "gif_save_buffer",     "gif_open",        "alarm_set"};
    for (size_t i = 1; i < std::size(order); ++i)
    {
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(FindBuiltinIndex(order[i]), FindBuiltinIndex(order[i - 1]) + 1);
    }
    GameData().header.version2 = saved;
}

}  // namespace
}  // namespace runner::test
