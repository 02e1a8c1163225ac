// The game as a player meets it: one play-through, recorded with the runner's "-record" and kept
// in recorded/ beside this file (the raw input stream, compressed; a trace of what the game held
// at the end of every frame; screenshots at fixed frames), replayed here with "-playback" and no
// other input. The replay has to end in the same frame, hold the same values in every frame of
// the trace and show the same pixels in every screenshot.
//
// The game starts at its title as a player's does, on the data file as `wadgen title` ships it,
// with no options file: a first start, which passes the language select.
//
// PLAYTHROUGH_RECORD=1 plays the scripted input instead, records it and writes recorded/ anew;
// the replay then runs on what it wrote.
#include "Entry/TempFolder.h"
#include "Files/Image/PngDecode.h"
#include "game/GameFixture.h"
#include "game/menus/MenuStage.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace playthrough_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
namespace fs = std::filesystem;

const fs::path kRecorded = fs::path(PLAYTHROUGH_DIR) / "recorded";
constexpr const char* kStreamFile = "input.rec.gz";
constexpr const char* kTraceFile = "trace.tsv";

// ---------------------------------------------------------------------------------------------
// The play-through
// ---------------------------------------------------------------------------------------------

// The keys of a fresh game (no options file): the default bindings.
constexpr int kLeft = 65;   // A
constexpr int kRight = 68;  // D
constexpr int kRun = 32;    // Space
constexpr int kEscape = 27;
constexpr int kAnyKey = 75;  // K, bound to nothing

// The frames of the play-through, in order: each step starts where the one before left off.
class Script
{
public:
    explicit Script(GameRun* run) : run_(run) {}
    int now() const { return t_; }
    void wait(int frames) { t_ += frames; }
    // Holds a key for some frames, then goes on after it.
    void hold(int vk, int frames)
    {
        if (run_ != nullptr)
        {
            run_->key(vk, t_, t_ + frames);
        }
        t_ += frames;
    }
    void holdTogether(int vk, int other, int frames)
    {
        if (run_ != nullptr)
        {
            run_->key(other, t_, t_ + frames);
        }
        hold(vk, frames);
    }
    void press(int vk) { hold(vk, 1); }
    // A left click on widget i of a screen.
    void click(int i, game::Obj screen)
    {
        if (run_ != nullptr)
        {
            menutest::ClickWidget(*run_, t_, i, screen);
        }
        t_ += 1;
    }

private:
    GameRun* run_;
    int t_ = 1;
};

// The frames at which the play-through's steps begin, from the script itself.
struct Marks
{
    int gates = 0, myRoom = 0, menu = 0, lobby = 0, slots = 0, confirm = 0, difficulty = 0;
    int newGame = 0, menuAgain = 0, lobbyAgain = 0, quit = 0;
};

// The player's input (given only while recording: run is null to compute the marks alone).
Marks Play(GameRun* run)
{
    using namespace menutest;
    Marks m;
    Script s(run);
    // The title: any key (keys are seen from frame 2); it is let go in the next room.
    s.wait(1);
    s.hold(kAnyKey, 2);
    m.gates = s.now();
    // The language select: left, through the English gate, into room 83.
    s.wait(4);
    s.hold(kLeft, 80);
    s.wait(6);
    m.myRoom = s.now();
    s.hold(kRight, 34);
    s.wait(6);
    // The in-game menu, back to the lobby: its start menu takes presses from its 11th draw.
    m.menu = s.now();
    s.press(kEscape);
    s.wait(10);
    s.click(4, kInGameMenu);  // Return to the lobby
    m.lobby = s.now() + 1;
    s.wait(12);
    s.click(0, kStartMenu);  // Game Start
    m.slots = s.now();
    s.wait(10);
    s.click(0, kSaveSlot);  // a new game in slot 1
    m.confirm = s.now();
    s.wait(10);
    s.click(0, kResetSave);  // yes
    m.difficulty = s.now();
    s.wait(10);
    s.click(3, kNewGameDifficulty);  // normal
    m.newGame = s.now() + 1;
    s.wait(2);
    s.holdTogether(kRight, kRun, 30);
    s.wait(6);
    m.menuAgain = s.now();
    s.press(kEscape);
    s.wait(10);
    s.click(4, kInGameMenu);
    m.lobbyAgain = s.now() + 1;
    s.wait(12);
    m.quit = s.now();
    s.click(3, kStartMenu);  // Quit Game
    s.wait(2);
    return m;
}

// Screenshots of these frames are kept.
std::vector<int> Shots()
{
    const Marks m = Play(nullptr);
    return {1, m.gates + 3, m.myRoom + 30, m.menu + 8, m.lobby + 12, m.newGame + 20, m.quit - 1};
}

