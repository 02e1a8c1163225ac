// The field music controller through the running game: the room's music and its return, the
// pitch that follows the darkness level and the night layer at full night, the monster theme
// brought in by the nearest marker within 1600 pixels of the player and switched off 360 steps
// after every marker is out of range or 160 steps after the last is gone; the markers that
// follow their monsters; and the keyboard test object of the music list.
#include "game/GameFixture.h"
#include "game/framework/MusicStage.h"
#include "game/framework/ScriptActors.h"
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace field_music_test
{

using namespace game;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::When;
using musictest::MusicRun;
using musictest::Playing;
using musictest::SoundGain;

// Monsters are a code-less scenery type; each gets a marker as the monsters' Create events make
// them.
constexpr Obj kMonster = obj_chain_anchor;
constexpr double kPlayerX = 2000;
constexpr double kPlayerY = 1000;
// The sounds of the controller's PreCreate.
constexpr int kRoomMusic = 122;
constexpr int kMonsterTheme = 136;
constexpr int kNightTheme = 121;

bool Exists(const Value& id)
{
    return instance_exists(id).truthy();
}

Value Make(Obj type, double x, double y)
{
    return instance_create_layer(x, y, "Instances_obj", type);
}

// The player at its place, with the globals that the game's start gives it.
Value MakePlayer()
{
    playertest::SetGameGlobals();
    return Make(obj_player, kPlayerX, kPlayerY);
}

// A monster d pixels right of the player, with its marker.
struct Monster
{
    Value body, marker;
};
Monster MakeMonster(double distance)
{
    Monster m;
    m.body = Make(kMonster, kPlayerX + distance, kPlayerY);
    m.marker = Make(obj_bgm_monsterTracker, kPlayerX + distance, kPlayerY);
    of(m.marker)["target_id"_v] = m.body;
    return m;
}

// The controller's own field, and a field of the track it holds in a field.
Value Field(const Value& controller, Var var)
{
    return of(controller)[var];
}
std::optional<double> TrackField(const Value& controller, Var track, Var var)
{
    const Value id = of(controller)[track];
    if (!Exists(id))
    {
        return std::nullopt;
    }
    return Num(id, var);
}

TEST(FieldMusic, ByDayWithoutMonstersTheRoomsMusicPlaysAndTheTimerRestsAt160)
{
    constexpr int kFrames = 200;
    Value controller;
    std::vector<double> timers;
    std::vector<std::string> seen;
    MusicRun music;
    music.run.frames(kFrames);
    music.run.at(
        1,
        [&](Frame&) {
            const Value light = Make(obj_light_manager, 0, 0);
            of(light)["shadow_alpha"_v] = 0;
            of(light)["target_shadow_alpha"_v] = 0;
            controller = Make(obj_filed_bgm, 0, 0);
            seen.push_back(
                Field(controller, "bgm_asset_index"_v).text() + " " +
                Field(controller, "bgm_monsterTheme"_v).text() + " " +
                Field(controller, "bgm_nightTheme"_v).text() + " " +
                Field(controller, "monster_bgm_tracker"_v).text() + " " +
                std::to_string(Field(controller, "monster_bgm_instance_id"_v) == Value(noone)));
        },
        When::BeginStep);
    music.run.every(
        [&](Frame& f) {
            timers.push_back(Num(controller, "monster_bgm_deactivate_timer"_v));
            if (f.number() == kFrames)
            {
                const Value track = Field(controller, "bgm_instance_id"_v);
                seen.push_back(of(track)["bgm_name"_v].get().text() + " pitch " +
                               of(track)["bgm_now_pitch"_v].get().text() + " " +
                               of(track)["bgm_target_pitch"_v].get().text() + " volume " +
                               of(track)["bgm_target_vol"_v].get().text() + " " +
                               std::to_string(Playing(kRoomMusic)) + " night " +
                               std::to_string(Playing(kNightTheme)) + " " +
                               std::to_string(SoundGain(Field(controller, "bgm_nightTheme_id"_v))) +
                               " theme " + Field(controller, "monster_bgm_activate"_v).text() +
                               " " + instance_number(obj_bgm_instance).text());
            }
        },
        When::DrawGuiEnd);
    const GameResult result = music.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "122 136 121 528 1",
                        "122 pitch 1 1 volume 1 1 night 1 0.000000 theme 0 1",
                    }));
    // One more each step until 160, then 160 for good.
    ASSERT_EQ(timers.size(), static_cast<size_t>(kFrames));
    EXPECT_LE(timers[0], 1);
    for (size_t i = 1; i < timers.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(timers[i], std::min(timers[i - 1] + 1, 160.0));
    }
    EXPECT_EQ(timers.back(), 160);
}

