// The frame tick over the test game, headless: the stages of the step in order, alarms,
// room and game events, room changes at the end of the step, and the pacing of the tick.
#include "Entry/RuntimeBinder.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/VariableNames.h"
#include "Files/Debug/Profiler.h"
#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/IO/IO_Main.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Instance/InstanceSelection.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/DeferredInstances.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/LoaderTestSupport.h"
#include "Files/Script/Script_Main.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/Variable/GameClock.h"
#include "Files/Variable/GameGlobals.h"
#include "Files/Variable/Variable_Instance.h"
#include "FrameTestGame.h"
#include "Platform/Timing.h"
#include "Support/LoadedGameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace frame_tick_test
{

using namespace frametest;
using namespace runner;

namespace
{

std::vector<std::string> g_stages;
std::vector<int64_t> g_waits;
int64_t g_fakeNow = 0;
int64_t g_profilerReadCost = 0;

// Loads the test game afresh for each test and puts hooks of its own in place of the wait and the
// garbage collection, so ticks run without sleeping. A test calls Start, then Tick once per frame,
// and reads what the handlers recorded.
class FrameTickTest : public loadertest::LoadedGameTest
{
protected:
    void SetUp() override
    {
        ResetRecorder();
        g_stages.clear();
        g_waits.clear();
        ResetRunState();
        g_frameTickHooks = FrameTickHooks{};
        g_frameTickHooks.wait = [](int64_t microseconds, bool) { g_waits.push_back(microseconds); };
        g_frameStepHooks = FrameStepHooks{};
        g_frameStepHooks.stageTrace = [](const char* stage) { g_stages.emplace_back(stage); };
        g_frameStepHooks.gcCollect = [](int) {};
        g_frameTiming = FrameTiming{};
        g_gameClock = CGameClock{};
        IO_Clear();
        IO_Update();  // the program's first latch has passed
        // The function table has to be filled before the load that uses it. ResetFrameTiming comes
        // last, so that the time spent loading does not count towards the first frame.
        FillTable(table);
        ASSERT_NO_FATAL_FAILURE(LoadGame(FrameGame()));
        ResetFrameTiming();
    }
    // The hooks are globals that outlive the fixture, so they go back to their defaults for the
    // next test. The profiler clock and the device pacing are not covered here; the tests that
    // change them reset them at their end.
    void TearDown() override
    {
        UnloadGame();
        TimeLine_Free();
        g_frameTickHooks = FrameTickHooks{};
        g_frameStepHooks = FrameStepHooks{};
        g_eventPassHooks = EventPassHooks{};
        g_pendingRoom = -1;
    }

    void Start()
    {
        StartGame(state.header.roomOrder);
        running = true;
        // Starting the game already runs Create, Game Start and Room Start. Those calls are
        // dropped so that a test sees just what its ticks record.
        g_calls.clear();
    }
    int Tick()
    {
        // Advanced before the frame runs, so handlers see 1 in the first tick. The stage list is
        // per tick, while g_calls and g_events pile up until a test takes or clears them.
        ++g_tick;
        g_stages.clear();
        return FrameTick(FrameTickContext{&state, &running, nullptr});
    }
    std::vector<std::string> TakeCalls() { return std::exchange(g_calls, {}); }

    bool running = false;
};

std::vector<std::string> AllStages()
{
    return std::vector<std::string>(kFrameStageNames, kFrameStageNames + kFrameStageCount);
}

}  // namespace

TEST_F(FrameTickTest, AStepRunsItsTwentyFiveStagesInOrder)
{
    Start();
    Tick();
    EXPECT_EQ(g_stages, AllStages());
    // Alarm 0 starts at 3 here, so no alarm shows in the first tick. Both Step handlers run in the
    // one Step stage, obj_c before obj_p.
    const std::vector<std::string> expected = {"beginstep 100001", "step 100001", "pstep 100002",
                                               "endstep 100001"};
    EXPECT_EQ(TakeCalls(), expected);
    EXPECT_TRUE(running);
}

TEST_F(FrameTickTest, AlarmsFireInTheTickTheyCountDownToZero)
{
    struct Case
    {
        int start;
        std::vector<int> ticks;  // ticks in which alarm 0 fires
    };
    // With a start of 3 the alarm goes 3, 2, 1, 0 and fires in tick 3. A start of 0 or -1 does not
    // fire in the five ticks, and the two ticks after tick 3 show that a spent alarm stays quiet.
    const Case cases[] = {{3, {3}}, {1, {1}}, {0, {}}, {-1, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.start);
        ResetRecorder();
        g_alarmStart = c.start;
        Start();
        for (int i = 0; i < 5; ++i)
        {
            Tick();
        }
        EXPECT_EQ(g_alarmTicks, c.ticks);
        CInstance* instance = g_instanceMap.Find(100001);
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->alarms[0], -1) << "spent or never set";
        EXPECT_EQ(instance->alarms[1], -1) << "an alarm at 0 becomes -1 without firing";
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "alarm1 100001"), 0);
        FinishGame();
    }
}

