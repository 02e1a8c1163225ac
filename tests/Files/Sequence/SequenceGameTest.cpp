// Sequences in a running game: a wadgen data file with curves and sequences, started as
// `runner -game FILE` headless; the object's Create event sees what the start-up loaded and
// prepared, and the shutdown empties the tables.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Sequence/SequenceChunk.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"
#include "wadgen/ChunkSeqn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sequence_game_test
{

using namespace runner;
using wadgen::SeqField;

namespace
{

// What the game saw in its Create event.
std::vector<std::string> g_saw;
int g_steps = 0;

// Kinds are compared after masking with kKindMask, so bits outside the mask do not affect the
// answer. An object kind with a null pointer matches neither case and reads "other". A real loses
// its fraction, so a stored -1 gives "-1".
std::string Describe(const RValue* value)
{
    if (value == nullptr)
    {
        return "none";
    }
    if ((value->kind & kKindMask) == kKindObject && value->obj != nullptr)
    {
        return value->obj->IsMethod() ? "method" : "object";
    }
    if ((value->kind & kKindMask) == kKindReal)
    {
        return std::to_string(static_cast<int>(value->real));
    }
    return "other";
}

// Lines are pushed in a fixed order, and the test compares the whole list, so a new line here
// needs a matching one in the expected list.
void Create(VKObjectBase*, VKObjectBase*)
{
    g_saw.push_back("sequences " + std::to_string(SequenceManager::Count()));
    g_saw.push_back("curve fade " + std::to_string(AnimCurveManager::FindByName("fade")));
    // A failed lookup leaves just the two lines above in g_saw. The test then fails on a short
    // list instead of crashing on a null sequence.
    CSequence* s = SequenceManager::GetSequence(Sequence_FindIndexByName("seq_walk"));
    if (s == nullptr)
    {
        return;
    }
    // The data lists legs before shade but the test expects shade here: loading puts each track at
    // the front of the list.
    g_saw.push_back("first track " + s->tracks.first->name);
    g_saw.push_back("event_step " + Describe(s->FindPropertyByName("event_step")));
    g_saw.push_back("event_create " + Describe(s->FindPropertyByName("event_create")));
    for (auto* keyframe : s->momentKeyframes->keyframes)
    {
        g_saw.push_back("moment " + Describe(keyframe->FirstKey()->FindPropertyByName("event")));
    }
}

void Step(VKObjectBase*, VKObjectBase*)
{
    // The == test means g_pendingRoom is written once, on the second step, so the game gets past
    // its Create event and through one full step before the write.
    if (++g_steps == 2)
    {
        g_pendingRoom = -100;
    }
}

// g_rows keeps pointers to these slots, so they need static storage that outlives the run. The
// names must match the ones in g_rows.
NameIdSlot g_rowSlots[2] = {{"kfl_seq_Create", 100000}, {"kfl_seq_Step", 100001}};
GameFunctionRow g_rows[2] = {
    {"kfl_seq_Create", AsGameFunction(&Create), &g_rowSlots[0]},
    {"kfl_seq_Step", AsGameFunction(&Step), &g_rowSlots[1]},
};

// codeCount has to equal the length of g_rows; adding a row means changing both.
void FillTable(GameFunctionTable& table)
{
    table.codeCount = 2;
    table.rows = g_rows;
}

wadgen::Bytes SequenceGame()
{
    // The last number of an event entry is the position of its handler in g_rows: 0 is Create and
    // 1 is Step.
    return runtest::OneObjectGame(
        "sequences", g_rows, {{kEventCreate, 0, 0}, {kEventStep, 0, 1}}, [](wadgen::DataFile& f) {
            wadgen::CurveData fade;
            fade.name = "fade";
            fade.channels = {{std::string("x"), 0, 16, {{0, 0}, {1, 1}}}};
            wadgen::addCurveChunk(f, {fade});
            wadgen::SequenceData s;
            s.name = "seq_walk";
            wadgen::SeqTrackData legs;
            legs.kind = "GraphicTrack";
            legs.name = "legs";
            legs.keyframes = {{0, 10, false, false, {{0, {SeqField::Int(0)}}}}};
            wadgen::SeqTrackData shade;
            shade.kind = "RealTrack";
            shade.name = "shade";
            shade.keyframes = {{0,
                                10,
                                false,
                                false,
                                {{0, {SeqField::Float(1), SeqField::Int(0), SeqField::Int(0)}}}}};
            s.tracks = {legs, shade};
            // The first number selects the event property: 3 ends up in event_step and 0 in
            // event_create. The name ds_list_create resolves to a method, while no_such_fn
            // resolves to nothing and leaves -1.
            s.functions = {{3, std::string("ds_list_create")}, {0, std::string("no_such_fn")}};
            // Two moments at frames 5 and 6, one with a known function name and one without, so
            // both outcomes of the name lookup appear, in frame order.
            s.moments = {
                {5, 0, false, false, {{0, {SeqField::Int(1), SeqField::Text("ds_map_create")}}}},
                {6, 0, false, false, {{0, {SeqField::Int(1), SeqField::Text("no_such_fn")}}}}};
            wadgen::addSequenceChunk(f, {s});
        });
}

}  // namespace

TEST(SequenceGame, StartUpLoadsAndPreparesSequencesAndShutdownEmptiesTheTables)
{
    // These globals belong to the process, not to one run, so values left by an earlier test would
    // carry over into this game.
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_saw.clear();
    g_steps = 0;

    const wadgen::Bytes bytes = SequenceGame();
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    const int code = runtest::RunGameFile(bytes, "sequences.win", &FillTable, &printed);

    EXPECT_EQ(code, 0) << printed;
    EXPECT_EQ(g_saw, (std::vector<std::string>{"sequences 1", "curve fade 0", "first track shade",
                                               "event_step method", "event_create -1",
                                               "moment method", "moment -1"}));
    // Create saw one sequence during the run, so a zero here shows that shutdown emptied the
    // table, not that it was never filled.
    EXPECT_EQ(SequenceManager::Count(), 0) << "freed at shutdown";
    EXPECT_EQ(AnimCurveManager::Count(), 0);

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_eventPassHooks = EventPassHooks{};
    g_pendingRoom = -1;
}

}  // namespace sequence_game_test
