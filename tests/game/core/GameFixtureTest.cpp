// The game fixture reports what a player gets: the system language the runner reports, keys
// scripted by frame and seen through the keyboard built-ins, files in the save folder before and
// after the run, sounds that played and the pixels of a frame; a game leaves nothing for the next
// one, nor a thread running; and it refuses to let a check scripted for a frame the game never
// reached pass unseen.
#include "game/GameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

TEST(GameFixture, TheSystemLanguageIsTheLocaleOfTheRun)
{
    struct Case
    {
        const char* locale;
        const char* language;
    };
    const Case cases[] = {
        {"ko_KR.UTF-8", "ko"}, {"ja_JP.UTF-8", "ja"}, {"pt_BR.UTF-8", "pt"},
        {"de", "de"},          {"C", "--"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.locale);
        std::string seen;
        GameRun run;
        run.language(c.locale).at(1, [&](Frame&) { seen = os_get_language().text(); });
        const GameResult result = run.start();
        EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(seen, c.language);
    }
}

TEST(GameFixture, ScriptedKeysAreSeenInTheFramesTheyAreScriptedFor)
{
    std::vector<std::string> seen;
    GameRun run;
    run.frames(6).key('A', 2, 3).key('D', 4, 6);
    run.every([&](Frame& f) {
        std::string s = std::to_string(f.number()) + ":";
        for (const int key : {'A', 'D'})
        {
            s += keyboard_check(key).truthy() ? "d" : "-";
            s += keyboard_check_pressed(key).truthy() ? "p" : "-";
            s += call(BuiltinFn<"keyboard_check_released">(), key).truthy() ? "r" : "-";
            s += " ";
        }
        seen.push_back(s);
    });
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {
        "1:--- --- ", "2:dp- --- ", "3:--r --- ", "4:--- dp- ", "5:--- d-- ", "6:--- --r ",
    };
    EXPECT_EQ(seen, expected);
}

