// One-shot sequences and the achievement globals through the running game: a sequence put on
// its layer one frame after the call and removed with its one-shot instance in the Step after it
// finishes; one-shot instances that never start or never finish; the flags and counters from
// the start of the game and after each manager's Create.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sequence_achievement_test
{

using namespace game;
using frameworktest::CallAs;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// The sequence placeholders are empty and one second long (60 frames at the room's speed).
constexpr double kSequence = 0;
constexpr const char* kLayer = "Instances_effect";
constexpr Obj kCaller = obj_phone;

template <FixedString S, class... A>
Value Builtin(const A&... a)
{
    return call(BuiltinFn<S>(), a...);
}

Value OneShot()
{
    return instance_number(obj_seq_play_onece).toInt() > 0
               ? Value(instance_find(obj_seq_play_onece, 0))
               : Value(noone);
}

TEST(OneShotSequence, PlaysFromTheNextFrameAndGoesInTheStepInWhichItFinishes)
{
    // Called in the End Step of frame 1. Sequences move on just before the Step events, so the
    // one-shot instance that sees its element finished removes it in that frame's Step: no End
    // Step ever finds a finished element still there.
    std::string atCall, nextFrame;
    Value element = noone;
    int goneAt = 0;  // the first frame whose End Step finds the one-shot instance gone
    bool elementGoneWithIt = false;
    bool finishedWhileThere = false;
    GameRun run;
    run.frames(80);
    run.at(1, [&](Frame&) {
        const Value caller = instance_create_layer(0, 0, "Instances_obj", kCaller);
        const Value r = CallAs(caller, "sequence_create_onece"_v, 500, 400, kLayer, kSequence);
        const Value one = OneShot();
        atCall = std::to_string(r.isUndefined()) + " " +
                 instance_number(obj_seq_play_onece).text() + " " + of(one)["x"_v].get().text() +
                 " " + of(one)["y"_v].get().text() + " " +
                 std::to_string(of(one)["layer"_v].get() == layer_get_id(kLayer)) + " " +
                 of(one)["seq_id"_v].get().text() + " " + of(one)["seq_element_id"_v].get().text();
    });
    run.at(2, [&](Frame&) {
        element = of(OneShot())["seq_element_id"_v];
        nextFrame = Builtin<"layer_sequence_exists">(kLayer, element).text() + " " +
                    Builtin<"layer_sequence_get_x">(element).text() + " " +
                    Builtin<"layer_sequence_get_y">(element).text() + " " +
                    layer_sequence_is_finished(element).text();
    });
    run.every([&](Frame& f) {
        if (f.number() < 2 || goneAt != 0)
        {
            return;
        }
        if (instance_number(obj_seq_play_onece).toInt() == 0)
        {
            goneAt = f.number();
            elementGoneWithIt = !Builtin<"layer_sequence_exists">(kLayer, element).truthy();
        }
        else if (layer_sequence_is_finished(element).truthy())
        {
            finishedWhileThere = true;
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(atCall, "1 1 500 400 1 0 -4");
    EXPECT_EQ(nextFrame, "1 500 400 0");
    // The one-second sequence starts in frame 2 and plays its 60 frames through frame 61.
    EXPECT_EQ(goneAt, 61);
    EXPECT_TRUE(elementGoneWithIt);
    EXPECT_FALSE(finishedWhileThere);
}

TEST(OneShotSequence, OneThatNeverStartsOrNeverFinishesStays)
{
    // Created in the End Step of frame 1; how many one-shot instances are left after frame 2 and
    // after frame 100, well after the one-second sequence would have finished.
    enum class Kind
    {
        Direct,   // made without the script: no seq_id, ends at its alarm
        Looping,  // the sequence loops
        Removed,  // its element is removed by other means in frame 5
    };
    struct Case
    {
        const char* name;
        Kind kind;
        int afterFrame2, afterFrame100;
    };
    const Case cases[] = {
        {"made directly", Kind::Direct, 0, 0},
        {"a looping sequence", Kind::Looping, 1, 1},
        {"an element removed by other means", Kind::Removed, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int afterFrame1 = -1, afterFrame2 = -1, afterFrame100 = -1;
        GameRun run;
        run.frames(100);
        run.at(1, [&](Frame&) {
            if (c.kind == Kind::Direct)
            {
                instance_create_layer(10, 10, kLayer, obj_seq_play_onece);
            }
            else
            {
                if (c.kind == Kind::Looping)
                {
                    Builtin<"sequence_loopmode">(Builtin<"sequence_get">(kSequence), 1);
                }
                const Value caller = instance_create_layer(0, 0, "Instances_obj", kCaller);
                CallAs(caller, "sequence_create_onece"_v, 500, 400, kLayer, kSequence);
            }
            afterFrame1 = instance_number(obj_seq_play_onece).toInt();
        });
        run.at(2, [&](Frame&) { afterFrame2 = instance_number(obj_seq_play_onece).toInt(); });
        run.at(5, [&](Frame&) {
            if (c.kind == Kind::Removed)
            {
                layer_sequence_destroy(of(OneShot())["seq_element_id"_v]);
            }
        });
        run.at(100, [&](Frame&) { afterFrame100 = instance_number(obj_seq_play_onece).toInt(); });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(afterFrame1, 1);
        EXPECT_EQ(afterFrame2, c.afterFrame2);
        EXPECT_EQ(afterFrame100, c.afterFrame100);
    }
}

// ---- Achievement flags and progress counters ---------------------------------------------------

const char* const kFlags[] = {
    "achievement_livingInHell", "achievement_carrotRabbitSlayer", "achievement_rabbitLover",
    "achievement_rabbitSlayer", "achievement_catLover",           "achievement_schrodinger",
    "achievement_meetParty",    "achievement_gameClear",          "achievement_hardModeClear",
    "achievement_invincible",
};
const char* const kCounters[] = {
    "playerDeathCount", "rabbitKillCount", "catKillCount", "catInBox", "meetNumb",
};

// Each flag and counter as name=value, with the kinds of the values.
std::string Progress()
{
    std::string text;
    for (const char* name : kFlags)
    {
        const Value v = variable_global_get(name);
        text += std::string(name) + "=" + typeof(v).text() + ":" + v.text() + " ";
    }
    for (const char* name : kCounters)
    {
        const Value v = variable_global_get(name);
        text += std::string(name) + "=" + v.text() + " ";
    }
    return text;
}

std::string Fresh()
{
    std::string text;
    for (const char* name : kFlags)
    {
        text += std::string(name) + "=bool:0 ";
    }
    for (const char* name : kCounters)
    {
        text += std::string(name) + "=0 ";
    }
    return text;
}

void Advance()
{
    for (const char* name : kFlags)
    {
        variable_global_set(name, true);
    }
    for (const char* name : kCounters)
    {
        variable_global_set(name, variable_global_get(name) + Value(2));
    }
}

TEST(Achievements, CountersCanBeRaisedFromTheStartOfTheGameWithoutAManager)
{
    std::vector<std::string> seen;
    GameRun run;
    run.at(
        1,
        [&](Frame&) {
            seen.push_back(Progress());
            // What the player, the rabbits and the cats do when they count.
            global["playerDeathCount"_v] += 1;
            global["rabbitKillCount"_v] += 1;
            global["rabbitKillCount"_v] += 1;
            global["catKillCount"_v] += 1;
            global["catInBox"_v] += 1;
            global["achievement_carrotRabbitSlayer"_v] = true;
            seen.push_back(global["playerDeathCount"_v].get().text() + " " +
                           global["rabbitKillCount"_v].get().text() + " " +
                           global["catKillCount"_v].get().text() + " " +
                           global["catInBox"_v].get().text());
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{Fresh(), "1 2 1 1"}));
}

TEST(Achievements, EveryManagerCreateStartsThemAfresh)
{
    std::vector<std::string> seen;
    GameRun run;
    run.place(obj_achievement_manager);
    run.at(
        1,
        [&](Frame&) {
            seen.push_back(Progress());
            Advance();
            Advance();
            seen.push_back(global["rabbitKillCount"_v].get().text() + " " +
                           global["achievement_invincible"_v].get().text());
            // A second manager's Create.
            instance_create_layer(0, 0, "Instances_obj", obj_achievement_manager);
            seen.push_back(Progress());
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{Fresh(), "4 1", Fresh()}));
}

}  // namespace sequence_achievement_test