TEST_F(FrameTickTest, GameAndRoomEventsComeInOrderAndTheEndCodeStopsTheGame)
{
    // Calls StartGame directly because Start would throw away the very events checked here.
    StartGame(state.header.roomOrder);
    running = true;
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"create 100001", "gamestart 100001",
                                                     "roomstart 100001", "proomstart 100002"}));
    g_endAtStep = 2;
    Tick();
    EXPECT_TRUE(running);
    Tick();
    EXPECT_FALSE(running) << "-100 clears the running flag";
    EXPECT_EQ(g_stages.back(), "Step") << "the step stops after the stage that ended the game";
    TakeCalls();
    // The tick just clears the flag; the closing Room End and Game End events come from
    // FinishGame.
    FinishGame();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"roomend 100001", "gameend 100001"}));
}

TEST_F(FrameTickTest, ARoomChangeStopsTheStepAndHappensInTheSameTick)
{
    Start();
    Tick();
    TakeCalls();
    CInstance* persistent = g_instanceMap.Find(100002);
    ASSERT_NE(persistent, nullptr);
    // room_a places this instance at x 40. Finding 77 after the change shows that the same
    // instance moved over; obj_p has no Create handler, so a second creation would not show in the
    // calls.
    persistent->x = 77.0f;

    g_gotoAtTick = 2;
    g_gotoRoom = 1;
    Tick();
    // The first eight stage names run up to and including Begin Step, where the request is made.
    const std::vector<std::string> stagesUpToBeginStep(kFrameStageNames, kFrameStageNames + 8);
    EXPECT_EQ(g_stages, stagesUpToBeginStep) << "no later stage runs, nothing is drawn";
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"beginstep 100001", "roomend 100001", "create 100003",
                                        "roomstart 100003", "proomstart 100002"}));
    EXPECT_EQ(g_roomSwitch.currentIndex, 1);
    EXPECT_EQ(g_pendingRoom, -1);
    ASSERT_NE(g_instanceMap.Find(100002), nullptr) << "the persistent instance came along";
    EXPECT_FLOAT_EQ(g_instanceMap.Find(100002)->x, 77.0f);
    EXPECT_EQ(g_instanceMap.Find(100001), nullptr);
    EXPECT_EQ(g_runningRoom->active.count, 2);

    Tick();
    EXPECT_EQ(g_stages, AllStages());
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"beginstep 100003", "step 100003",
                                                     "pstep 100002", "endstep 100003"}));
}

TEST_F(FrameTickTest, ARoomThatDoesNotExistIsRefusedAndTheGameStaysInItsRoom)
{
    Start();
    // The game has rooms 0 and 1, so 2 is the first index past the end, 57 is far past it, and -7
    // is negative without being a special code such as -100.
    for (const int32_t code : {2, 57, -7})
    {
        SCOPED_TRACE(code);
        g_gotoAtTick = g_tick + 1;
        g_gotoRoom = code;
        testing::internal::CaptureStdout();
        Tick();
        const std::string err = testing::internal::GetCapturedStdout();
        EXPECT_NE(err.find("does not exist"), std::string::npos) << err;
        EXPECT_EQ(g_roomSwitch.currentIndex, 0);
        EXPECT_EQ(g_pendingRoom, -1);
        EXPECT_TRUE(running);
    }
    Tick();
    EXPECT_EQ(g_stages, AllStages()) << "the room still steps";
}