// The frames the run is given: the game quits itself before their end.
int RunFrames()
{
    return Play(nullptr).quit + 30;
}

std::string ShotName(int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "shot_%05d.png", frame);
    return name;
}

// ---------------------------------------------------------------------------------------------
// The trace
// ---------------------------------------------------------------------------------------------

// A value as the trace keeps it: numbers in the shortest text that reads back the same.
std::string Text(const Value& v)
{
    if (v.isNumber())
    {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v.real()).ptr;
        return std::string(buffer, end);
    }
    std::string text = v.text();
    for (char& c : text)
    {
        if (c == '\t' || c == '\n' || c == '\r')
        {
            c = ' ';
        }
    }
    return text;
}

// A variable of the first instance of a type, "-" when there is none.
std::string Of(Obj type, Var var)
{
    return instance_exists(type).truthy() ? Text(of(type)[var].get()) : "-";
}

struct Watch
{
    const char* label;
    std::function<std::string()> read;
};

// What the trace keeps of every frame.
const std::vector<Watch>& Watches()
{
    static const std::vector<Watch> watches = {
        {"room", [] { return room_get_name(global["room"_v]).text(); }},
        {"instances", [] { return Text(instance_number(Value(-3))); }},  // all
        {"language", [] { return Text(global["language"_v].get()); }},
        {"difficulty", [] { return Text(global["difficulty"_v].get()); }},
        {"save_name", [] { return Text(global["save_name"_v].get()); }},
        {"menu", [] { return Text(instance_exists(obj_gui_menu_controller)); }},
        {"player.x", [] { return Of(obj_player, "x"_v); }},
        {"player.y", [] { return Of(obj_player, "y"_v); }},
        {"player.hp", [] { return Of(obj_player, "hp"_v); }},
        {"player.move_state", [] { return Of(obj_player, "move_state"_v); }},
        {"text_box", [] { return Text(instance_exists(obj_gui_textBox)); }},
        {"item_1",
         [] {
             const Value list = global["item_list"_v];
             if (!ds_exists(list, Value(2)).truthy() || ds_list_size(list).toInt() == 0)
             {
                 return std::string("-");
             }
             const Value slot = ds_list_find_value(list, 0);
             return Text(ds_map_find_value(slot, "name")) + " " +
                    Text(ds_map_find_value(slot, "numb"));
         }},
        {"balls", [] { return Text(instance_number(obj_item_ball)); }},
        {"ball.x", [] { return Of(obj_item_ball, "x"_v); }},
        {"nightFlower", [] { return Text(global["nightFlower"_v].get()); }},
        {"door.image_index", [] { return Of(obj_nightDoor, "image_index"_v); }},
        {"cat.state", [] { return Of(obj_npc_catBiter, "state"_v); }},
        {"cat.y", [] { return Of(obj_npc_catBiter, "y"_v); }},
    };
    return watches;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
    {
        fields.push_back(field);
    }
    return fields;
}

std::string HeaderLine()
{
    std::string line = "frame";
    for (const Watch& w : Watches())
    {
        line += std::string("\t") + w.label;
    }
    return line;
}

// The first difference of two traces, by frame and label; empty when they agree.
std::string FirstDifference(const std::vector<std::string>& recorded,
                            const std::vector<std::string>& replayed)
{
    const size_t common = std::min(recorded.size(), replayed.size());
    for (size_t i = 0; i < common; ++i)
    {
        const std::vector<std::string> a = Fields(recorded[i]);
        const std::vector<std::string> b = Fields(replayed[i]);
        for (size_t k = 0; k < std::max(a.size(), b.size()); ++k)
        {
            const std::string was = k < a.size() ? a[k] : "(nothing)";
            const std::string is = k < b.size() ? b[k] : "(nothing)";
            if (was != is)
            {
                const std::string label =
                    k < Watches().size() + 1 && k > 0 ? Watches()[k - 1].label : "frame";
                return "frame " + (a.empty() ? std::to_string(i + 1) : a[0]) + ": " + label +
                       " is " + is + ", the recording had " + was;
            }
        }
    }
    if (recorded.size() != replayed.size())
    {
        return "the replay ran " + std::to_string(replayed.size()) + " frames, the recording " +
               std::to_string(recorded.size());
    }
    return {};
}

