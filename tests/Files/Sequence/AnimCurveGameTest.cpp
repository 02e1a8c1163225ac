// An animation curve of the data file evaluated by a game through the runner's own start-up:
// the values past its samples, and what an evaluation that rebuilds the samples tells the caches
// that watch the curve.
#include "../Code/ValueTestSupport.h"
#include "../Sprite/SpriteGame.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Sequence/AnimCurve.h"
#include "Support/BuiltinCall.h"
#include "wadgen/ChunkSeqn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace anim_curve_game_test
{

using namespace runner;
using runner::test::CallBuiltin;
using runner::test::Real;

namespace
{

struct CurveRun
{
    std::vector<std::pair<float, double>> values;  // position, value
    bool changedByEvaluation = true;
    double afterPointChange = -999;
} g_curve;

RValue CallValue(const char* name, std::vector<RValue> args)
{
    std::string error;
    RValue result = CallBuiltin(name, args, &error);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    EXPECT_EQ(error, "") << name;
    return result;
}

double Evaluate(const RValue& channel, float position)
{
    RValue result = CallValue("animcurve_channel_evaluate", {channel, Real(position)});
    return GetValueKind(&result) == kKindReal ? result.real : -999;
}

void CurveStep(VKObjectBase*, VKObjectBase*)
{
    CAnimCurve* curve = AnimCurveManager::GetCurve(0);
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->channels.size(), 1u);
    // A cache that has seen the curve as it was read holds the curve's stamp, refreshed from
    // its channels and points.
    curve->ChangedSince(curve->changeStamp);
    const int32_t seen = curve->changeStamp;
    const RValue channel = CallValue("animcurve_get_channel", {Real(0), Real(0)});
    for (const float position : {0.25f, 0.5f, 0.75f, 1.0f, -2.0f})
    {
        g_curve.values.emplace_back(position, Evaluate(channel, position));
    }
    g_curve.changedByEvaluation = curve->ChangedSince(seen);
    // A point changed right after the evaluation that built the samples is seen by the next.
    CCurvePoint* last = curve->channels[0]->points[1];
    RValue thirty{};
    thirty.real = 30;
    thirty.kind = kKindReal;
    AssignToSlot(last->prototype->FindPropertyByName("value"), &thirty, last, kNoArrayIndex);
    g_curve.afterPointChange = Evaluate(channel, 0.25f);
    g_pendingRoom = -100;
}

NameIdSlot g_slots[1] = {{"kfl_curve_Step", 100000}};

}  // namespace

TEST(AnimCurveGame, ACurveRunsOnPastItsSamplesAndRebuildingThemIsNoChange)
{
    g_curve = CurveRun{};
    spritegame::Game game;
    game.rows = {{"kfl_curve_Step", AsGameFunction(&CurveStep), &g_slots[0]}};
    wadgen::ObjectType watcher;
    watcher.name = "obj_watcher";
    watcher.events = {{kEventStep, 0, 0}};
    game.objects = {watcher};
    game.more = [](wadgen::DataFile& f) {
        // A ramp that ends halfway: (0, 0) to (0.5, 10).
        wadgen::CurveChannelData ramp;
        ramp.name = "x";
        ramp.points = {{0, 0}, {0.5f, 10}};
        wadgen::CurveData curve;
        curve.name = "curve_ramp";
        curve.channels = {ramp};
        wadgen::addCurveChunk(f, {curve});
    };
    game.room.width = 32;
    game.room.height = 32;
    wadgen::RoomInstance placed;
    placed.id = 100000;
    game.room.instances = {placed};

    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    // Past its last sample the ramp runs on along its last piece, up to position 1; positions
    // below 0 are taken as 0.
    const std::vector<std::pair<float, double>> want = {
        {0.25f, 5}, {0.5f, 10}, {0.75f, 15}, {1.0f, 20}, {-2.0f, 0}};
    EXPECT_EQ(g_curve.values, want);
    EXPECT_FALSE(g_curve.changedByEvaluation);
    EXPECT_EQ(g_curve.afterPointChange, 15);
}

}  // namespace anim_curve_game_test