TEST_F(FrameTickTest, WithoutARoomNoStepRunsAndTheGameEnds)
{
    Start();
    // Leaves no running room. FrameTick is then called directly, because the Tick helper passes no
    // exit code pointer; exitCode starts at 0, so the 1 must come from the tick.
    FinishGame();
    TakeCalls();
    int exitCode = 0;
    testing::internal::CaptureStdout();
    ++g_tick;
    FrameTick(FrameTickContext{&state, &running, nullptr, &exitCode});
    const std::string err = testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 1) << "a game that cannot run says so in its exit code";
    EXPECT_TRUE(g_stages.empty());
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(running);
    EXPECT_NE(err.find("No room"), std::string::npos) << err;
}

TEST_F(FrameTickTest, RestartEndsTheGameAndStartsItAgainInTheFirstRoom)
{
    Start();
    // -200 asks for a restart. Begin Step of tick 1 makes the request, so no Step is recorded
    // before the old game's closing events and the new game's opening ones, all within one tick.
    g_gotoAtTick = 1;
    g_gotoRoom = -200;
    Tick();
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"beginstep 100001", "roomend 100001", "gameend 100001",
                                        "create 100001", "gamestart 100001", "roomstart 100001",
                                        "proomstart 100002"}));
    EXPECT_EQ(g_roomSwitch.currentIndex, 0);
    EXPECT_TRUE(running);
}

TEST_F(FrameTickTest, KeyboardEventsFollowTheKeysOfTheStep)
{
    Start();
    Tick();
    EXPECT_EQ(g_events, (std::vector<std::string>{"5 0", "9 0"})) << "nothing happened";
    g_events.clear();

    // The key goes down between two ticks. The next tick reports it as held (5) and pressed (9),
    // first for key 65 and then for any key, number 1.
    IO_OnKeyDown(65, false);
    Tick();
    EXPECT_EQ(g_events, (std::vector<std::string>{"5 65", "9 65", "5 1", "9 1"}));
    g_events.clear();
    // No new input: the key still counts as held, but the press is spent, so number 0 of the press
    // event comes back.
    Tick();
    EXPECT_EQ(g_events, (std::vector<std::string>{"5 65", "5 1", "9 0"})) << "held";
    g_events.clear();
    IO_OnKeyUp(65);
    Tick();
    EXPECT_EQ(g_events, (std::vector<std::string>{"10 65", "5 0", "9 0"}));
}

TEST_F(FrameTickTest, TheTickWaitsOutTheFrameAtTheRoomSpeed)
{
    // Without the version-2 flag the pace comes from the room's speed instead of the game clock.
    // The flag is cleared after the fixture has loaded the game, whose header says major version
    // 2.
    g_version2 = false;
    Start();
    g_frameTickHooks.now = [] { return g_fakeNow; };
    g_frameTickHooks.vblankPacing = [] { return false; };
    struct Case
    {
        int32_t speed;
        int64_t elapsed;
        int64_t wait;
        int returned;
    };
    // At speed 50 a frame lasts 1000000 / 50 = 20000 microseconds, and the wait is what is left of
    // it: 20000 - 5000 = 15000. A frame that took 30000 gets 0, not a negative wait.
    const Case cases[] = {
        {50, 0, 20000, 50},
        {50, 5000, 15000, 50},
        {50, 30000, 0, 50},
        {0, 0, 1000000, 1},  // a speed of 0 is raised to 1
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed);
        g_runningRoom->speed = c.speed;
        g_fakeNow = 1000000;
        // Takes the frame's start from the fake clock, so the clock is set before it and the
        // elapsed time added after.
        ResetFrameTiming();
        g_fakeNow += c.elapsed;
        g_waits.clear();
        EXPECT_EQ(Tick(), c.returned);
        ASSERT_EQ(g_waits.size(), 1u);
        EXPECT_EQ(g_waits[0], c.wait);
        EXPECT_EQ(g_runningRoom->speed, c.speed);
    }
}