// A value of the trace in a frame by its label; "(no such frame)" when the frame has no line (the
// End Step of a frame that changes room does not run).
std::string Seen(const std::vector<std::string>& trace, int frame, const std::string& label)
{
    for (const std::string& line : trace)
    {
        const std::vector<std::string> f = Fields(line);
        if (!f.empty() && f[0] == std::to_string(frame))
        {
            for (size_t k = 0; k < Watches().size() && k + 1 < f.size(); ++k)
            {
                if (label == Watches()[k].label)
                {
                    return f[k + 1];
                }
            }
            return "(no such label)";
        }
    }
    return "(no such frame)";
}

double SeenNumber(const std::vector<std::string>& trace, int frame, const std::string& label)
{
    return std::atof(Seen(trace, frame, label).c_str());
}

// ---------------------------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------------------------

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

bool Gzip(const fs::path& from, const fs::path& to)
{
    const std::string bytes = ReadFile(from);
    gzFile out = gzopen(to.c_str(), "wb9");
    if (out == nullptr)
    {
        return false;
    }
    const bool ok =
        bytes.empty() || gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size())) > 0;
    return gzclose(out) == Z_OK && ok;
}

bool Gunzip(const fs::path& from, const fs::path& to)
{
    gzFile in = gzopen(from.c_str(), "rb");
    if (in == nullptr)
    {
        return false;
    }
    std::string bytes;
    char buffer[1 << 16];
    int got = 0;
    while ((got = gzread(in, buffer, sizeof buffer)) > 0)
    {
        bytes.append(buffer, static_cast<size_t>(got));
    }
    const bool ok = got == 0 && gzclose(in) == Z_OK;
    WriteFile(to, bytes);
    return ok;
}

// How two screenshots differ: empty when every channel of every pixel is within the tolerance.
// The tolerance is only what llvmpipe's rasteriser varies by between machines (the rounding of
// its blending and filtering in the last bit or two); a moved sprite or another colour is far
// past it.
constexpr int kChannelTolerance = 2;
std::string PixelDifference(const std::string& recorded, const std::string& replayed)
{
    const auto bytes = [](const std::string& s) {
        return std::span<const std::byte>(reinterpret_cast<const std::byte*>(s.data()), s.size());
    };
    auto a = runner::PNG_Decode(bytes(recorded));
    auto b = runner::PNG_Decode(bytes(replayed));
    if (!a || !b)
    {
        return "a screenshot does not decode";
    }
    if (a->width != b->width || a->height != b->height)
    {
        return "the replay's screen is " + std::to_string(b->width) + " x " +
               std::to_string(b->height) + ", the recording's " + std::to_string(a->width) + " x " +
               std::to_string(a->height);
    }
    int off = 0;
    std::string first;
    for (size_t i = 0; i < a->pixels.size(); ++i)
    {
        if (std::abs(int(a->pixels[i]) - int(b->pixels[i])) > kChannelTolerance)
        {
            if (off++ == 0)
            {
                const size_t p = i / 4;
                first = " (the first at " + std::to_string(p % size_t(a->width)) + ", " +
                        std::to_string(p / size_t(a->width)) + ")";
            }
        }
    }
    return off == 0 ? "" : std::to_string(off) + " channels differ" + first;
}

// ---------------------------------------------------------------------------------------------
// The runs
// ---------------------------------------------------------------------------------------------

struct Outcome
{
    GameResult result;
    std::vector<std::string> trace;  // a line a frame
};

Outcome PlayThrough(bool record, const fs::path& stream)
{
    Outcome out;
    GameRun run;
    run.titleStart();
    if (record)
    {
        Play(&run);
    }
    run.option(record ? "-record" : "-playback").option(stream.string());
    run.frames(RunFrames());
    run.every(
        [&](Frame& f) {
            std::string line = std::to_string(f.number());
            for (const Watch& w : Watches())
            {
                line += "\t" + w.read();
            }
            out.trace.push_back(line);
        },
        When::EndStep);
    for (const int shot : Shots())
    {
        run.at(
            shot, [shot](Frame& f) { f.screenSave(ShotName(shot)); }, When::DrawGuiEnd);
    }
    out.result = run.start();
    return out;
}

// Records the play-through and writes recorded/ anew.
void Record()
{
    // A folder of its own: other copies of this program may record or replay at the same time.
    const entrytest::TempFolder folder;
    const fs::path stream = folder.path() / "playthrough.rec";
    const Outcome o = PlayThrough(true, stream);
    ASSERT_TRUE(o.result.ranClean()) << o.result.printed << o.result.errors;
    fs::create_directories(kRecorded);
    ASSERT_TRUE(Gzip(stream, kRecorded / kStreamFile));
    std::string trace = HeaderLine() + "\n";
    for (const std::string& line : o.trace)
    {
        trace += line + "\n";
    }
    WriteFile(kRecorded / kTraceFile, trace);
    for (const int shot : Shots())
    {
        const auto file = o.result.saveFiles.find(ShotName(shot));
        ASSERT_NE(file, o.result.saveFiles.end()) << "no screenshot of frame " << shot;
        WriteFile(kRecorded / ShotName(shot), file->second);
    }
}