// While the monster theme is off, a room track that ended for any reason (here a stop-all)
// comes back in the controller's next step, from silence and winding up from pitch 0.1.
TEST(FieldMusic, AnEndedRoomTrackComesBack)
{
    Value controller, first;
    std::vector<std::string> seen;
    MusicRun music;
    music.run.frames(8);
    music.run.at(
        1, [&](Frame&) { controller = Make(obj_filed_bgm, 0, 0); }, When::BeginStep);
    music.run.at(
        5,
        [&](Frame&) {
            first = Field(controller, "bgm_instance_id"_v);
            call_method(global["audio_bgm_stop_all"_v], 1);
        },
        When::BeginStep);
    music.run.every(
        [&](Frame& f) {
            if (f.number() < 5)
            {
                return;
            }
            const Value track = Field(controller, "bgm_instance_id"_v);
            seen.push_back(std::to_string(f.number()) + " " + std::to_string(Exists(first)) + " " +
                           std::to_string(track == first) + " " +
                           (Exists(track) ? of(track)["bgm_now_pitch"_v].get().text() : "none") +
                           " playing " + std::to_string(Playing(kRoomMusic)));
        },
        When::DrawGuiEnd);
    const GameResult result = music.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "5 0 1 none playing 0");
    EXPECT_EQ(seen[1], "6 0 0 0.10 playing 0");
    EXPECT_EQ(seen[3].substr(seen[3].size() - 9), "playing 1");
}