TEST_F(FrameTickTest, WhileProfilingTheWaitLeavesOutTheProfilersOwnTimeOfTheLastFrame)
{
    g_version2 = false;
    Start();
    g_frameTickHooks.now = [] { return g_fakeNow; };
    g_frameTickHooks.vblankPacing = [] { return false; };
    g_frameTickHooks.profilerBeginFrame = &Profiler::StartFrame;
    g_frameTickHooks.profilerEndFrame = &Profiler::EndFrame;
    g_runningRoom->speed = 50;
    // The profiler's clock: each look costs what g_profilerReadCost says.
    Profiler::SetClock([] {
        // Returns the time first and adds the cost after, so a second read within one push finds
        // 250 microseconds gone.
        const int64_t t = g_fakeNow;
        g_fakeNow += g_profilerReadCost;
        return t;
    });
    struct Case
    {
        bool profiling;
        int64_t wait;
    };
    // 5 ms of a 20 ms frame have passed; 250 us of them were the profiler's bookkeeping.
    const Case cases[] = {{false, 15000}, {true, 15250}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.profiling);
        Profiler::Init(nullptr, 0, "");
        Profiler::Enable(c.profiling);
        g_fakeNow = 1000000;
        ResetFrameTiming();
        // The last frame: one push whose bookkeeping took 250 us.
        Profiler::StartFrame();
        g_profilerReadCost = 250;
        if (Profiler::Active())
        {
            Profiler::Push(kProfilerSection, kSectionHandleStep);
        }
        // The pop is free, which leaves 250 as the whole bookkeeping time of that frame: 20000 -
        // 5000 + 250 = 15250 when profiling.
        g_profilerReadCost = 0;
        if (Profiler::Active())
        {
            Profiler::Pop();
        }
        Profiler::EndFrame();
        // Sets the clock outright instead of adding to it. This drops the 250 that the push added,
        // so both cases see 5000 elapsed and differ just by what the profiler reports.
        g_fakeNow = 1000000 + 5000;
        g_waits.clear();
        Tick();
        ASSERT_EQ(g_waits.size(), 1u);
        EXPECT_EQ(g_waits[0], c.wait);
        Profiler::Free();
    }
    Profiler::SetClock(nullptr);
}

TEST_F(FrameTickTest, TheTimerPacesASixtySpeedRoomToSixtyFramesASecondOnTheRealClock)
{
    // The real clock and the real wait, with no vertical blank to pace by. The mean interval over
    // a second of frames, counted from the moment the frame timing starts, is what the player
    // sees; a tick that measured its next wait from the time before its own wait would alternate
    // long and short frames and run about twice as fast.
    g_frameTickHooks.now = nullptr;
    // With both hooks null the tick uses the real clock and sleeps for real, so this test takes
    // about a second for each attempt.
    g_frameTickHooks.wait = nullptr;
    g_frameTickHooks.vblankPacing = [] { return false; };
    struct Case
    {
        const char* name;
        bool version2;
    };
    const Case cases[] = {{"room speed 60", false}, {"game clock at 60", true}};
    constexpr int kFrames = 60;
    constexpr double kPeriod = 1000000.0 / 60.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_version2 = c.version2;
        // No frame comes before its time, but a machine busy with other work can stall one by
        // more than the few periods the pacing makes up for. Such stalls are rare and random
        // while a pacing fault shows in every run, so the best of three runs is what is judged.
        double best = 0.0;
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            Start();
            g_runningRoom->speed = 60;
            // 0.0 means no fixed rate, which leaves the room's 60 as the pace of the first case;
            // the version-2 case gets its 60 from the clock.
            g_gameClock.SetFPS(c.version2 ? 60.0 : 0.0, FrameTick_Now());
            const int64_t start = GetTimeMicroseconds();
            ResetFrameTiming();
            for (int i = 0; i < kFrames; ++i)
            {
                ASSERT_EQ(Tick(), 60);
            }
            const double mean = static_cast<double>(GetTimeMicroseconds() - start) / kFrames;
            if (attempt == 0 || std::abs(mean - kPeriod) < std::abs(best - kPeriod))
            {
                best = mean;
            }
            // Within 2 percent, about 333 microseconds of 16667, is good enough to stop early.
            if (std::abs(best - kPeriod) <= kPeriod * 0.02)
            {
                break;
            }
        }
        EXPECT_NEAR(best, kPeriod, kPeriod * 0.02) << "mean frame interval in microseconds";
    }
}