TEST(Playthrough, TheRecordedRunReplaysToTheSameRoomsValuesAndPixels)
{
    const char* again = std::getenv("PLAYTHROUGH_RECORD");
    if (again != nullptr && std::string(again) == "1")
    {
        Record();
        if (HasFatalFailure())
        {
            return;
        }
    }
    const entrytest::TempFolder folder;
    const fs::path stream = folder.path() / "playthrough_replay.rec";
    ASSERT_TRUE(Gunzip(kRecorded / kStreamFile, stream)) << "no recorded input stream";
    std::vector<std::string> recorded;
    std::istringstream trace(ReadFile(kRecorded / kTraceFile));
    for (std::string line; std::getline(trace, line);)
    {
        recorded.push_back(line);
    }
    ASSERT_FALSE(recorded.empty());
    ASSERT_EQ(recorded.front(), HeaderLine()) << "the trace keeps other values: record it again";
    recorded.erase(recorded.begin());

    const Outcome o = PlayThrough(false, stream);
    ASSERT_TRUE(o.result.ranClean()) << o.result.printed << o.result.errors;
    EXPECT_EQ(FirstDifference(recorded, o.trace), "");

    // What the player met on the way.
    const Marks m = Play(nullptr);
    const auto& t = o.trace;
    EXPECT_EQ(Seen(t, 1, "room"), "map_title");
    EXPECT_EQ(Seen(t, m.gates + 1, "room"), "map_demoLanguageSelect");
    EXPECT_EQ(Seen(t, m.myRoom, "room"), "map_humanHouse_myRoom_1");
    EXPECT_EQ(Seen(t, m.myRoom, "language"), "en");
    EXPECT_EQ(Seen(t, m.myRoom, "difficulty"), "easy");
    EXPECT_EQ(Seen(t, m.myRoom, "save_name"), "save_1");
    EXPECT_EQ(Seen(t, m.myRoom, "player.hp"), "3");  // three hits on easy
    // Walking: 8 a frame less the ground's friction of 0.7.
    EXPECT_NEAR(SeenNumber(t, m.myRoom + 21, "player.x") - SeenNumber(t, m.myRoom + 20, "player.x"),
                7.3, 1e-3);
    EXPECT_EQ(Seen(t, m.menu + 2, "menu"), "1");
    EXPECT_EQ(Seen(t, m.lobby, "room"), "map_humanHouse_loby_1");
    EXPECT_EQ(Seen(t, m.lobby, "player.x"), "-");
    EXPECT_EQ(Seen(t, m.newGame, "room"), "map_humanHouse_myRoom_1");
    EXPECT_EQ(Seen(t, m.newGame, "difficulty"), "normal");
    EXPECT_EQ(Seen(t, m.newGame, "player.hp"), "2");  // two hits on normal
    EXPECT_GT(SeenNumber(t, m.newGame + 30, "player.x"), SeenNumber(t, m.newGame, "player.x"));
    EXPECT_EQ(Seen(t, m.lobbyAgain, "room"), "map_humanHouse_loby_1");
    // Quit Game ends the game in the step after its click.
    EXPECT_EQ(o.result.frames, m.quit + 1);
    ASSERT_EQ(o.result.saveFiles.count("option"), 1u);
    EXPECT_NE(o.result.saveFiles.at("option").find("language=\"en\""), std::string::npos);
    ASSERT_EQ(o.result.saveFiles.count("save_1"), 1u);
    const std::string& save = o.result.saveFiles.at("save_1");
    EXPECT_NE(save.find("saved_room=\"map_humanHouse_myRoom_1\""), std::string::npos) << save;
    EXPECT_NE(save.find("difficulty=\"normal\""), std::string::npos) << save;

    for (const int shot : Shots())
    {
        const auto file = o.result.saveFiles.find(ShotName(shot));
        ASSERT_NE(file, o.result.saveFiles.end()) << "no screenshot of frame " << shot;
        const std::string difference =
            PixelDifference(ReadFile(kRecorded / ShotName(shot)), file->second);
        if (!difference.empty())
        {
            const fs::path replayed = fs::path(testing::TempDir()) / ("replayed_" + ShotName(shot));
            WriteFile(replayed, file->second);
            ADD_FAILURE() << "the screen of frame " << shot << ": " << difference
                          << "; the replay's screen is " << replayed.string();
        }
    }
}

}  // namespace playthrough_test