TEST(FieldMusic, AMarkerWithin1600PixelsBringsInTheMonsterTheme)
{
    struct Case
    {
        const char* name;
        double distance;
        bool player;
        std::optional<double> theme;  // bgm_monsterTheme set on the controller, else 136
        bool on;
        double volume;  // the theme's target volume
        double timer;   // the deactivation timer after three steps
    };
    const Case cases[] = {
        {"at the player", 0, true, {}, true, 1, 0},
        {"800 pixels away", 800, true, {}, true, 0.5, 0},
        {"1200 pixels away", 1200, true, {}, true, 0.25, 0},
        {"exactly 1600 away", 1600, true, {}, true, 0, 0},
        {"a room's own theme", 800, true, 44, true, 0.5, 0},
        {"1601 away: counting towards off", 1601, true, {}, false, 0, 3},
        {"without a player nothing happens", 800, false, {}, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value controller;
        std::vector<std::string> first;
        double timer = -1;
        bool themeHeard = false;
        MusicRun music;
        music.run.frames(3);
        music.run.at(
            1,
            [&](Frame&) {
                if (c.player)
                {
                    MakePlayer();
                }
                MakeMonster(c.distance);
                controller = Make(obj_filed_bgm, 0, 0);
                if (c.theme)
                {
                    of(controller)["bgm_monsterTheme"_v] = *c.theme;
                }
            },
            When::BeginStep);
        music.run.at(
            1,
            [&](Frame&) {
                const Value theme = Field(controller, "monster_bgm_instance_id"_v);
                first.push_back(Field(controller, "monster_bgm_activate"_v).text());
                if (!c.on)
                {
                    first.push_back(std::to_string(theme == Value(noone)));
                    first.push_back(std::to_string(
                        *TrackField(controller, "bgm_instance_id"_v, "bgm_target_pitch"_v)));
                    return;
                }
                first.push_back(of(theme)["bgm_name"_v].get().text());
                first.push_back(of(theme)["bgm_now_vol"_v].get().text() + " " +
                                of(theme)["bgm_gain_duration"_v].get().text() + " " +
                                of(theme)["bgm_now_pitch"_v].get().text() + " " +
                                of(theme)["bgm_target_pitch"_v].get().text() + " " +
                                of(theme)["bgm_cross_fade"_v].get().text());
                EXPECT_NEAR(Num(theme, "bgm_target_vol"_v), c.volume, 1e-9);
                // The room's track, while it exists, sinks towards pitch 0.1.
                first.push_back(std::to_string(
                    *TrackField(controller, "bgm_instance_id"_v, "bgm_target_pitch"_v)));
            },
            When::DrawGuiEnd);
        music.run.at(
            3,
            [&](Frame&) {
                timer = Num(controller, "monster_bgm_deactivate_timer"_v);
                themeHeard = Playing(c.theme ? *c.theme : kMonsterTheme);
            },
            When::DrawGuiEnd);
        const GameResult result = music.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        const std::string themeName = std::to_string(c.theme ? static_cast<int>(*c.theme) : 136);
        if (c.on)
        {
            EXPECT_EQ(first, (std::vector<std::string>{"1", themeName, "0 16 0.10 1 1",
                                                       std::to_string(0.1)}));
        }
        else
        {
            EXPECT_EQ(first, (std::vector<std::string>{"0", "1", std::to_string(1.0)}));
        }
        EXPECT_EQ(timer, c.timer);
        EXPECT_EQ(themeHeard, c.on);
    }
}

// A monster near from the start, then gone out of range or dead: the theme plays on for the
// steps of the rule, then fades, and the room's music comes back winding up from pitch 0.1;
// the music list then ends the theme.
TEST(FieldMusic, TheThemeOutlastsTheMonsterAndTheRoomsMusicReturns)
{
    struct Case
    {
        const char* name;
        bool dies;       // the monster is destroyed; else it moves to 1601 pixels
        int stepsOnFor;  // steps after the change in which the theme still sounds at volume
    };
    const Case cases[] = {
        {"moved to 1601 pixels", false, 360},
        {"died while near", true, 160},
    };
    constexpr int kChange = 30;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value controller, theme;
        Monster monster;
        int switchedOff = 0;
        bool markerGoneAtOnce = false;
        std::vector<std::string> atSwitchOff;
        bool themeEnded = false;
        MusicRun music;
        music.run.frames(kChange + c.stepsOnFor + 250);
        music.run.at(
            1,
            [&](Frame&) {
                MakePlayer();
                monster = MakeMonster(800);
                controller = Make(obj_filed_bgm, 0, 0);
            },
            When::BeginStep);
        music.run.at(
            kChange,
            [&](Frame&) {
                if (c.dies)
                {
                    instance_destroy(monster.body, false);
                }
                else
                {
                    of(monster.body)["x"_v] = kPlayerX + 1601;
                }
            },
            When::BeginStep);
        music.run.every(
            [&](Frame& f) {
                if (f.number() == 1)
                {
                    theme = Field(controller, "monster_bgm_instance_id"_v);
                }
                if (f.number() == kChange)
                {
                    markerGoneAtOnce = !Exists(monster.marker);
                }
                if (switchedOff == 0 && Exists(theme) && Num(theme, "bgm_target_vol"_v) == 0)
                {
                    switchedOff = f.number();
                    const Value track = Field(controller, "bgm_instance_id"_v);
                    atSwitchOff.push_back(
                        Field(controller, "monster_bgm_activate"_v).text() + " " +
                        std::to_string(Field(controller, "monster_bgm_instance_id"_v) ==
                                       Value(noone)) +
                        " " + of(track)["bgm_name"_v].get().text() + " " +
                        of(track)["bgm_now_vol"_v].get().text() + " " +
                        of(track)["bgm_now_pitch"_v].get().text() + " " +
                        of(track)["bgm_target_pitch"_v].get().text() + " " +
                        of(track)["bgm_gain_duration"_v].get().text() + " " +
                        of(track)["bgm_cross_fade"_v].get().text());
                }
                if (switchedOff > 0 && !Exists(theme) && !Playing(kMonsterTheme))
                {
                    themeEnded = true;
                }
            },
            When::DrawGuiEnd);
        const GameResult result = music.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(markerGoneAtOnce, c.dies);
        // The marker follows its monster in its own Step, after the controller's: the
        // controller sees the change from the next step on.
        EXPECT_EQ(switchedOff, kChange + 1 + c.stepsOnFor);
        EXPECT_EQ(atSwitchOff, std::vector<std::string>{"0 1 122 0 0.10 1 32 1"});
        EXPECT_TRUE(themeEnded);
    }
}

