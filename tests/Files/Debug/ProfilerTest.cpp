// The profiler with a fake clock: the entry tree, the text report's exact layout, the samples
// and the debugger's record; and a started game writing its report at exit.
#include "Files/Debug/Profiler.h"

#include "Entry/RunnerMain.h"
#include "Entry/TempFolder.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFormat.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/RValue.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/GameData.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sprite/SpriteGame.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace profiler_test
{

using namespace runner;

namespace
{

// The data file the reports name.
constexpr const char* kGamePath = "/games/x/data.win";

int64_t g_now = 0;
// What each look at the clock costs (0: a still clock).
int64_t g_readCost = 0;
int64_t FakeClock()
{
    const int64_t t = g_now;
    g_now += g_readCost;
    return t;
}

void NoBuiltin(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{}

std::string Pad(const std::string& text, size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProfilerClock : public testing::Test
{
protected:
    void SetUp() override
    {
        g_now = 0;
        g_readCost = 0;
        Profiler::SetClock(FakeClock);
        savedVersion2_ = g_version2;
        g_version2 = false;
        FreeBuiltinFunctions();
        RegisterBuiltinFunction("draw_sprite", NoBuiltin, 4, 0);
    }
    void TearDown() override
    {
        Profiler::Free();
        Profiler::SetClock(nullptr);
        g_readCost = 0;
        FreeBuiltinFunctions();
        g_version2 = savedVersion2_;
    }

    // Two frames: the first steps, with HandleStep > draw_sprite, draw_sprite again straight
    // under the step and an unknown built-in; the second is empty.
    static void RunTwoFrames()
    {
        g_now = 1000;
        Profiler::StartFrame();
        Profiler::BeginStep();
        Profiler::Push(kProfilerSection, kSectionHandleStep);
        g_now = 3000;
        Profiler::Push(kProfilerBuiltin, 0);
        g_now = 3500;
        Profiler::Pop();
        Profiler::Pop();
        Profiler::Push(kProfilerBuiltin, 0);
        g_now = 4000;
        Profiler::Pop();
        Profiler::Push(kProfilerBuiltin, 5);
        g_now = 4100;
        Profiler::Pop();
        g_now = 5000;
        Profiler::EndStep();
        Profiler::EndFrame();
        g_now = 11000;
        Profiler::StartFrame();
        g_now = 13000;
        Profiler::EndFrame();
    }

    entrytest::TempFolder folder_;
    bool savedVersion2_ = false;
};

std::vector<uint8_t> BufferBytes(const IBuffer& buffer)
{
    return std::vector<uint8_t>(buffer.Data(), buffer.Data() + buffer.Position());
}

uint32_t Word(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t w = 0;
    std::memcpy(&w, bytes.data() + at, 4);
    return w;
}

float Float(const std::vector<uint8_t>& bytes, size_t at)
{
    float f = 0;
    std::memcpy(&f, bytes.data() + at, 4);
    return f;
}

}  // namespace

TEST_F(ProfilerClock, ReportMergesKeysAndPrintsItsExactLayout)
{
    const std::filesystem::path file = folder_.path() / "profile.txt";
    Profiler::Init(file.c_str(), 0, kGamePath);
    RunTwoFrames();
    // With an interval of 0 nothing is written before the exit.
    EXPECT_FALSE(std::filesystem::exists(file));
    Profiler::DumpAtExit();

    const std::string header =
        Pad("CALL", 50) + " " + Pad("MS/FRAME", 12) + " " + Pad("MS/CALL", 12) + " CALLS/FRAME\n";
    const auto row = [](const char* name, const char* perFrame, const char* perCall,
                        const char* calls) {
        return Pad(name, 50) + " " + Pad(perFrame, 12) + " " + Pad(perCall, 12) + " " + calls +
               "\n";
    };
    const std::string expected =
        "/games/x/data.win (Win32)\n\n" + Pad("Frame Count:", 30) + " 2\n" +
        Pad("Frame total ms:", 30) + " 6\n" + Pad("Average frame time(ms):", 30) + " 3.00\n" +
        Pad("Average step time(ms):", 30) + " 2.00\n\n" + header +
        row("[DoAStep]", "2.000", "4.000", "0.500") +
        row("[HandleStep]", "1.250", "2.500", "0.500") +
        row("draw_sprite", "0.500", "0.500", "1.000") + row("<?>", "0.050", "0.100", "0.500");
    EXPECT_EQ(ReadFile(file), expected);
}

TEST_F(ProfilerClock, ReportIsRewrittenOnceItsIntervalHasPassed)
{
    const std::filesystem::path file = folder_.path() / "profile.txt";
    Profiler::Init(file.c_str(), 5, kGamePath);
    const auto frameAt = [](int64_t t) {
        g_now = t;
        Profiler::StartFrame();
        Profiler::EndFrame();
    };
    frameAt(1000);  // the first frame starts the interval
    frameAt(5001000);
    EXPECT_FALSE(std::filesystem::exists(file));
    frameAt(5001001);
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
    frameAt(10001001);
    EXPECT_FALSE(std::filesystem::exists(file));
    frameAt(10001002);
    EXPECT_TRUE(std::filesystem::exists(file));

    // A file that cannot be opened gives no report and profiling goes on.
    Profiler::Init((folder_.path() / "missing" / "p.txt").c_str(), 0, kGamePath);
    Profiler::DumpAtExit();
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "missing"));
}

TEST_F(ProfilerClock, DebuggerRecordCarriesTotalsTreeAndSamplesThenResets)
{
    Profiler::Init(nullptr, 0, kGamePath);
    IBuffer before(64, kBufferGrow, 1);
    Profiler::WriteToBuffer(&before);
    EXPECT_EQ(BufferBytes(before), (std::vector<uint8_t>{0, 0, 0, 0}));  // no frame yet
    EXPECT_FALSE(Profiler::Enable(true));

    // A frame with only the root gives a sample of three words.
    g_now = 100;
    Profiler::StartFrame();
    EXPECT_TRUE(Profiler::Active());
    IBuffer during(64, kBufferGrow, 1);
    Profiler::WriteToBuffer(&during);
    EXPECT_EQ(BufferBytes(during), (std::vector<uint8_t>{0, 0, 0, 0}));  // mid-frame
    g_now = 600;
    Profiler::EndFrame();

    IBuffer first(64, kBufferGrow, 1);
    Profiler::WriteToBuffer(&first);
    const std::vector<uint8_t> a = BufferBytes(first);
    ASSERT_EQ(a.size(), 20u + 4u + 12u);
    EXPECT_EQ(Word(a, 0), 1u);     // frames
    EXPECT_EQ(Float(a, 4), 0.5f);  // frame ms
    EXPECT_EQ(Word(a, 16), 1u);    // entries: the root only, no records
    EXPECT_EQ(Word(a, 20), 1u);    // samples follow
    EXPECT_EQ(Word(a, 24), 500u);  // frame time
    EXPECT_EQ(Word(a, 28), 0u);    // step time
    EXPECT_EQ(Word(a, 32), 1u);    // entry count

    // Then a stepped frame: every entry, with its id, count, total and links.
    RunTwoFrames();
    IBuffer second(64, kBufferGrow, 1);
    Profiler::WriteToBuffer(&second);
    const std::vector<uint8_t> b = BufferBytes(second);
    EXPECT_EQ(Word(b, 0), 2u);
    EXPECT_EQ(Float(b, 4), 6.0f);
    EXPECT_EQ(Float(b, 8), 4.0f);
    EXPECT_FLOAT_EQ(Float(b, 12), 10.9f);  // since the frame before the record
    ASSERT_EQ(Word(b, 16), 6u);
    struct Record
    {
        uint32_t id, count, total;
        int32_t child, sibling;
    };
    const Record records[] = {
        {0, 0, 0, 1, -1},    {600021, 1, 4000, 2, -1}, {600004, 1, 2500, 3, 4},
        {0, 1, 500, -1, -1}, {0, 1, 500, -1, 5},       {5, 1, 100, -1, -1},
    };
    for (size_t i = 0; i < std::size(records); ++i)
    {
        SCOPED_TRACE(i);
        const size_t at = 20 + 20 * i;
        EXPECT_EQ(Word(b, at), records[i].id);
        EXPECT_EQ(Word(b, at + 4), records[i].count);
        EXPECT_EQ(Word(b, at + 8), records[i].total);
        EXPECT_EQ(int32_t(Word(b, at + 12)), records[i].child);
        EXPECT_EQ(int32_t(Word(b, at + 16)), records[i].sibling);
    }
    // The samples of both frames: 3 + 6 x 3 words, then 3 words for the empty second frame
    // (it still counts six entries).
    const size_t samples = 20 + 20 * 6;
    EXPECT_EQ(Word(b, samples), 1u);
    EXPECT_EQ(Word(b, samples + 4), 4000u);
    EXPECT_EQ(Word(b, samples + 8), 4000u);
    EXPECT_EQ(Word(b, samples + 12), 6u);
    EXPECT_EQ(Word(b, samples + 16 + 4 * 4), 4000u);        // DoAStep's time this frame
    EXPECT_EQ(Word(b, samples + 16 + 5 * 4), 0xFFFF0002u);  // no sibling, first child 2

    // The record reset the totals and the tree.
    IBuffer after(64, kBufferGrow, 1);
    Profiler::WriteToBuffer(&after);
    EXPECT_EQ(BufferBytes(after), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(ProfilerClock, PausingOrDisablingStopsMeasuringAtOnce)
{
    Profiler::Init(nullptr, 0, kGamePath);
    Profiler::StartFrame();
    EXPECT_FALSE(Profiler::Active());  // not enabled yet
    Profiler::Enable(true);
    Profiler::StartFrame();
    EXPECT_TRUE(Profiler::Active());
    Profiler::Pause(true);
    EXPECT_FALSE(Profiler::Active());
    Profiler::StartFrame();
    EXPECT_FALSE(Profiler::Active());
    Profiler::Pause(false);
    Profiler::StartFrame();
    EXPECT_TRUE(Profiler::Enable(true));
    EXPECT_FALSE(Profiler::Enable(false));
    EXPECT_FALSE(Profiler::Active());
}

TEST_F(ProfilerClock, EveryMeasureLeavesOutTheBookkeepingDoneInsideIt)
{
    Profiler::Init(nullptr, 0, kGamePath);
    Profiler::Enable(true);
    // Each push looks at the clock twice, and those looks cost 10 us each; nothing else does.
    const auto costlyPush = [](int kind, int index) {
        g_readCost = 10;
        Profiler::Push(kind, index);
        g_readCost = 0;
    };
    g_now = 1000;
    Profiler::StartFrame();
    costlyPush(kProfilerSection, kSectionHandleStep);  // own time 10
    g_now = 1100;
    costlyPush(kProfilerBuiltin, 0);  // own time 20
    g_now = 1300;
    Profiler::Pop();  // 200 us since its push began, 10 of them its own push
    g_now = 1500;
    Profiler::Pop();  // 500 us since its push began, 20 of them both pushes
    g_now = 1600;
    Profiler::EndFrame();
    EXPECT_EQ(Profiler::PublishedOwnTime(), 0);
    g_now = 2000;
    Profiler::StartFrame();
    EXPECT_EQ(Profiler::PublishedOwnTime(), 20) << "the last frame's own time";
    Profiler::EndFrame();

    IBuffer record(64, kBufferGrow, 1);
    Profiler::WriteToBuffer(&record);
    const std::vector<uint8_t> b = BufferBytes(record);
    EXPECT_EQ(Word(b, 0), 2u);
    // 600 us less the 20 us of the pushes, then the empty frame's 0.
    EXPECT_FLOAT_EQ(Float(b, 4), 0.58f);
    ASSERT_EQ(Word(b, 16), 3u);
    EXPECT_EQ(Word(b, 20 + 20 * 1), 600004u);
    EXPECT_EQ(Word(b, 20 + 20 * 1 + 8), 480u);
    EXPECT_EQ(Word(b, 20 + 20 * 2), 0u);
    EXPECT_EQ(Word(b, 20 + 20 * 2 + 8), 190u);
}

namespace
{

void OnStep(VKObjectBase*, VKObjectBase*)
{
    static int steps = 0;
    if (++steps >= 3)
    {
        steps = 0;
        g_pendingRoom = kPendingRoomGameEnd;
    }
}

NameIdSlot g_rowSlots[2] = {{"kfl_prof_Create", 100000}, {"kfl_prof_Step", 100001}};
GameFunctionRow g_rows[2] = {
    {"kfl_prof_Create", AsGameFunction(OnStep), &g_rowSlots[0]},
    {"kfl_prof_Step", AsGameFunction(OnStep), &g_rowSlots[1]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 2;
    table.rows = g_rows;
}

}  // namespace

TEST(ProfilerGame, ProfileDumpWritesTheReportAtExit)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    // The game's header leaves the quiet flag off, so the runner starts the profiler.
    wadgen::DataFile f;
    wadgen::GameHeader header;
    header.formatVersion = 17;
    header.majorVersion = 2;
    header.gameName = "profgame";
    header.roomOrder = {0};
    header.gameSpeed = 60.0f;
    header.lastInstanceId = 100001;
    header.debuggerOff = 0;
    wadgen::addGameHeader(f, header);
    loadertest::AddHandlerCode(f, g_rows, 17);
    wadgen::ObjectType object;
    object.name = "obj_profgame";
    object.events = {{kEventCreate, 0, 0}, {kEventStep, 0, 1}};
    wadgen::addObjectsChunk(f, {object}, 17);
    wadgen::Room room;
    room.name = "room_profgame";
    wadgen::RoomInstance instance;
    instance.objectIndex = 0;
    instance.id = 100001;
    room.instances = {instance};
    wadgen::addRoomChunk(f, {room}, 17);
    const wadgen::Built built = f.build();
    const wadgen::Bytes bytes = built.ok() ? built.bytes : wadgen::Bytes{};
    ASSERT_FALSE(bytes.empty());

    entrytest::TempFolder folder;
    const std::string game = (folder.path() / "game.win").string();
    std::ofstream(game, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const std::string report = (folder.path() / "profile.txt").string();
    std::vector<std::string> words = {"runner", "-game", game, "-profiledump", report, "0"};
    std::vector<char*> argv;
    for (std::string& word : words)
    {
        argv.push_back(word.data());
    }
    testing::internal::CaptureStdout();
    const int code = RunnerMain(int(argv.size()), argv.data(), &FillTable);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);

    const std::string text = ReadFile(report);
    EXPECT_EQ(text.rfind(game + " (Win32)\n\n", 0), 0u) << text;
    EXPECT_NE(text.find("Frame Count:"), std::string::npos) << text;
    EXPECT_NE(text.find("[DoAStep]"), std::string::npos) << text;
    // The step's stages are sections of their own.
    for (const char* section :
         {"[HandleStep]", "[HandleAlarm]", "[HandleOther]", "[RoomSpeedSync]"})
    {
        EXPECT_NE(text.find(section), std::string::npos) << section << "\n" << text;
    }

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

namespace
{

int g_sectionSteps = 0;

// Calls the built-in by the id the name has, as compiled game code does.
void CallById(const char* name, VKObjectBase* self, std::vector<double> numbers)
{
    std::vector<RValue> args;
    std::vector<RValue*> pointers;
    args.reserve(numbers.size());
    for (double n : numbers)
    {
        RValue v{};
        v.kind = kKindReal;
        v.real = n;
        args.push_back(v);
    }
    for (RValue& arg : args)
    {
        pointers.push_back(&arg);
    }
    RValue result{};
    SetUndefined(&result);
    CallBuiltinByIndex(self, self, &result, int(args.size()), FindBuiltinIndex(name),
                       pointers.data());
    FreeValue(&result);
}

// A precise 16 x 16 sprite solid in its left or right half.
wadgen::SpriteData HalfSolid(const char* name, bool left)
{
    wadgen::SpriteData s;
    s.name = name;
    s.width = s.height = 16;
    s.bboxRight = s.bboxBottom = 15;
    s.collisionKind = 1;
    std::vector<uint8_t> mask(256, 0);
    for (int i = 0; i < 256; ++i)
    {
        mask[size_t(i)] = ((i % 16) < 8) == left ? 1 : 0;
    }
    s.masks = {mask};
    return s;
}

// The report's row of a name: its three numbers as printed; empty when there is no row.
std::vector<std::string> ReportRow(const std::string& report, const std::string& name)
{
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.size() > 51 && line.compare(0, 51, Pad(name, 50) + " ") == 0)
        {
            std::istringstream numbers(line.substr(51));
            std::vector<std::string> row(3);
            numbers >> row[0] >> row[1] >> row[2];
            return row;
        }
    }
    return {};
}

}  // namespace

TEST(ProfilerGame, TheReportTimesBuiltinCallsCodeRunsCollisionsDrawingAndTheFrameEdges)
{
    g_sectionSteps = 0;
    spritegame::Game game;
    game.quiet = false;  // so the runner starts its profiler
    game.pageWidth = game.pageHeight = 16;
    game.page.assign(16 * 16 * 4, 255);
    game.items = {{0, 0, 16, 16, 0, 0, 16, 16, 16, 16, 0}};
    game.sprites = {HalfSolid("spr_left", true), HalfSolid("spr_right", false)};
    game.frames = {{0}, {0}};
    static NameIdSlot slots[3] = {
        {"kfl_left_Step", 100000}, {"kfl_left_Collision", 100001}, {"kfl_right_Draw", 100002}};
    game.rows = {
        {"kfl_left_Step", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
             // Three calls of one built-in a step, and the other instance moves so that the
             // collision pass tests the pair every step.
             for (int i = 0; i < 3; ++i)
             {
                 CallById("abs", self, {-2.0 * i});
             }
             ++g_sectionSteps;
             g_instanceMap.Find(100002)->SetPosition(float(4 + g_sectionSteps % 2), 0);
             if (g_sectionSteps == 4)
             {
                 g_pendingRoom = kPendingRoomGameEnd;
             }
         }),
         &slots[0]},
        {"kfl_left_Collision", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {}), &slots[1]},
        {"kfl_right_Draw", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
             CallById("draw_sprite", self, {1, 0, 32, 32});
         }),
         &slots[2]},
    };
    wadgen::ObjectType left;
    left.name = "obj_left";
    left.sprite = 0;
    left.events = {{kEventStep, 0, 0}, {kEventCollision, 1, 1}};
    wadgen::ObjectType right;
    right.name = "obj_right";
    right.sprite = 1;
    right.events = {{kEventDraw, 0, 2}};
    game.objects = {left, right};
    game.room.name = "room0";
    game.room.width = 64;
    game.room.height = 64;
    wadgen::RoomInstance a;
    a.objectIndex = 0;
    a.id = 100001;
    wadgen::RoomInstance b;
    b.objectIndex = 1;
    b.id = 100002;
    b.x = 4;  // the boxes overlap, the solid halves do not
    game.room.instances = {a, b};

    entrytest::TempFolder folder;
    const std::string report = (folder.path() / "profile.txt").string();
    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed, {"-profiledump", report, "0"}), 0) << printed;
    EXPECT_EQ(g_sectionSteps, 4);

    const std::string text = ReadFile(report);
    // Every tick is a profiled frame, the one that ends the game too.
    EXPECT_NE(text.find(Pad("Frame Count:", 30) + " 4\n"), std::string::npos) << text;
    struct Expected
    {
        const char* name;
        const char* callsPerFrame;  // null: any count above 0
    };
    const Expected rows[] = {
        {"abs", "3.000"},            // the built-in called three times a step
        {"kfl_left_Step", "1.000"},  // the event code, by its code entry's name
        {"[Start_Frame]", "1.000"},  // the graphics frame's begin and end
        {"[End_Frame]", "1.000"},
        {"[DoAStep]", "1.000"},
        {"draw_sprite", "0.750"},  // no draw in the step that ends the game
        {"kfl_right_Draw", "0.750"},
        {"[DrawRoom]", "0.750"},
        {"[DrawTheRoom]", "0.750"},
        {"[SpriteDrawSimple]", "1.500"},  // draw_sprite and the left instance's own draw
        {"[HandleCollision]", "0.750"},
        {"[Collision_Instance]", nullptr},
        {"[PreciseCollision]", nullptr},
        {"[Compute_BoundingBox]", nullptr},
    };
    for (const Expected& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::vector<std::string> numbers = ReportRow(text, row.name);
        ASSERT_EQ(numbers.size(), 3u) << text;
        if (row.callsPerFrame != nullptr)
        {
            EXPECT_EQ(numbers[2], row.callsPerFrame) << text;
        }
        else
        {
            EXPECT_GT(std::stod(numbers[2]), 0.0) << text;
        }
    }
}

}  // namespace profiler_test
