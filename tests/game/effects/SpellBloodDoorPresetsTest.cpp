// The spell, explosion, heart, blood, glitch, door, key, button and flower presets through the
// running game: what each bursts when it is made and streams in its first step, the step in which
// it ends (a burst by its timer, a stream once its owner asks, a timed stream by its own alarm),
// its sounds and the blood falls' loops; that none leaves a particle system, part type, list or
// sound emitter behind when it ends or when its room does; the presets that follow a bone or a
// character; the blood dust's drift towards the camera.
#include "game/GameFixture.h"
#include "game/effects/EffectHelpers.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace spell_blood_door_presets_test
{

using namespace game;
using namespace effectstest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kFar = -6000;

bool Playing(int sound)
{
    return audio_is_playing(sound).truthy();
}

enum class Kind
{
    Burst,   // ends in the Step that counts its timer down to 0
    Stream,  // ends `timer` Steps after the one that stops it
    Timed,   // a stream whose own alarm asks it to end
};

struct Preset
{
    const char* name;
    Obj object;
    Kind kind;
    int burst;      // particles out when it is made
    int streamMin;  // particles its streams make in its first step (the chance streams vary)
    int streamMax;
    int timer;       // destroy_timer
    int alarm = 0;   // the alarm stage whose Step stops a timed stream
    int sound = -1;  // the sound it plays when made
};

const Preset kPresets[] = {
    {"foxWitch_spell_cast", obj_effect_foxWitch_spell_cast, Kind::Stream, 0, 7, 7, 36},
    {"foxWitch_spell_glow", obj_effect_foxWitch_spell_glow, Kind::Stream, 0, 2, 3, 60},
    {"foxWitch_spell_up", obj_effect_foxWitch_spell_up, Kind::Burst, 47, 0, 0, 48},
    {"foxWitch_spell_explode", obj_effect_foxWitch_spell_explode, Kind::Burst, 55, 0, 0, 180, 0,
     38},
    {"sawHiuman", obj_effect_sawHiuman, Kind::Stream, 0, 0, 2, 90},
    {"teethExplode", obj_effect_teethExplode, Kind::Burst, 45, 0, 0, 26},
    {"teethExplode2", obj_effect_teethExplode2, Kind::Burst, 30, 0, 0, 95, 0, 112},
    {"cornTeeth_explode", obj_effect_cornTeeth_explode, Kind::Burst, 23, 0, 0, 90, 0, 9},
    {"heartExplode", obj_effect_heartExplode, Kind::Burst, 62, 0, 0, 80},
    {"heartProtect", obj_effect_heartProtect, Kind::Stream, 0, 1, 3, 500},
    {"heartProtect_break", obj_effect_heartProtect_break, Kind::Burst, 35, 0, 0, 140},
    {"bloodFall", obj_effect_bloodFall, Kind::Stream, 0, 16, 17, 65, 0, 143},
    {"bloodFall_small", obj_effect_bloodFall_small, Kind::Stream, 0, 3, 4, 65, 0, 124},
    {"bloodDust", obj_effect_bloodDust, Kind::Stream, 0, 4, 5, 190},
    {"in_blood", obj_effect_in_blood, Kind::Stream, 0, 3, 3, 40},
    {"blood_up", obj_effect_blood_up, Kind::Timed, 0, 1, 3, 80, 160},
    {"bloodStorm", obj_effect_bloodStorm, Kind::Timed, 0, 8, 8, 80, 220, 88},
    {"bloodSteps_floor", obj_effect_bloodSteps_floor, Kind::Burst, 8, 0, 0, 80},
    {"bloodSteps_bubble", obj_effect_bloodSteps_bubble, Kind::Burst, 25, 0, 0, 40},
    {"bloodGlitch", obj_effect_bloodGlitch, Kind::Burst, 50, 0, 0, 120},
    {"glitch_black", obj_effect_glitch_black, Kind::Stream, 0, 1, 1, 80},
    {"humanDoor_open", obj_effect_humanDoor_open, Kind::Burst, 36, 0, 0, 80, 0, 51},
    {"magicDoor_open", obj_effect_magicDoor_open, Kind::Burst, 18, 0, 0, 80},
    {"grassDoor_open", obj_effect_grassDoor_open, Kind::Burst, 20, 0, 0, 80},
    {"chainDoor_open", obj_effect_chainDoor_open, Kind::Burst, 20, 0, 0, 60},
    {"floorButton_on", obj_effect_floorButton_on, Kind::Burst, 16, 0, 0, 62},
    {"nightButton_glow", obj_effect_nightButton_glow, Kind::Stream, 0, 1, 3, 60},
    {"nightButton_activate", obj_effect_nightButton_activate, Kind::Burst, 26, 0, 0, 80},
    {"nightButton_activate_2", obj_effect_nightButton_activate_2, Kind::Burst, 3, 0, 0, 150},
    {"nightDoor_key_glow", obj_effect_nightDoor_key_glow, Kind::Stream, 0, 1, 2, 60},
    {"nightDoor_key_red_glow", obj_effect_nightDoor_key_red_glow, Kind::Stream, 0, 1, 2, 60},
    {"toggleFlower_glow", obj_effect_toggleFlower_glow, Kind::Stream, 0, 2, 4, 80},
    {"toggleFlower_on", obj_effect_toggleFlower_on, Kind::Burst, 20, 0, 0, 80},
    {"toggleFlower_off", obj_effect_toggleFlower_off, Kind::Burst, 20, 0, 0, 80},
};

TEST(SpellBloodDoorPresets, EachPresetBurstsStreamsSoundsAndEndsAsItsRowSays)
{
    // All made in frame 1, far outside the view (where their particles take no time to draw);
    // the owners ask the streams to end at the start of frame 2, after their first step's
    // particles are counted. A second black glitch is ended as its cutscene does, by clearing its
    // stream_mode: it counts down from that step on and streams meanwhile.
    constexpr int kAsk = 2;
    constexpr int kLongest = 500;
    constexpr int kFrames = kAsk + kLongest + 2;
    constexpr int kGlitchTimer = 80;
    struct Seen
    {
        Value effect;
        int atCreate = -1, firstStep = -1, endedIn = 0;
    };
    std::vector<Seen> seen(std::size(kPresets));
    std::map<int, double> soundGains;
    Value glitch;
    int glitchEndedIn = 0, glitchLastBlots = -1;
    std::map<int, bool> loopsAlive, loopsAfter;
    Leftovers before, after;
    GameRun run;
    run.frames(kFrames);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = kSfxVolume;
            before = CountLeftovers();
            for (size_t i = 0; i < std::size(kPresets); ++i)
            {
                seen[i].effect = Make(kPresets[i].object, kFar, kFar);
                seen[i].atCreate = ParticleCount(seen[i].effect);
            }
            glitch = Make(obj_effect_glitch_black, kFar, kFar);
        },
        When::BeginStep);
    run.at(1, [&](Frame&) {
        for (const Preset& p : kPresets)
        {
            if (p.sound >= 0)
            {
                soundGains[p.sound] = audio_sound_get_gain(p.sound).real();
            }
        }
    });
    run.at(
        kAsk,
        [&](Frame&) {
            for (size_t i = 0; i < std::size(kPresets); ++i)
            {
                seen[i].firstStep = ParticleCount(seen[i].effect);
                if (kPresets[i].kind == Kind::Stream)
                {
                    of(seen[i].effect)["destroy_activate"_v] = true;
                }
            }
            of(glitch)["stream_mode"_v] = false;
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        for (size_t i = 0; i < std::size(kPresets); ++i)
        {
            if (seen[i].endedIn == 0 && !Exists(seen[i].effect))
            {
                seen[i].endedIn = f.number();
            }
        }
        if (glitchEndedIn == 0 && !Exists(glitch))
        {
            glitchEndedIn = f.number();
        }
        if (f.number() == kAsk + kGlitchTimer - 2)
        {
            glitchLastBlots = ParticleCount(glitch);
        }
        // The falls end in frame 67: their loops play up to then, and not after.
        for (const int sound : {143, 124})
        {
            if (f.number() == 66)
            {
                loopsAlive[sound] = Playing(sound);
            }
            if (f.number() == 68)
            {
                loopsAfter[sound] = Playing(sound);
            }
        }
        if (f.number() == kFrames)
        {
            after = CountLeftovers();
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(kPresets); ++i)
    {
        const Preset& p = kPresets[i];
        SCOPED_TRACE(p.name);
        EXPECT_EQ(seen[i].atCreate, p.burst);
        if (p.kind != Kind::Burst)
        {
            EXPECT_GE(seen[i].firstStep, p.streamMin);
            EXPECT_LE(seen[i].firstStep, p.streamMax);
        }
        const int endsIn = p.kind == Kind::Burst    ? p.timer
                           : p.kind == Kind::Stream ? kAsk + p.timer
                                                    : p.alarm + p.timer;
        EXPECT_EQ(seen[i].endedIn, endsIn);
    }
    EXPECT_EQ(glitchEndedIn, kAsk + kGlitchTimer - 1);
    EXPECT_GT(glitchLastBlots, 0);
    for (const int sound : {143, 124})
    {
        SCOPED_TRACE(sound);
        EXPECT_TRUE(loopsAlive[sound]);
        EXPECT_FALSE(loopsAfter[sound]);
    }
    // The sounds of frame 1, each at the game's sound volume.
    std::multiset<int> heard, expected;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        if (s.frame == 1)
        {
            heard.insert(s.sound);
        }
    }
    for (const Preset& p : kPresets)
    {
        if (p.sound >= 0)
        {
            expected.insert(p.sound);
            EXPECT_EQ(soundGains[p.sound], kSfxVolume) << p.name;
        }
    }
    EXPECT_EQ(heard, expected);
    ExpectNoLeftovers(before, after);
}