TEST_F(FrameTickTest, AFrameRateThatDividesTheRefreshRateIsPacedByTheVerticalBlank)
{
    g_version2 = false;
    Start();
    g_frameTickHooks.now = [] { return g_fakeNow; };
    g_frameTickHooks.vblankPacing = [] { return true; };
    g_frameTickHooks.timingOverride = [] { return false; };
    g_runningRoom->speed = 60;
    struct Case
    {
        float refresh;
        int interval;
        int64_t wait;
    };
    const int vsync = GR_D3D_GetVsync() ? 1 : 0;
    // 120 / 60 is 2 and 60 / 60 is 1, so the vertical blank does the pacing and the wait is 0. 75
    // is no multiple of 60: the swap interval falls back to the vsync setting and the timer waits
    // 1000000 / 60 = 16666.
    const Case cases[] = {{120.0f, 2, 0}, {60.0f, 1, 0}, {75.0f, vsync, 16666}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.refresh);
        GR_D3D_SetRefreshRate(c.refresh);
        g_fakeNow = 5000000;
        ResetFrameTiming();
        g_waits.clear();
        Tick();
        EXPECT_EQ(g_frameTiming.swapInterval, c.interval);
        EXPECT_EQ(GR_D3D_GetVBlankIntervalCount(), c.interval);
        ASSERT_EQ(g_waits.size(), 1u);
        EXPECT_EQ(g_waits[0], c.wait);
    }
    GR_D3D_ResetPacing();
}

TEST_F(FrameTickTest, TheFrameRateAndDeltaTimeArePublished)
{
    g_version2 = false;
    Start();
    g_frameTickHooks.now = [] { return g_fakeNow; };
    g_fakeNow = 10000000;
    ResetFrameTiming();
    // Forty steps of 25000 make exactly one second. The clock moves before each tick, so the
    // fortieth is the first to see the second complete, with 39 ticks counted before it.
    for (int i = 0; i < 40; ++i)
    {
        g_fakeNow += 25000;  // 40 ticks a second
        Tick();
    }
    EXPECT_EQ(g_gameGlobals.deltaTime, 25000);
    EXPECT_EQ(g_gameGlobals.fps, 39) << "the ticks counted in the last whole second";
}

TEST_F(FrameTickTest, TimelinesRunTheirMomentsAndLoop)
{
    // One timeline of the timeline table with moments at steps 0 and 5, each running the code
    // entry that records the event it runs as (the timeline's event type and the step; the
    // same entry handles keyboard events, which are left out).
    Start();
    TimeLine_Init();
    const int32_t timeline = TimeLine_Add();
    TimeLine_Get(timeline)->AddLoadedMoment(0, 11);
    TimeLine_Get(timeline)->AddLoadedMoment(5, 11);
    ASSERT_TRUE(TimeLine_Prepare());
    CInstance* instance = g_instanceMap.Find(100001);
    ASSERT_NE(instance, nullptr);
    instance->SetTimelineIndex(timeline);
    instance->instanceFlags |= kInstanceTimelineRunning | kInstanceTimelineLoop;
    std::vector<std::string> moments;
    auto tick = [&] {
        g_events.clear();
        Tick();
        for (const std::string& event : g_events)
        {
            if (event.rfind(std::to_string(kTimelineEventType) + " ", 0) == 0)
            {
                moments.push_back(std::to_string(g_tick) + ":" + event);
            }
        }
    };
    for (int i = 0; i < 7; ++i)
    {
        tick();
    }
    // Tick n starts at position n - 1, so moment 5 comes in tick 6. It is the last moment, and
    // with looping on, tick 7 is back at moment 0.
    EXPECT_EQ(moments, (std::vector<std::string>{"1:100000 0", "6:100000 5", "7:100000 0"}));

    // Backwards from 5: moment 5 first, then moment 0 when the position reaches 0.
    moments.clear();
    // The loop flag goes, so passing 0 does not wrap round. At speed -1 from 5, tick 6 starts at
    // position 0.
    instance->instanceFlags &= ~kInstanceTimelineLoop;
    instance->SetTimelinePosition(5.0f);
    instance->SetTimelineSpeed(-1.0f);
    g_tick = 0;
    for (int i = 0; i < 6; ++i)
    {
        tick();
    }
    EXPECT_EQ(moments, (std::vector<std::string>{"1:100000 5", "6:100000 0"}));
}

