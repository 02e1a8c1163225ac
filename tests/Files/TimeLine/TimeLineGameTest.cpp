// Timelines in a running game: a wadgen data file with a timeline whose moments run code
// entries, started as `runner -game FILE` headless; the object's instance runs the timeline
// from its Create event and the frame step runs each moment in the step it is reached.
#include "Files/Code/GameFunctionTable.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"
#include "wadgen/ChunkTmln.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace time_line_game_test
{

using namespace runner;

namespace
{

std::vector<std::string> g_trace;
int g_steps = 0;

void Create(VKObjectBase* self, VKObjectBase*)
{
    auto* instance = static_cast<CInstance*>(self);
    instance->SetTimelineIndex(TimeLine_FindByName("tl_blink"));
    instance->instanceFlags |= kInstanceTimelineRunning;
}

void Step(VKObjectBase*, VKObjectBase*)
{
    if (++g_steps == 6)
    {
        g_pendingRoom = -100;
    }
}

void Moment(const char* what)
{
    g_trace.push_back(std::string(what) + " step " + std::to_string(g_steps) + " event " +
                      std::to_string(CurrentEvent().type) + ":" +
                      std::to_string(CurrentEvent().number));
}

void On(VKObjectBase*, VKObjectBase*)
{
    Moment("on");
}

void Off(VKObjectBase*, VKObjectBase*)
{
    Moment("off");
}

NameIdSlot g_rowSlots[4] = {{"kfl_tl_Create", 100000},
                            {"kfl_tl_Step", 100001},
                            {"kfl_tl_On", 100002},
                            {"kfl_tl_Off", 100003}};
GameFunctionRow g_rows[4] = {
    {"kfl_tl_Create", AsGameFunction(&Create), &g_rowSlots[0]},
    {"kfl_tl_Step", AsGameFunction(&Step), &g_rowSlots[1]},
    {"kfl_tl_On", AsGameFunction(&On), &g_rowSlots[2]},
    {"kfl_tl_Off", AsGameFunction(&Off), &g_rowSlots[3]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 4;
    table.rows = g_rows;
}

}  // namespace

TEST(TimeLineGame, MomentsFromTheDataFileRunInTheFrameStep)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_trace.clear();
    g_steps = 0;

    const wadgen::Bytes bytes = runtest::OneObjectGame(
        "timelines", g_rows, {{kEventCreate, 0, 0}, {kEventStep, 0, 1}}, [](wadgen::DataFile& f) {
            wadgen::addTimelineChunk(
                f, {std::nullopt, wadgen::TimelineData{"tl_blink", {{1, 2}, {3, 3}}}});
        });
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    const int code = runtest::RunGameFile(bytes, "timelines.win", &FillTable, &printed);

    EXPECT_EQ(code, 0) << printed;
    // The timeline stage runs before the Step event: position 0 reaches step 1 in the second
    // frame (one Step event done) and step 3 in the fourth.
    EXPECT_EQ(g_trace,
              (std::vector<std::string>{"on step 1 event 100000:1", "off step 3 event 100000:3"}));
    EXPECT_EQ(TimeLine_Count(), 0) << "freed at shutdown";

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_eventPassHooks = EventPassHooks{};
    g_pendingRoom = -1;
}

}  // namespace time_line_game_test