// The darkness level of the first light manager, set at the start of each step: while it
// moves, the room's track is nudged 0.1 up or down and aims at 1 - d / 2; resting at 1 it aims
// at 0.3; from the step it reaches 1 the night layer plays at a fifth of the music volume.
TEST(FieldMusic, ThePitchFollowsTheDarknessAndTheNightLayerPlaysAtFullNight)
{
    struct Step
    {
        double darkness;  // < 0: no light manager
        bool nudged;
        double target;
        double night;  // the night voice's gain, with bgm_vol 0.5
    };
    struct Case
    {
        const char* name;
        bool lightAtCreate;  // a light manager exists before the controller
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"the darkness rising",
         false,
         {{0, false, 1, 0},
          {0, false, 1, 0},
          {0.25, true, 0.875, 0},
          {0.5, true, 0.75, 0},
          {0.75, true, 0.625, 0},
          {1, true, 0.5, 0.1},
          {1, false, 0.3, 0.1},
          {1, false, 0.3, 0.1},
          {0.5, true, 0.75, 0}}},
        {"a room entered at full night",
         true,
         {{1, true, 0.5, 0.1}, {1, false, 0.3, 0.1}, {1, false, 0.3, 0.1}}},
        {"without a light manager", false, {{-1, false, 1, 0}, {-1, false, 1, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value controller, light;
        std::vector<double> before, after, targets, nights;
        MusicRun music;
        music.run.frames(static_cast<int>(c.steps.size()));
        music.run.at(
            1,
            [&](Frame&) {
                global["bgm_vol"_v] = 0.5;
                if (c.steps.front().darkness >= 0)
                {
                    light = Make(obj_light_manager, 0, 0);
                    const double d = c.lightAtCreate ? c.steps.front().darkness : 0;
                    of(light)["shadow_alpha"_v] = d;
                    of(light)["target_shadow_alpha"_v] = d;
                }
                controller = Make(obj_filed_bgm, 0, 0);
            },
            When::BeginStep);
        music.run.every(
            [&](Frame& f) {
                const Step& s = c.steps[f.number() - 1];
                if (s.darkness >= 0)
                {
                    of(light)["shadow_alpha"_v] = s.darkness;
                    of(light)["target_shadow_alpha"_v] = s.darkness;
                }
                before.push_back(*TrackField(controller, "bgm_instance_id"_v, "bgm_now_pitch"_v));
            },
            When::BeginStep);
        // After the frame the track's End Step has eased the nudged pitch a sixteenth of the
        // way to the target: p + (target - p) / 16 gives back the nudged p. In the first frame
        // the track starts its sound instead.
        music.run.every(
            [&](Frame& f) {
                const double eased =
                    *TrackField(controller, "bgm_instance_id"_v, "bgm_now_pitch"_v);
                const double target =
                    *TrackField(controller, "bgm_instance_id"_v, "bgm_target_pitch"_v);
                after.push_back(f.number() == 1 ? eased : (16 * eased - target) / 15);
                targets.push_back(target);
                nights.push_back(SoundGain(Field(controller, "bgm_nightTheme_id"_v)));
            },
            When::DrawGuiEnd);
        const GameResult result = music.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        ASSERT_EQ(after.size(), c.steps.size());
        ASSERT_EQ(before.size(), c.steps.size());
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            SCOPED_TRACE(i);
            const double nudge = after[i] - before[i];
            if (c.steps[i].nudged)
            {
                EXPECT_NEAR(std::abs(nudge), 0.1, 1e-6);
            }
            else
            {
                EXPECT_NEAR(nudge, 0, 1e-6);
            }
            EXPECT_NEAR(targets[i], c.steps[i].target, 1e-9);
            EXPECT_NEAR(nights[i], c.steps[i].night, 1e-6);
        }
    }
}

// Room End: the monster theme is told to fade and forgotten, the night layer stops; the
// tracks themselves go on into the next room.
TEST(FieldMusic, RoomEndFadesTheThemeAndStopsTheNightLayer)
{
    wadgen::GameRoom next;
    next.name = "room_next";
    Value controller, theme;
    std::vector<std::string> seen;
    MusicRun music;
    music.run.addRoom(next).frames(6);
    music.run.at(
        1,
        [&](Frame&) {
            MakePlayer();
            MakeMonster(400);
            controller = Make(obj_filed_bgm, 0, 0);
        },
        When::BeginStep);
    music.run.at(
        3,
        [&](Frame&) {
            theme = Field(controller, "monster_bgm_instance_id"_v);
            seen.push_back(std::to_string(Playing(kNightTheme)) + " " +
                           std::to_string(Num(theme, "bgm_target_vol"_v)));
            room_goto(asset_get_index("room_next"));
        },
        When::BeginStep);
    // The first frame of the next room, before the game manager's first step there.
    music.run.at(
        4,
        [&](Frame&) {
            seen.push_back(musictest::CurrentRoomName() + " " + std::to_string(Exists(controller)) +
                           " " + std::to_string(Playing(kNightTheme)) + " " +
                           std::to_string(Exists(theme)) + " " +
                           std::to_string(Num(theme, "bgm_target_vol"_v)));
        },
        When::BeginStep);
    const GameResult result = music.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, (std::vector<std::string>{"1 0.750000", "room_next 0 0 1 0.000000"}));
}