TEST(GameFixture, SaveFolderFilesGoInAndComeOut)
{
    bool optionThere = false;
    std::string optionText;
    GameRun run;
    run.saveFile("option", "[option]\nlanguage=\"de\"\n");
    run.at(1, [&](Frame&) {
        optionThere = file_exists("option").truthy();
        ini_open("option");
        optionText = ini_read_string("option", "language", "none").text();
        ini_close();
        ini_open("save_1");
        ini_write_real("state", "playTime", 42);
        ini_close();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_TRUE(optionThere);
    EXPECT_EQ(optionText, "de");
    ASSERT_EQ(result.saveFiles.count("save_1"), 1u);
    EXPECT_THAT(result.saveFiles.at("save_1"), testing::HasSubstr("playTime"));
    EXPECT_EQ(result.saveFiles.count("option"), 1u);
}

TEST(GameFixture, SoundsThatPlayAreListedWithTheirFrame)
{
    GameRun run;
    run.frames(4);
    run.at(2, [](Frame&) { audio_play_sound(7, 1, false); });
    run.at(3, [](Frame&) {
        audio_sound_gain(150, 0.5, 0);
        audio_play_sound(150, 1, false);
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(result.sounds.size(), 2u);
    EXPECT_EQ(result.sounds[0].frame, 2);
    EXPECT_EQ(result.sounds[0].sound, 7);
    EXPECT_EQ(result.sounds[1].frame, 3);
    EXPECT_EQ(result.sounds[1].sound, 150);
}

// Under "-noaudio" the sound built-ins answer undefined and start nothing: the game (a sound
// preset playing on its emitter, a plain play) runs on and no sound is listed.
TEST(GameFixture, NoSoundIsListedUnderNoAudio)
{
    GameRun run;
    run.option("-noaudio").frames(3);
    run.at(2, [](Frame&) {
        global["sfx_vol"_v] = 1;
        audio_play_sound(7, 1, false);
        instance_create_layer(100, 100, "Instances_obj", obj_effect_syringe_green_explode_4);
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_TRUE(result.sounds.empty());
}

TEST(GameFixture, PixelsAreTheFramesTheRoomAndTheGuiDrew)
{
    wadgen::GameRoom room;
    room.name = "room_red";
    room.backgroundColour = 0x0000FF;  // red, as 0xBBGGRR
    uint32_t surface = 0;
    uint32_t screen = 0;
    uint32_t drawn = 0;
    GameRun run;
    run.room(room).frames(2);
    run.at(
        2,
        [&](Frame& f) {
            surface = f.surfacePixel(10, 10);
            screen = f.screenPixel(10, 10);
            // A green square drawn in the GUI pass shows on the screen, not on the surface.
            draw_set_colour(0x00FF00);
            draw_rectangle(100, 100, 120, 120, false);
            drawn = f.screenPixel(110, 110);
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(surface, 0xFF0000FFu);
    EXPECT_EQ(screen, 0xFF0000FFu);
    EXPECT_EQ(drawn, 0xFF00FF00u);
}

// Switches a game leaves behind do not reach the next game the process starts: one that turns
// its draw events off is followed by one whose frames draw.
TEST(GameFixture, AGameStartsWithItsDrawEventsOnWhateverTheGameBeforeLeft)
{
    GameRun off;
    off.frames(2).at(1, [](Frame&) { call(BuiltinFn<"draw_enable_drawevent">(), false); });
    ASSERT_TRUE(off.start().ranClean());
    bool drew = false;
    GameRun next;
    next.frames(2).at(
        2, [&](Frame&) { drew = true; }, When::DrawGuiEnd);
    const GameResult result = next.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_TRUE(drew);
}

// Nor do the keys held or the pointer: a game that ends with a key down and the pointer moved is
// followed by one that sees no key and the pointer at the window's origin until it moves.
TEST(GameFixture, AGameStartsWithNoKeyHeldAndThePointerWhereNoGameLeftIt)
{
    GameRun before;
    before.frames(3).key('D', 2).mouse(2, 700, 300);
    ASSERT_TRUE(before.start().ranClean());
    bool held = true;
    double x = -1, y = -1;
    GameRun next;
    next.frames(1).at(1, [&](Frame&) {
        held = call(BuiltinFn<"keyboard_check">(), 'D').truthy();
        x = device_mouse_x_to_gui(0).real();
        y = device_mouse_y_to_gui(0).real();
    });
    const GameResult result = next.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_FALSE(held);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// Nor does what the collision queries of a game have set up: the same game run twice meets the
// same instances with a query of every instance, before and after one of them (a fish monster's
// light, which leaves its glow where it was made) has moved.
TEST(GameFixture, AGameStartsWithTheCollisionQueriesOfNoGameBefore)
{
    std::vector<std::string> games;
    for (int game = 1; game <= 2; ++game)
    {
        std::string met;
        const auto meet = [&](double x) {
            const Value hit = collision_rectangle(x - 4, 296, x + 4, 304, Value(-3.0), false, true);
            met +=
                hit == Value(noone)
                    ? std::string("none ")
                    : call(BuiltinFn<"object_get_name">(), of(hit)["object_index"_v].get()).text() +
                          " ";
        };
        GameRun run;
        run.frames(2).place(obj_npc_fishMonster_light, 300, 300);
        run.at(1, [&](Frame&) {
            meet(300);
            meet(5000);
            of(instance_find(obj_npc_fishMonster_light, 0))["x"_v] = 5000;
            meet(300);
            meet(5000);
        });
        const GameResult result = run.start();
        EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
        games.push_back(met);
    }
    EXPECT_THAT(games[0], testing::HasSubstr("obj_npc_fishMonster_light"));
    EXPECT_EQ(games[1], games[0]);
}

// Nor do the threads the runner keeps while a game runs (the collector's, the audio mixer's and
// SDL's under it): a test process forked after a game (as the walks play a game apart) would have
// none of them, and its game would wait for ever on a lock one of them held.
TEST(GameFixture, AGameLeavesNoThreadRunning)
{
    const auto threads = [] {
        const std::filesystem::directory_iterator tasks("/proc/self/task");
        return std::distance(std::filesystem::begin(tasks), std::filesystem::end(tasks));
    };
    const auto before = threads();
    GameRun run;
    run.frames(3).at(2, [](Frame&) { audio_play_sound(7, 1, false); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_FALSE(result.sounds.empty()) << "the audio device played";
    EXPECT_EQ(threads(), before);
}

TEST(GameFixture, AFrameThatAsksForTheEndIsTheLast)
{
    GameRun run;
    run.frames(100).at(3, [](Frame& f) { f.end(); });
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(result.frames, 3);
}

TEST(GameFixture, ACheckForAFrameThatNeverCameFails)
{
    GameRun run;
    run.frames(2).at(5, [](Frame&) {});
    EXPECT_NONFATAL_FAILURE(run.start(), "the callback for frame 5 never ran");
}

}  // namespace