TEST(SpellBloodDoorPresets, PresetsRemovedWithTheirRoomLeaveNothingBehind)
{
    // Three of each preset, the room left in the step they are made: only their Clean Up runs.
    // The sound emitters go too (the second teeth explosion's as well), and with them the falls'
    // loops.
    constexpr int kEach = 3;
    Leftovers before, after;
    int alive = -1;
    bool loops = true;
    GameRun run;
    wadgen::GameRoom second;
    second.name = "room_second";
    run.addRoom(second);
    run.frames(3);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = kSfxVolume;
            before = CountLeftovers();
            for (int n = 0; n < kEach; ++n)
            {
                for (const Preset& p : kPresets)
                {
                    Make(p.object);
                }
            }
            room_goto(asset_get_index("room_second"));
        },
        When::BeginStep);
    run.at(3, [&](Frame&) {
        alive = instance_number(obj_effect_parent).toInt();
        loops = Playing(143) || Playing(124);
        after = CountLeftovers();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(loops);
    ExpectNoLeftovers(before, after);
}

TEST(SpellBloodDoorPresets, ABloodFallEndsItsOwnLoopOnly)
{
    // Two large falls and a small one stream in one room; each loops its sound on its own
    // emitter. Ending one large fall leaves the other's loop of the same sound playing.
    std::vector<std::string> heard;
    GameRun run;
    run.frames(8);
    Value first, second, small;
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = kSfxVolume;
            first = Make(obj_effect_bloodFall, 400, 300);
            second = Make(obj_effect_bloodFall, 1400, 300);
            small = Make(obj_effect_bloodFall_small, 900, 600);
        },
        When::BeginStep);
    run.at(
        3, [&](Frame&) { instance_destroy(first); }, When::BeginStep);
    run.at(
        6, [&](Frame&) { instance_destroy(second); }, When::BeginStep);
    for (const int frame : {2, 4, 7})
    {
        run.at(frame, [&](Frame&) {
            heard.push_back(std::to_string(Playing(143)) + std::to_string(Playing(124)));
        });
    }
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(heard, (std::vector<std::string>{"11", "11", "01"}));
}