TEST(MonsterMarker, ItFollowsItsMonsterAndEndsWithIt)
{
    struct Case
    {
        const char* name;
        bool target, moves, dies;
        bool exists;
        double x, y;  // where the marker is after the step
    };
    const Case cases[] = {
        {"it follows its monster", true, true, false, true, 300, 400},
        {"it ends when its monster is gone", true, false, true, false, 0, 0},
        {"without a target it stays where it is", false, false, false, true, 100, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value marker;
        std::vector<std::string> seen;
        gametest::GameRun run;
        run.frames(3);
        run.at(
            1,
            [&](Frame&) {
                const Value monster = Make(kMonster, 100, 100);
                marker = Make(obj_bgm_monsterTracker, 100, 100);
                seen.push_back(std::to_string(of(marker)["target_id"_v] == Value(noone)));
                if (c.target)
                {
                    of(marker)["target_id"_v] = monster;
                }
                if (c.moves)
                {
                    of(monster)["x"_v] = 300;
                    of(monster)["y"_v] = 400;
                }
                if (c.dies)
                {
                    instance_destroy(monster, false);
                }
            },
            When::BeginStep);
        run.at(
            2,
            [&](Frame&) {
                seen.push_back(std::to_string(Exists(marker)));
                if (Exists(marker))
                {
                    EXPECT_EQ(Num(marker, "x"_v), c.x);
                    EXPECT_EQ(Num(marker, "y"_v), c.y);
                }
            },
            When::BeginStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(seen, (std::vector<std::string>{"1", std::to_string(c.exists)}));
    }
}

// The keyboard test object: I bends its track's pitch to 0.5, O starts the sound of its own
// bgm_test (nothing when it has none), P stops all music; I after the track is gone does
// nothing.
TEST(MusicTestObject, ItsKeysDriveTheMusicList)
{
    constexpr int32_t kI = 73;
    constexpr int32_t kO = 79;
    constexpr int32_t kP = 80;
    struct Case
    {
        const char* name;
        std::optional<double> bgmTest;
        int tracksAfterO;
    };
    const Case cases[] = {
        {"O without bgm_test starts nothing", {}, 1},
        {"O with bgm_test starts that sound", 44, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value tester;
        std::vector<std::string> seen;
        MusicRun music;
        music.run.frames(11);
        music.run.key(kI, 3, 4).key(kO, 5, 6).key(kP, 7, 8).key(kI, 9, 10);
        music.run.at(
            1,
            [&](Frame&) {
                tester = Make(bgm_test1, 0, 0);
                if (c.bgmTest)
                {
                    of(tester)["bgm_test"_v] = *c.bgmTest;
                }
            },
            When::BeginStep);
        music.run.at(
            2,
            [&](Frame&) {
                const Value track = of(tester)["idtest"_v];
                seen.push_back(of(track)["bgm_name"_v].get().text() + " " +
                               std::to_string(Playing(kRoomMusic)));
            },
            When::EndStep);
        // Bent to 0.5 in the Step, then eased a sixteenth back towards 1 in the track's End
        // Step.
        music.run.at(
            3,
            [&](Frame&) {
                seen.push_back(std::to_string(Num(of(tester)["idtest"_v], "bgm_now_pitch"_v)));
            },
            When::EndStep);
        music.run.at(
            5, [&](Frame&) { seen.push_back(instance_number(obj_bgm_instance).text()); },
            When::EndStep);
        music.run.at(
            8,
            [&](Frame&) {
                seen.push_back(instance_number(obj_bgm_instance).text() + " " +
                               std::to_string(Playing(kRoomMusic)));
            },
            When::DrawGuiEnd);
        const GameResult result = music.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(seen, (std::vector<std::string>{"122 1", std::to_string(0.53125),
                                                  std::to_string(c.tracksAfterO), "0 0"}));
    }
}

}  // namespace field_music_test