TEST_F(FrameTickTest, DepthChangesReSortTheActiveListBehindEqualDepths)
{
    g_version2 = false;
    Start();
    RoomInstanceList& active = g_runningRoom->active;
    CInstance* a = g_instanceMap.Find(100001);
    CInstance* p = g_instanceMap.Find(100002);
    ASSERT_EQ(active.first, a);
    CInstance* extra = g_runningRoom->CreateInstance(0, 0, 0, 1);
    ASSERT_NE(extra, nullptr);
    a->depth = 5.0f;
    // The depth fields are written directly, so the test also queues each instance for re-sorting
    // itself. The queue is worked off and emptied by ProcessDeferredInstances.
    g_depthChangeList.Add(a);
    p->depth = 0.0f;
    g_depthChangeList.Add(p);
    ProcessDeferredInstances();
    std::vector<CInstance*> order;
    for (CInstance* i = active.first; i != nullptr; i = i->activeNext)
    {
        order.push_back(i);
    }
    // The list runs from low depth to high: a, now at 5, moves from the front to the end, and p
    // lines up behind extra.
    EXPECT_EQ(order, (std::vector<CInstance*>{extra, p, a}))
        << "the re-sorted instance goes behind the other of equal depth";
    EXPECT_EQ(active.count, 3);
    EXPECT_EQ(g_depthChangeList.Count(), 0);
}

TEST_F(FrameTickTest, DeactivatedInstancesLeaveTheActiveListAtTheFlushAndComeBack)
{
    Start();
    CInstance* a = g_instanceMap.Find(100001);
    a->Deactivate();
    ProcessDeferredInstances();
    EXPECT_EQ(g_runningRoom->active.count, 1);
    EXPECT_EQ(g_runningRoom->deactivated.first, a);
    Tick();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "step 100001"), 0);
    a->Activate();
    ProcessDeferredInstances();
    EXPECT_EQ(g_runningRoom->active.count, 2);
    EXPECT_EQ(g_runningRoom->deactivated.count, 0);
    Tick();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "step 100001"), 1);
}

namespace
{

// The events of one type that the recorder saw, in order.
std::vector<std::string> EventsOfType(int type)
{
    std::vector<std::string> out;
    // The space ends the number: type 1 must not match "10 65".
    const std::string prefix = std::to_string(type) + " ";
    for (const std::string& e : g_events)
    {
        // Lines that the tests' sequence hooks write start with "seq " and count as well, so their
        // order relative to the instance events stays visible.
        if (e.rfind(prefix, 0) == 0 || e.rfind("seq " + prefix, 0) == 0)
        {
            out.push_back(e);
        }
    }
    return out;
}

}  // namespace

TEST_F(FrameTickTest, AClickOnAnInstanceRunsItsMouseEventsAndTheGlobalOnes)
{
    Start();
    // Replaces the hit test: obj_c is hit at exactly (10, 20) and nowhere else, and obj_p not at
    // all. Events 4 and 0 need the hit; 12, 53 and 50 come without it, as the last click shows.
    g_eventPassHooks.collisionPoint = [](CInstance* instance, float x, float y) {
        return instance->id == 100001 && x == 10.0f && y == 20.0f;
    };
    IO_OnMouseMove(10, 20);
    IO_OnMouseButtonDown(kMouseButtonLeft, 10, 20);
    Tick();
    EXPECT_EQ(EventsOfType(kEventMouse),
              (std::vector<std::string>{"6 4", "6 12", "6 53", "6 0", "6 50"}))
        << "pressed before held in a version-2 game";
    g_events.clear();
    IO_OnMouseButtonUp(kMouseButtonLeft, 10, 20);
    Tick();
    EXPECT_EQ(EventsOfType(kEventMouse), (std::vector<std::string>{"6 7", "6 13", "6 56"}));
    g_events.clear();
    IO_OnMouseMove(300, 300);  // not on the instance
    IO_OnMouseButtonDown(kMouseButtonLeft, 300, 300);
    Tick();
    EXPECT_EQ(EventsOfType(kEventMouse), (std::vector<std::string>{"6 12", "6 53", "6 50"}));
    g_eventPassHooks = EventPassHooks{};
}