TEST(SpellBloodDoorPresets, FollowersTrackTheirTargetAndEndOnceItIsGone)
{
    // A spell glow made at (400, 300) whose witch's staff bone is at (1400, 700): its regions go
    // to the bone before its first particles, so the light gathers there and not where it was
    // made. A glow whose witch lacks bone_body_y stays unmoved; one without a witch streams on.
    // A key glow that its door moves from (1100, 150) to (1100, 450) right after making it glows
    // at the new place only. The wading blood copies its character's position after each Step. Both
    // followed targets are removed at the start of frame 10: each asks to end in that Step, stops
    // its streams in the next and then fades over its timer.
    constexpr int kGone = 10;
    constexpr int kGlowTimer = 60;
    constexpr int kSplashTimer = 40;
    Value witch, halfWitch, character, glow, halfGlow, lonely, splash, key;
    int glowEnded = 0, splashEnded = 0;
    bool lonelyAtEnd = false, halfMoved = false;
    std::string glowAt, splashAt;
    bool litAtBone = false, litAtMaking = false, keyLitNew = false, keyLitOld = false;
    GameRun run;
    run.frames(kGone + kGlowTimer + 2);
    run.at(
        1,
        [&](Frame&) {
            witch = frameworktest::MakeBox(dummyActivate, 1200, 900);
            of(witch)["bone_body_x"_v] = 1400;
            of(witch)["bone_body_y"_v] = 700;
            halfWitch = frameworktest::MakeBox(dummyActivate, 100, 1000);
            of(halfWitch)["bone_body_x"_v] = 1700;
            character = frameworktest::MakeBox(dummyActivate, 700, 800);
            glow = Make(obj_effect_foxWitch_spell_glow, 400, 300);
            of(glow)["target_id"_v] = witch;
            halfGlow = Make(obj_effect_foxWitch_spell_glow, 200, 950);
            of(halfGlow)["target_id"_v] = halfWitch;
            lonely = Make(obj_effect_foxWitch_spell_glow, 1700, 150);
            splash = Make(obj_effect_in_blood, 900, 850);
            of(splash)["target_id"_v] = character;
            key = Make(obj_effect_nightDoor_key_glow, 1100, 150);
            of(key)["y"_v] = 450;
        },
        When::BeginStep);
    run.at(
        kGone,
        [&](Frame&) {
            frameworktest::Remove(witch);
            frameworktest::Remove(character);
        },
        When::BeginStep);
    run.at(1, [&](Frame&) {
        glowAt = of(glow)["target_x"_v].get().text() + " " + of(glow)["target_y"_v].get().text();
        splashAt = of(splash)["x"_v].get().text() + " " + of(splash)["y"_v].get().text();
    });
    run.at(
        kGone - 1,
        [&](Frame& f) {
            for (int dy = -80; dy <= 80; dy += 8)
            {
                for (int dx = -80; dx <= 80; dx += 8)
                {
                    litAtBone = litAtBone || f.surfacePixel(1400 + dx, 700 + dy) != 0xFF000000u;
                    litAtMaking = litAtMaking || f.surfacePixel(400 + dx, 300 + dy) != 0xFF000000u;
                }
            }
            for (int dy = -40; dy <= 40; dy += 4)
            {
                for (int dx = -40; dx <= 40; dx += 4)
                {
                    keyLitNew = keyLitNew || f.surfacePixel(1100 + dx, 450 + dy) != 0xFF000000u;
                    keyLitOld = keyLitOld || f.surfacePixel(1100 + dx, 150 + dy) != 0xFF000000u;
                }
            }
        },
        When::DrawGuiEnd);
    run.every([&](Frame& f) {
        if (glowEnded == 0 && !Exists(glow))
        {
            glowEnded = f.number();
        }
        if (splashEnded == 0 && !Exists(splash))
        {
            splashEnded = f.number();
        }
        halfMoved = halfMoved || variable_instance_exists(halfGlow, "target_x").truthy();
        lonelyAtEnd = Exists(lonely);
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(glowAt, "1400 700");
    EXPECT_EQ(splashAt, "700 800");
    EXPECT_TRUE(litAtBone);
    EXPECT_FALSE(litAtMaking);
    EXPECT_FALSE(halfMoved);
    EXPECT_TRUE(keyLitNew);
    EXPECT_FALSE(keyLitOld);
    EXPECT_EQ(glowEnded, kGone + 1 + kGlowTimer);
    EXPECT_EQ(splashEnded, kGone + 1 + kSplashTimer);
    EXPECT_TRUE(lonelyAtEnd);
}

TEST(SpellBloodDoorPresets, TheBloodDustDriftsAnEighthOfTheWayToTheCamera)
{
    // The camera looks at (800, 400). A dust placed at the room's origin is drawn at offsets that
    // close 1/8 of the distance left in each Step; one placed elsewhere starts from where it
    // stands. Without a camera the offset stays.
    struct Case
    {
        const char* name;
        double x, y;
        bool camera;
        const char* afterStep1;
        const char* afterStep2;
    };
    const Case cases[] = {
        {"at the origin", 0, 0, true, "100 50", "187.50 93.75"},
        {"elsewhere", 400, 240, true, "450 260", "493.75 277.50"},
        {"without a camera", 0, 0, false, "0 0", "0 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value dust;
        std::vector<std::string> offsets;
        GameRun run;
        if (c.camera)
        {
            run.place(obj_camera_manager, 800, 400);
        }
        run.frames(2);
        run.at(
            1, [&](Frame&) { dust = Make(obj_effect_bloodDust, c.x, c.y); }, When::BeginStep);
        run.every([&](Frame&) {
            offsets.push_back(of(dust)["target_x"_v].get().text() + " " +
                              of(dust)["target_y"_v].get().text());
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(offsets, (std::vector<std::string>{c.afterStep1, c.afterStep2}));
    }
}

}  // namespace spell_blood_door_presets_test