TEST_F(FrameTickTest, AStraddlingBoxIntersectsTheBoundaryAndLeavingTheRoomIsSentOnce)
{
    Start();
    g_eventPassHooks.spriteExists = [](int32_t sprite) { return sprite == 0; };
    CInstance* instance = g_instanceMap.Find(100001);
    instance->spriteIndex = 0;
    // Marks the box as up to date, so the values written below are used as they are and not
    // computed anew from the sprite.
    instance->instanceFlags &= ~kInstanceBoxDirty;
    instance->bboxLeft = -5.0f;
    instance->bboxRight = 5.0f;
    instance->bboxTop = 10.0f;
    instance->bboxBottom = 20.0f;
    for (int i = 0; i < 3; ++i)
    {
        Tick();
    }
    EXPECT_EQ(EventsOfType(kEventOther), (std::vector<std::string>{"7 1", "7 1", "7 1"}));
    g_events.clear();
    // From -20 to -10 the box lies wholly left of the room's edge at 0. The first tick there sends
    // Outside Room; the next two find it still outside and do not repeat it.
    instance->bboxLeft = -20.0f;
    instance->bboxRight = -10.0f;
    for (int i = 0; i < 3; ++i)
    {
        Tick();
    }
    EXPECT_EQ(EventsOfType(kEventOther), (std::vector<std::string>{"7 0", "7 1", "7 1", "7 1"}))
        << "Outside Room once per exit, Intersect Boundary every step";
    g_eventPassHooks = EventPassHooks{};
}

TEST_F(FrameTickTest, FinishedAsynchronousWorkIsDeliveredSequencesFirstAndSixtyFiveNever)
{
    Start();
    static int cleanups = 0;
    // Static, so that the lambda without captures can reach it; set to 0 again because the
    // initialiser runs just once per process.
    cleanups = 0;
    g_eventPassHooks.sequenceRoomEvent = [](int32_t type, int32_t number) {
        g_events.push_back("seq " + std::to_string(type) + " " + std::to_string(number));
    };
    // Two finished requests, and one the dispatch does not serve: it stays on the list.
    auto* waiting = new HTTP_REQ_CONTEXT(nullptr, 0, nullptr, nullptr, nullptr, false);
    waiting->m_State = kRequestDone;
    waiting->m_Active = false;
    for (const int32_t number : {65, 62})
    {
        auto* request = new HTTP_REQ_CONTEXT(
            nullptr, 0,
            [](HTTP_REQ_CONTEXT*, void* user, int32_t*) {
                // The callback returns the event number to deliver, carried here in the user
                // pointer.
                return static_cast<int32_t>(reinterpret_cast<intptr_t>(user));
            },
            [](HTTP_REQ_CONTEXT*) { ++cleanups; }, reinterpret_cast<void*>(intptr_t(number)),
            false);
        request->m_State = kRequestDone;
    }

    Tick();
    EXPECT_EQ(EventsOfType(kEventOther), (std::vector<std::string>{"seq 7 62", "7 62"}));
    EXPECT_EQ(cleanups, 2);
    ASSERT_EQ(g_pHttpHead, waiting);
    EXPECT_EQ(waiting->m_pNext, nullptr);
    // Still on the list and owned by the test, so it is unlinked before the delete; the list would
    // otherwise keep a dangling pointer.
    Async_RemoveRequest(waiting);
    delete waiting;
    g_eventPassHooks = EventPassHooks{};
}

TEST_F(FrameTickTest, PostedEventsArriveInPostingOrderEachWithItsOwnMapThenTheMapsAreGone)
{
    Start();
    static std::vector<int32_t> loads;
    static std::vector<int32_t> numbers;
    static int32_t late = -1;
    loads.clear();
    numbers.clear();
    late = -1;
    // The sequence hook runs inside each asynchronous event, before the instances.
    g_eventPassHooks.sequenceRoomEvent = [](int32_t, int32_t number) {
        // Read while the event runs: the id is set to that event's own map, and is -1 once the
        // pass is over.
        loads.push_back(g_asyncLoadMapId);
        numbers.push_back(number);
        // Posts from 62 alone, so the hook does not post without end when 64 arrives.
        if (number == 62)
        {
            // Posted during an event: appended, and still delivered in this pass.
            const DSMapPair pair[] = {{"late", 1.0, nullptr}};
            late = DS_MapCreateFromPairs(pair);
            Async_PostEvent(late, 64);
        }
    };
    const DSMapPair a[] = {{"a", 1.0, nullptr}};
    const DSMapPair b[] = {{"b", 2.0, nullptr}};
    const int32_t first = DS_MapCreateFromPairs(a);
    const int32_t second = DS_MapCreateFromPairs(b);
    const int32_t buffer = Buffer_Create(4, kBufferGrow, 1);
    Async_PostEvent(first, 62);
    Async_PostBufferEvent(second, buffer, 63);
    EXPECT_TRUE(EventsOfType(kEventOther).empty()) << "nothing before the asynchronous stage";

    Tick();
    EXPECT_EQ(numbers, (std::vector<int32_t>{62, 63, 64}));
    EXPECT_EQ(EventsOfType(kEventOther), (std::vector<std::string>{"7 62"}))
        << "obj_c has a handler for 62 only";
    EXPECT_EQ(loads, (std::vector<int32_t>{first, second, late}));
    for (const int32_t map : {first, second, late})
    {
        EXPECT_EQ(DS_MapGet(map), nullptr) << map;
    }
    EXPECT_EQ(Buffer_Get(buffer), nullptr) << "a posted buffer is freed after its event";
    EXPECT_EQ(g_pHttpHead, nullptr);
    EXPECT_EQ(g_asyncLoadMapId, -1);
    g_eventPassHooks = EventPassHooks{};
}

TEST_F(FrameTickTest, TheImageIndexWrapsAroundTheFramesWithAnimationEnd)
{
    Start();
    // Describes sprite 0 as four frames at speed 2 per game frame; for other sprites there is no
    // answer, and the image speed is then added as it stands.
    g_frameStepHooks.spriteAnimation = [](int32_t sprite, SpriteAnimation* out) {
        if (sprite != 0)
        {
            return false;
        }
        out->frameCount = 4;
        out->speed = 2.0f;
        out->speedPerGameFrame = true;
        return true;
    };
    struct Case
    {
        bool version2;
        int32_t sprite;
        float index;
        float speed;
        float after;
        bool animationEnd;
    };
    // The index moves by image speed times sprite speed: 0.5 - 2 = -1.5, plus 4 frames gives 2.5.
    // In the legacy case 3.5 + 1 = 4.5, minus 4 gives 0.5.
    const Case cases[] = {
        {true, 0, 0.5f, -1.0f, 2.5f, true},  // -1 x sprite speed 2, wrapped up
        {true, 0, 3.0f, 0.5f, 0.0f, true},   // reaches the frame count exactly
        {true, 0, 1.0f, 0.5f, 2.0f, false},
        {false, 0, 3.5f, 1.0f, 0.5f, true},    // legacy: the image speed alone
        {true, -1, 9.0f, 1.0f, 10.0f, false},  // no sprite, no frames to wrap around
    };
    CInstance* instance = g_instanceMap.Find(100001);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.version2 << " " << c.index << " " << c.speed);
        g_version2 = c.version2;
        instance->spriteIndex = c.sprite;
        instance->imageIndex = c.index;
        instance->imageSpeed = c.speed;
        g_events.clear();
        Tick();
        EXPECT_FLOAT_EQ(instance->imageIndex, c.after);
        // Compares two truth values: with animationEnd true the events must be exactly one "7 7".
        EXPECT_EQ(EventsOfType(kEventOther) == std::vector<std::string>{"7 7"}, c.animationEnd);
    }
}

TEST_F(FrameTickTest, AVersionTwoGamePacesToItsClockAndNeverWaitsWithoutAFixedRate)
{
    Start();
    g_frameTickHooks.now = [] { return g_fakeNow; };
    g_frameTickHooks.vblankPacing = [] { return false; };
    struct Case
    {
        double fixed;
        int64_t wait;
        int returned;
    };
    // Without a fixed rate the tick measures the clock from 0 to now, one frame in three
    // seconds: 0 frames a second once truncated.
    const Case cases[] = {{50.0, 20000, 50}, {0.0, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fixed);
        g_fakeNow = 3000000;
        g_gameClock.SetFPS(c.fixed, FrameTick_Now());
        ResetFrameTiming();
        g_waits.clear();
        EXPECT_EQ(Tick(), c.returned);
        ASSERT_EQ(g_waits.size(), 1u);
        EXPECT_EQ(g_waits[0], c.wait);
    }
}

}  // namespace frame_tick_test
