// The flower, pot, urn, nature, ambience and machine presets through the running game: the
// particles each bursts when it is made, the step in which it stops and ends, its flashes, sounds
// and lights; that none leaves a particle system, part type, list or sound emitter behind; and
// the presets that follow the view, a bone or a target, end on an alarm or at nightfall, shake the
// camera, carry a light, walk, spin or stretch.
#include "game/GameFixture.h"
#include "game/effects/EffectHelpers.h"
#include "game/framework/ScriptActors.h"
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace nature_machine_presets_test
{

using namespace game;
using namespace effectstest;
using frameworktest::MakeBox;
using frameworktest::Num;
using frameworktest::Remove;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// Far to the left of the room: the particles of the table cost no drawing there.
constexpr double kAwayX = -20000;
constexpr double kAwayY = 540;

bool Streams(const Value& effect)
{
    return of(effect)["stream_mode"_v].get().truthy();
}

// Alarm 0 of an instance: its steps left (-1 when not set).
double Alarm0(const Value& id)
{
    double steps = -1;
    for ([[maybe_unused]] Inst i : with(id))
    {
        steps = Builtin<"alarm_get">(0).real();
    }
    return steps;
}

void SetAlarm0(const Value& id, double steps)
{
    for ([[maybe_unused]] Inst i : with(id))
    {
        alarm_set(0, steps);
    }
}

// The instance of the type with the highest id (the newest), noone without any.
Value Newest(Obj type)
{
    double newest = noone;
    for (Inst i : with(type))
    {
        newest = std::max(newest, i["id"_v].get().real());
    }
    return newest;
}

int Count(Obj type)
{
    return instance_number(type).toInt();
}

std::vector<Value> All(Obj type)
{
    std::vector<Value> ids;
    for (Inst i : with(type))
    {
        ids.push_back(i["id"_v].get());
    }
    return ids;
}

struct Preset
{
    const char* name;
    Obj object;
    int burst;  // particles out in the step its bursts come (0 for a stream)
    int timer;  // destroy_timer: a burst ends in that Step, a stream that many after its stop
    bool stream;
    int stopsAfter = 0;  // a stream that stops itself: its alarm 0 (0: its owner stops it)
    std::vector<int> sounds = {};  // the sound it plays when made, one of these
    double flash = 0;              // the scale of its damage flash (0: none)
    bool burstsLater = false;      // its bursts come from its Alarm 0, set to 1
    int lights = 0;                // the lights (obj_light_preset) it makes
    int urnLights = 0;             // the turning lights (obj_urn_break_light) it makes
};

const Preset kPresets[] = {
    {"pot_glow", obj_effect_pot_glow, 0, 80, true},
    {"pot_done", obj_effect_pot_done, 31, 142, false, 0, {}, 2},
    {"pot_itemGet", obj_effect_pot_itemGet, 56, 86, false, 0, {}, 2},
    {"nightFlower_glow", obj_effect_nightFlower_glow, 0, 80, true},
    {"nightFlower_pick", obj_effect_nightFlower_pick, 23, 60, false},
    {"nightFlower_doorOpen", obj_effect_nightFlower_doorOpen, 6, 80, false},
    {"bloodFlower_bleed", obj_effect_bloodFlower_bleed, 0, 90, true, 120},
    {"bloodFlower_bloodStain", obj_effect_bloodFlower_bloodStain, 0, 80, true, 210},
    {"bloodFlower_explode", obj_effect_bloodFlower_explode, 66, 80, false},
    {"bloodFlower_glow", obj_effect_bloodFlower_glow, 0, 80, true},
    // Two bursts of twenty shards.
    {"bloodFlower_pick", obj_effect_bloodFlower_pick, 43, 60, false},
    {"urn_magicCircle", obj_effect_urn_magicCircle, 0, 260, true, 300, {}, 0, false, 0, 5},
    {"urn_bloodRain_up", obj_effect_urn_bloodRain_up, 0, 40, true, 300, {63}},
    {"urn_break", obj_effect_urn_break, 43, 80, false, 0, {}, 3},
    {"foxFootsteps", obj_effect_foxFootsteps, 7, 180, false, 0, {}, 0, true},
    {"leafHider_leaf", obj_effect_leafHider_leaf, 47, 60, false},
    {"torchFire", obj_effect_torchFire, 0, 66, true},
    {"caldle_glow", obj_effect_caldle_glow, 0, 86, true},
    {"fishGlow", obj_effect_fishGlow, 0, 40, true, 0, {}, 0, false, 1},
    {"butterflyTrace", obj_effect_butterflyTrace, 0, 110, true, 0, {}, 0, false, 1},
    {"butterflyGlow", obj_effect_butterflyGlow, 0, 150, true},
    {"butterfly_darkGlow", obj_effect_butterfly_darkGlow, 0, 80, true},
    {"in_water", obj_effect_in_water, 0, 40, true},
    {"dustOld", obj_effect_dustOld, 0, 260, true},
    {"nightDust", obj_effect_nightDust, 0, 80, true},
    {"dirtyDust", obj_effect_dirtyDust, 0, 120, true},
    {"sunAndBlue", obj_effect_sunAndBlue, 0, 160, true},
    {"sunAndGrass", obj_effect_sunAndGrass, 0, 160, true},
    {"woodBreak", obj_effect_woodBreak, 21, 80, false},
    {"stoneBreak", obj_effect_stoneBreak, 52, 102, false},
    {"meetBreak", obj_effect_meetBreak, 37, 180, false, 0, {105, 147, 76, 49}},
    {"corpsCart_fill", obj_effect_corpsCart_fill, 36, 80, false},
    {"washerBubble", obj_effect_washerBubble, 0, 40, true},
    {"legholdTrap_ready", obj_effect_legholdTrap_ready, 11, 50, false, 0, {67}},
    {"legholdTrap_on", obj_effect_legholdTrap_on, 59, 60, false, 0, {62}, 3},
    {"brainWashMachine_spark", obj_effect_brainWashMachine_spark, 7, 60, false},
    {"brainWashMashine_on", obj_effect_brainWashMashine_on, 0, 80, true},
    {"brainWashMachine_burst", obj_effect_brainWashMachine_burst, 0, 60, true},
    {"brainWashMashine_laser", obj_effect_brainWashMashine_laser, 0, 60, true},
};

TEST(NatureMachinePresets, EachPresetBurstsStopsAndEndsAsItsRowSays)
{
    // All made in frame 1; the streams that their owners stop are asked to at the start of frame
    // 5. A preset still there after the last frame shows how far its countdown or its alarm has
    // come.
    constexpr int kAsk = 5;
    constexpr int kFrames = 182;
    struct Seen
    {
        Value effect;
        int atCreate = -1, atBursts = -1, endedIn = 0, flashes = 0, lights = 0, urnLights = 0;
        double flashScale = 0, alarm = -1, lastTimer = 0, lastAlarm = -1;
        bool lastStreams = false;
    };
    std::vector<Seen> seen(std::size(kPresets));
    std::map<int, double> soundGains;
    GameRun run;
    run.frames(kFrames);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = kSfxVolume;
            for (size_t i = 0; i < std::size(kPresets); ++i)
            {
                const int flashes = Count(obj_light_damageFlash);
                const int lights = Count(obj_light_preset);
                const int urnLights = Count(obj_urn_break_light);
                seen[i].effect = Make(kPresets[i].object, kAwayX, kAwayY);
                seen[i].atCreate = ParticleCount(seen[i].effect);
                seen[i].alarm = Alarm0(seen[i].effect);
                seen[i].flashes = Count(obj_light_damageFlash) - flashes;
                seen[i].lights = Count(obj_light_preset) - lights;
                seen[i].urnLights = Count(obj_urn_break_light) - urnLights;
                seen[i].flashScale =
                    seen[i].flashes > 0 ? Num(Newest(obj_light_damageFlash), "image_xscale"_v) : 0;
            }
        },
        When::BeginStep);
    run.at(1, [&](Frame&) {
        for (const Preset& p : kPresets)
        {
            for (const int s : p.sounds)
            {
                soundGains[s] = audio_sound_get_gain(s).real();
            }
        }
    });
    run.at(
        kAsk,
        [&](Frame&) {
            for (size_t i = 0; i < std::size(kPresets); ++i)
            {
                if (kPresets[i].stream && kPresets[i].stopsAfter == 0)
                {
                    of(seen[i].effect)["destroy_activate"_v] = true;
                }
            }
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        for (size_t i = 0; i < std::size(kPresets); ++i)
        {
            Seen& s = seen[i];
            if (s.endedIn != 0)
            {
                continue;
            }
            if (!Exists(s.effect))
            {
                s.endedIn = f.number();
                continue;
            }
            if (f.number() == 1)
            {
                s.atBursts = ParticleCount(s.effect);
            }
            s.lastTimer = Num(s.effect, "destroy_timer"_v);
            s.lastStreams = Streams(s.effect);
            s.lastAlarm = Alarm0(s.effect);
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(kPresets); ++i)
    {
        const Preset& p = kPresets[i];
        const Seen& s = seen[i];
        SCOPED_TRACE(p.name);
        EXPECT_EQ(s.atCreate, p.burstsLater ? 0 : p.burst);
        EXPECT_EQ(s.atBursts, p.burst);
        EXPECT_EQ(s.flashes, p.flash > 0 ? 1 : 0);
        EXPECT_EQ(s.flashScale, p.flash);
        EXPECT_EQ(s.lights, p.lights);
        EXPECT_EQ(s.urnLights, p.urnLights);
        if (!p.stream)
        {
            EXPECT_EQ(s.endedIn, p.timer);
            continue;
        }
        // Made in frame 1, a stream stops in the Step of its stop frame.
        const int stop = p.stopsAfter > 0 ? p.stopsAfter : kAsk;
        if (p.stopsAfter > 0)
        {
            EXPECT_EQ(s.alarm, p.stopsAfter);
        }
        if (stop + p.timer <= kFrames)
        {
            EXPECT_EQ(s.endedIn, stop + p.timer);
        }
        else if (stop <= kFrames)
        {
            EXPECT_EQ(s.endedIn, 0);
            EXPECT_FALSE(s.lastStreams);
            EXPECT_EQ(s.lastTimer, p.timer - (kFrames - stop));
        }
        else
        {
            EXPECT_EQ(s.endedIn, 0);
            EXPECT_TRUE(s.lastStreams);
            EXPECT_EQ(s.lastAlarm, stop - kFrames);
        }
    }
    // The sounds of frame 1, each at the game's sound volume.
    std::multiset<int> heard;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        if (s.frame == 1)
        {
            heard.insert(s.sound);
        }
    }
    size_t playing = 0;
    for (const Preset& p : kPresets)
    {
        if (p.sounds.empty())
        {
            continue;
        }
        SCOPED_TRACE(p.name);
        int found = 0;
        for (const int s : p.sounds)
        {
            found += static_cast<int>(heard.count(s));
        }
        EXPECT_EQ(found, 1);
        ++playing;
        for (const int s : p.sounds)
        {
            if (heard.count(s) > 0)
            {
                EXPECT_EQ(soundGains[s], kSfxVolume);
            }
        }
    }
    EXPECT_EQ(heard.size(), playing);
}

TEST(NatureMachinePresets, PresetsDestroyedByTheirOwnersLeaveNothingBehind)
{
    // A hundred of each preset, destroyed in the step they are made: the spark's trail type,
    // which it does not list, and the flesh burst's sound emitter go too.
    constexpr int kCycles = 100;
    Leftovers before, after;
    int alive = -1;
    GameRun run;
    run.frames(3);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = kSfxVolume;
            before = CountLeftovers();
            for (int n = 0; n < kCycles; ++n)
            {
                for (const Preset& p : kPresets)
                {
                    instance_destroy(Make(p.object, kAwayX, kAwayY));
                }
            }
        },
        When::BeginStep);
    run.at(3, [&](Frame&) {
        alive = Count(obj_effect_parent);
        after = CountLeftovers();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(after.systems, before.systems);
    EXPECT_EQ(after.emitters, before.emitters);
    EXPECT_EQ(after.types, before.types);
    EXPECT_EQ(after.lists, before.lists);
    EXPECT_EQ(after.soundEmitters, before.soundEmitters);
    EXPECT_EQ(after.nextSystem, before.nextSystem);
}

TEST(NatureMachinePresets, StreamsThatEndThemselvesStopWhenTheirAlarmRings)
{
    // Their alarms brought forward to 3 steps: in frame 3 the streams stop and the fade begins.
    const Obj kStopping[] = {obj_effect_bloodFlower_bleed, obj_effect_bloodFlower_bloodStain,
                             obj_effect_urn_magicCircle, obj_effect_urn_bloodRain_up};
    std::vector<Value> effects;
    std::vector<std::vector<bool>> streams(std::size(kStopping));
    GameRun run;
    run.frames(4);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = kSfxVolume;
            for (const Obj o : kStopping)
            {
                effects.push_back(Make(o, kAwayX, kAwayY));
                SetAlarm0(effects.back(), 3);
            }
        },
        When::BeginStep);
    run.every([&](Frame&) {
        for (size_t i = 0; i < effects.size(); ++i)
        {
            streams[i].push_back(Streams(effects[i]) &&
                                 !of(effects[i])["destroy_activate"_v].get().truthy());
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < effects.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(streams[i], (std::vector<bool>{true, true, false, false}));
    }
}

TEST(NatureMachinePresets, ViewPresetsEaseTowardsTheCameraFromTheRoomOrigin)
{
    // Made at (400, 300) with the camera at (1600, 900): the point the system is drawn at starts
    // at the origin and closes an eighth (dust) or a sixteenth (sunlight) of the way each step.
    struct Case
    {
        const char* name;
        Obj object;
        double x1, y1, x2, y2;  // after the first and the second Step
    };
    const Case cases[] = {
        {"dustOld", obj_effect_dustOld, 200, 112.5, 375, 210.9375},
        {"nightDust", obj_effect_nightDust, 200, 112.5, 375, 210.9375},
        {"sunAndBlue", obj_effect_sunAndBlue, 100, 56.25, 193.75, 108.984375},
        {"sunAndGrass", obj_effect_sunAndGrass, 100, 56.25, 193.75, 108.984375},
    };
    for (const bool camera : {true, false})
    {
        SCOPED_TRACE(camera);
        std::vector<Value> effects;
        std::vector<std::vector<double>> points(std::size(cases));
        GameRun run;
        if (camera)
        {
            run.place(obj_camera_manager, 1600, 900);
        }
        run.frames(2);
        run.at(
            1,
            [&](Frame&) {
                for (const Case& c : cases)
                {
                    effects.push_back(Make(c.object, 400, 300));
                }
            },
            When::BeginStep);
        run.every([&](Frame&) {
            for (size_t i = 0; i < effects.size(); ++i)
            {
                points[i].push_back(Num(effects[i], "target_x"_v));
                points[i].push_back(Num(effects[i], "target_y"_v));
            }
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            const Case& c = cases[i];
            SCOPED_TRACE(c.name);
            const std::vector<double> expected = camera
                                                     ? std::vector<double>{c.x1, c.y1, c.x2, c.y2}
                                                     : std::vector<double>{0, 0, 0, 0};
            EXPECT_EQ(points[i], expected);
        }
    }
}

TEST(NatureMachinePresets, DarknessEndsTheSunlightTheDayButterfliesAndTheSplash)
{
    // One light manager whose darkness is set before each frame's steps: 0.79 from frame 1,
    // 0.799995 from frame 3 (the sunlight asks to end, the rest stream on), 0.9999 from frame 5
    // and 0.999995 from frame 7 (now the butterflies and the splash ask too). A preset stops its
    // streams in the Step after the one that found the darkness.
    const std::map<int, double> kDarkness = {{1, 0.79}, {3, 0.799995}, {5, 0.9999}, {7, 0.999995}};
    struct Case
    {
        const char* name;
        Obj object;
        int stopsIn;
    };
    const Case cases[] = {
        {"sunAndBlue", obj_effect_sunAndBlue, 4},
        {"sunAndGrass", obj_effect_sunAndGrass, 4},
        {"butterflyGlow", obj_effect_butterflyGlow, 8},
        {"in_water", obj_effect_in_water, 8},
    };
    Value manager;
    std::vector<Value> effects;
    std::vector<int> stoppedIn(std::size(cases), 0);
    double darkness = 0;
    GameRun run;
    run.frames(9);
    run.every(
        [&](Frame& f) {
            if (kDarkness.count(f.number()) > 0)
            {
                darkness = kDarkness.at(f.number());
            }
            if (f.number() == 1)
            {
                manager = MakeBox(obj_light_manager, 0, 0);
                for (const Case& c : cases)
                {
                    effects.push_back(Make(c.object, kAwayX, kAwayY));
                }
            }
            of(manager)["shadow_alpha"_v] = darkness;
            of(manager)["target_shadow_alpha"_v] = darkness;
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        for (size_t i = 0; i < effects.size(); ++i)
        {
            if (stoppedIn[i] == 0 && !Streams(effects[i]))
            {
                stoppedIn[i] = f.number();
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(stoppedIn[i], cases[i].stopsIn);
    }
}

TEST(NatureMachinePresets, TheButterflyTraceStandsNineHundredPixelsFromThePlayer)
{
    // Each frame a new trace with the player and the table placed anew: after its first Step it
    // stands 900 pixels from the player along the line to the table, its light with it; within
    // 900 pixels it flashes (scale 5), its light goes and its streams stop in that same step.
    struct Case
    {
        double px, py, fx, fy;
        double x, y;
        bool arrives;
    };
    const Case cases[] = {
        {0, 500, 2000, 500, 900, 500, false},  {100, 100, 100, 1100, 100, 1000, false},
        {0, 300, 900, 300, 900, 300, true},    {0, 300, 900.0001, 300, 900, 300, false},
        {300, 200, 300, 200, 1200, 200, true},
    };
    Value player, table, trace, light;
    struct Seen
    {
        double x = 0, y = 0, lightX = 0, lightY = 0, flashScale = 0;
        bool lightLeft = false, streams = false;
        int flashes = 0;
    };
    std::vector<Seen> seen(std::size(cases));
    int flashesBefore = 0;
    GameRun run;
    run.frames(static_cast<int>(std::size(cases)));
    run.every(
        [&](Frame& f) {
            const Case& c = cases[static_cast<size_t>(f.number() - 1)];
            if (f.number() == 1)
            {
                playertest::SetGameGlobals();
                player = MakeBox(obj_player, 0, 0);
                table = MakeBox(obj_friendsOnTable, 0, 0);
            }
            else
            {
                Remove(trace);
            }
            of(player)["x"_v] = c.px;
            of(player)["y"_v] = c.py;
            of(table)["x"_v] = c.fx;
            of(table)["y"_v] = c.fy;
            trace = Make(obj_effect_butterflyTrace, 5000, 5000, "Instances_light");
            light = of(trace)["mainGlow"_v];
            flashesBefore = Count(obj_light_damageFlash);
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        Seen& s = seen[static_cast<size_t>(f.number() - 1)];
        s.x = Num(trace, "x"_v);
        s.y = Num(trace, "y"_v);
        s.lightLeft = Exists(light);
        if (s.lightLeft)
        {
            s.lightX = Num(light, "x"_v);
            s.lightY = Num(light, "y"_v);
        }
        s.streams = Streams(trace);
        s.flashes = Count(obj_light_damageFlash) - flashesBefore;
        s.flashScale = s.flashes > 0 ? Num(Newest(obj_light_damageFlash), "image_xscale"_v) : 0;
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        const Seen& s = seen[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(s.x, c.x);
        EXPECT_EQ(s.y, c.y);
        EXPECT_EQ(s.streams, !c.arrives);
        EXPECT_EQ(s.lightLeft, !c.arrives);
        EXPECT_EQ(s.flashes, c.arrives ? 1 : 0);
        if (c.arrives)
        {
            EXPECT_EQ(s.flashScale, 5);
        }
        else
        {
            EXPECT_EQ(s.lightX, c.x);
            EXPECT_EQ(s.lightY, c.y);
        }
    }
}

TEST(NatureMachinePresets, TheFishGlowCarriesItsLightOnTheBone)
{
    // A glow on a fish with bone variables and one on a fish without them, both made at
    // (400, 300): the light starts 100 pixels above the glow, then stands on the bone of the fish
    // that has one, and follows it when the bone moves in frame 3.
    Value boned, plain, onBoned, onPlain;
    std::vector<std::string> lights;
    std::string lightAtCreate;
    auto where = [](const Value& id) {
        return of(id)["x"_v].get().text() + " " + of(id)["y"_v].get().text();
    };
    GameRun run;
    run.frames(3);
    run.at(
        1,
        [&](Frame&) {
            boned = MakeBox(obj_friendsOnTable, 900, 900);
            of(boned)["bone_body_x"_v] = 700;
            of(boned)["bone_body_y"_v] = 400;
            plain = MakeBox(obj_friendsOnTable, 900, 900);
            onBoned = Make(obj_effect_fishGlow, 400, 300, "Instances_obj");
            of(onBoned)["target_id"_v] = boned;
            onPlain = Make(obj_effect_fishGlow, 400, 300, "Instances_obj");
            of(onPlain)["target_id"_v] = plain;
            lightAtCreate = where(of(onBoned)["light"_v]);
        },
        When::BeginStep);
    run.at(
        3,
        [&](Frame&) {
            of(boned)["bone_body_x"_v] = 720;
            of(boned)["bone_body_y"_v] = 380;
        },
        When::BeginStep);
    run.every([&](Frame&) {
        lights.push_back(where(of(onBoned)["light"_v]) + " / " + where(of(onPlain)["light"_v]));
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(lightAtCreate, "400 200");
    EXPECT_EQ(lights, (std::vector<std::string>{"700 400 / 400 200", "700 400 / 400 200",
                                                "720 380 / 400 200"}));
}

TEST(NatureMachinePresets, FollowersEndOnceTheirTargetIsGone)
{
    // The fish glow and the splash find their target gone in the Step of frame 10, stop in
    // frame 11 and end 40 steps later; the fish glow's light goes with it, dark from frame 10.
    // The splash stands where its character stood a step before. Without a target (noone) both
    // stream on.
    struct Case
    {
        const char* name;
        Obj object;
        bool light;
    };
    const Case cases[] = {
        {"fishGlow", obj_effect_fishGlow, true},
        {"in_water", obj_effect_in_water, false},
    };
    constexpr int kGone = 10;
    constexpr int kEnd = kGone + 1 + 40;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value target, followed, alone, light;
        int endedIn = 0, lightEndedIn = 0, activeUntil = 0;
        bool aloneAtEnd = false;
        std::string placeAt2;
        GameRun run;
        run.frames(kEnd);
        run.at(
            1,
            [&](Frame&) {
                target = MakeBox(obj_friendsOnTable, 500, 400);
                followed = Make(c.object, 100, 100);
                of(followed)["target_id"_v] = target;
                alone = Make(c.object, 100, 100);
                if (c.light)
                {
                    light = of(followed)["light"_v];
                }
            },
            When::BeginStep);
        run.every(
            [&](Frame& f) {
                if (f.number() == 2)
                {
                    of(target)["x"_v] = 520;
                    of(target)["y"_v] = 410;
                }
                if (f.number() == kGone)
                {
                    Remove(target);
                }
            },
            When::BeginStep);
        run.every([&](Frame& f) {
            if (f.number() == 2)
            {
                placeAt2 =
                    of(followed)["x"_v].get().text() + " " + of(followed)["y"_v].get().text();
            }
            if (endedIn == 0 && !Exists(followed))
            {
                endedIn = f.number();
            }
            if (c.light && lightEndedIn == 0 && !Exists(light))
            {
                lightEndedIn = f.number();
            }
            if (c.light && Exists(followed) && of(followed)["activate"_v].get().truthy())
            {
                activeUntil = f.number();
            }
            aloneAtEnd = Exists(alone) && Streams(alone);
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(endedIn, kEnd);
        EXPECT_TRUE(aloneAtEnd);
        if (c.light)
        {
            EXPECT_EQ(lightEndedIn, kEnd);
            EXPECT_EQ(activeUntil, kGone - 1);
        }
        else
        {
            EXPECT_EQ(placeAt2, "520 410");
        }
    }
}

TEST(NatureMachinePresets, TheFootprintWalkerLaysAPrintEveryFortySteps)
{
    // A walker at (100, 500) on "Instances_1": its timer starts from 0 to 40 and its end lies 900
    // to 1900 pixels further. Brought to a timer of 38 and an end 20 pixels on, it lays its first
    // footprint in frame 2, where it stood then, and the next 40 steps later; it walks 4 pixels a
    // step and is back at its start in frame 5. Each footprint bursts in the step after it is
    // laid, turned by a whole number of degrees from -5 to 5.
    wadgen::GameRoom room;
    room.name = "room_footprints";
    room.layers = wadgen::gameInstanceLayers();
    room.layers.push_back({"Instances_1", -150});
    double startTimer = -1, walk = -1;
    std::vector<double> xs;
    struct Print
    {
        int frame;
        double x, y, angle;
        std::string layer;
        int particlesLaid = -1, particlesNext = -1;
    };
    std::vector<Print> prints;
    std::set<double> known;
    Value walker;
    GameRun run;
    run.room(room);
    run.place(obj_foxFootsteps_creater, 100, 500, "Instances_1");
    run.frames(43);
    run.at(
        1,
        [&](Frame&) {
            walker = Newest(obj_foxFootsteps_creater);
            startTimer = Num(walker, "footprint_timer"_v);
            walk = Num(walker, "max_x"_v) - Num(walker, "first_x"_v);
            of(walker)["footprint_timer"_v] = 38;
            of(walker)["max_x"_v] = 120;
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        xs.push_back(Num(walker, "x"_v));
        for (Print& p : prints)
        {
            if (p.frame == f.number() - 1)
            {
                p.particlesNext = ParticleCount(Newest(obj_effect_foxFootsteps));
            }
        }
        for (const Value& id : All(obj_effect_foxFootsteps))
        {
            if (known.insert(id.real()).second)
            {
                prints.push_back(
                    {f.number(), Num(id, "x"_v), Num(id, "y"_v), Num(id, "target_angle"_v),
                     Builtin<"layer_get_name">(of(id)["layer"_v].get()).text(), ParticleCount(id)});
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_GE(startTimer, 0);
    EXPECT_LE(startTimer, 40);
    EXPECT_EQ(startTimer, std::floor(startTimer));
    EXPECT_GE(walk, 900);
    EXPECT_LE(walk, 1900);
    EXPECT_EQ(walk, std::floor(walk));
    ASSERT_GE(xs.size(), 6u);
    EXPECT_EQ(std::vector<double>(xs.begin(), xs.begin() + 6),
              (std::vector<double>{104, 108, 112, 116, 100, 104}));
    ASSERT_EQ(prints.size(), 2u);
    for (size_t i = 0; i < prints.size(); ++i)
    {
        const Print& p = prints[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.frame, i == 0 ? 2 : 42);
        EXPECT_EQ(p.x, 104);
        EXPECT_EQ(p.y, 500);
        EXPECT_EQ(p.layer, "Instances_1");
        EXPECT_GE(p.angle, -5);
        EXPECT_LE(p.angle, 5);
        EXPECT_EQ(p.angle, std::floor(p.angle));
        EXPECT_EQ(p.particlesLaid, 0);
        EXPECT_EQ(p.particlesNext, 7);
    }
}

TEST(NatureMachinePresets, AWalkerInARoomWithoutItsLayerLaysPrintsOnItsOwn)
{
    Value walker;
    std::string layer;
    GameRun run;
    run.place(obj_foxFootsteps_creater, 100, 500, "Instances_obj");
    run.frames(2);
    run.at(
        1,
        [&](Frame&) {
            walker = Newest(obj_foxFootsteps_creater);
            of(walker)["footprint_timer"_v] = 39;
        },
        When::BeginStep);
    run.at(2, [&](Frame&) {
        const Value print = Newest(obj_effect_foxFootsteps);
        layer = Exists(print) ? Builtin<"layer_get_name">(of(print)["layer"_v].get()).text() : "";
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(layer, "Instances_obj");
}

TEST(NatureMachinePresets, TheMagicCircleJoltsTheCameraEveryFrameItLives)
{
    // Two circles with a camera manager: each Draw makes one small shake (0 to 4 pixels, any
    // whole direction), so every frame shows two, also once their streams have stopped (alarms
    // brought forward to frame 3). Each circle places five turning lights 100 pixels above it.
    Value first, second;
    std::vector<int> shakes;
    std::vector<bool> streaming;
    bool shakesInRange = true;
    std::vector<std::string> lights;
    // Draw events run only through a visible view once the manager has turned views on.
    wadgen::GameRoom room;
    room.name = "room_magic_circle";
    wadgen::RoomView view;
    view.visible = true;
    view.viewWidth = view.portWidth = 1920;
    view.viewHeight = view.portHeight = 1080;
    room.views = {view};
    GameRun run;
    run.room(room);
    run.place(obj_camera_manager, 960, 540);
    run.frames(5);
    run.at(
        1,
        [&](Frame&) {
            first = Make(obj_effect_urn_magicCircle, 960, 540, "Instances_light");
            second = Make(obj_effect_urn_magicCircle, 960, 540, "Instances_light");
            SetAlarm0(first, 3);
            SetAlarm0(second, 3);
            for (const Value& l : All(obj_urn_break_light))
            {
                const double angle = Num(l, "image_angle"_v);
                lights.push_back(of(l)["x"_v].get().text() + " " + of(l)["y"_v].get().text() +
                                 (angle >= 0 && angle <= 360 && angle == std::floor(angle)
                                      ? " turned"
                                      : " not turned"));
            }
        },
        When::BeginStep);
    run.every(
        [&](Frame&) {
            shakes.push_back(Count(obj_camera_shake));
            for (const Value& s : All(obj_camera_shake))
            {
                const double strength = Num(s, "shake_strangth"_v);
                const double direction = Num(s, "shake_direction"_v);
                shakesInRange = shakesInRange && strength >= 0 && strength <= 4 &&
                                strength == std::floor(strength) && direction >= 0 &&
                                direction <= 360 && direction == std::floor(direction);
            }
            streaming.push_back(Streams(first) || Streams(second));
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(shakes, (std::vector<int>{2, 2, 2, 2, 2}));
    EXPECT_EQ(streaming, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(shakesInRange);
    EXPECT_EQ(lights, std::vector<std::string>(10, "960 440 turned"));
}

TEST(NatureMachinePresets, TheSnappingTrapShakesTheCameraTowardsThePlayer)
{
    // A trap at (500, 500) each frame: the shake of strength 20 points at the player; with the
    // player on the trap, or with no player at all, straight right.
    struct Case
    {
        const char* name;
        bool player;
        double px, py, direction;
    };
    const Case cases[] = {
        {"right", true, 900, 500, 0},
        {"above", true, 500, 100, 90},
        {"left and below", true, 100, 900, 225},
        {"on the trap", true, 500, 500, 0},
        {"no player", false, 0, 0, 0},
    };
    Value player;
    std::vector<double> directions, strengths;
    GameRun run;
    run.place(obj_camera_manager, 960, 540);
    run.frames(static_cast<int>(std::size(cases)));
    run.every(
        [&](Frame& f) {
            const Case& c = cases[static_cast<size_t>(f.number() - 1)];
            if (f.number() == 1)
            {
                playertest::SetGameGlobals();
                global["sfx_vol"_v] = kSfxVolume;
                player = MakeBox(obj_player, 0, 0);
            }
            if (!c.player)
            {
                Remove(player);
            }
            else
            {
                of(player)["x"_v] = c.px;
                of(player)["y"_v] = c.py;
            }
            Make(obj_effect_legholdTrap_on, 500, 500, "Instances_obj");
            const Value shake = Newest(obj_camera_shake);
            directions.push_back(Num(shake, "shake_direction"_v));
            strengths.push_back(Num(shake, "shake_strangth"_v));
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(directions.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(directions[i], cases[i].direction, 0.0001);
        EXPECT_EQ(strengths[i], 20);
    }
}

TEST(NatureMachinePresets, TheLaserRayStretchesEachStepWhileItStreams)
{
    // Four lasers: one left alone; one whose type, one whose emitter, one whose system is gone
    // from frame 2, and one told to stop in frame 2: their ray_scale stays at the 0.01 of frame
    // 1 while the first grows by 0.01 a step.
    struct Case
    {
        const char* name;
        double afterStep3;
    };
    const Case cases[] = {
        {"streaming", 0.03},   {"type gone", 0.01}, {"emitter gone", 0.01},
        {"system gone", 0.01}, {"stopped", 0.01},
    };
    std::vector<Value> lasers;
    double atCreate = -1;
    std::vector<double> rays;
    GameRun run;
    run.frames(3);
    run.at(
        1,
        [&](Frame&) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                lasers.push_back(Make(obj_effect_brainWashMashine_laser, kAwayX, kAwayY));
            }
            atCreate = Num(lasers[0], "ray_scale"_v);
        },
        When::BeginStep);
    run.at(
        2,
        [&](Frame&) {
            part_type_destroy(of(lasers[1])["pt_0"_v].get());
            Builtin<"part_emitter_destroy">(of(lasers[2])["effect_part_system"_v].get(),
                                            of(lasers[2])["em_0"_v].get());
            part_system_destroy(of(lasers[3])["effect_part_system"_v].get());
            of(lasers[4])["destroy_activate"_v] = true;
        },
        When::BeginStep);
    run.at(3, [&](Frame&) {
        for (const Value& l : lasers)
        {
            rays.push_back(Num(l, "ray_scale"_v));
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(atCreate, 0);
    ASSERT_EQ(rays.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(rays[i], cases[i].afterStep3, 1e-12);
    }
}

TEST(NatureMachinePresets, TheChainSpinsAndGlowsWhiteForItsFirstFiftyFrames)
{
    // A chain at (960, 540): stretched 3.88 times, tilted by a whole -15 to 15 degrees and turning
    // 2 to 3 a step. Its glow pass draws it white at 1, 0.98, ... 0.02 in the first 50 frames;
    // from the 51st it shows its own colour at full opacity.
    constexpr double kX = 960, kY = 540;
    Value chain;
    double startAngle = 0, spin = 0, xscale = 0;
    std::vector<double> alphas, glows, angles;
    std::vector<uint32_t> pixels;
    GameRun run;
    run.frames(51);
    run.at(
        1,
        [&](Frame&) {
            chain = Make(obj_effect_chainSpin, kX, kY, "Instances_light");
            startAngle = Num(chain, "image_angle"_v);
            spin = Num(chain, "spin_speed"_v);
            xscale = Num(chain, "image_xscale"_v);
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            alphas.push_back(Num(chain, "image_alpha"_v));
            glows.push_back(Num(chain, "image_glow_alpha"_v));
            const double angle = Num(chain, "image_angle"_v);
            angles.push_back(angle);
            // A point 200 pixels along the chain and 8 across, from its origin (top left).
            const double r = angle * std::numbers::pi / 180;
            const double px = kX + 200 * std::cos(r) + 8 * std::sin(r);
            const double py = kY - 200 * std::sin(r) + 8 * std::cos(r);
            pixels.push_back(f.surfacePixel(static_cast<int>(std::lround(px)),
                                            static_cast<int>(std::lround(py))));
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_NEAR(xscale, 3.88, 1e-6);
    EXPECT_GE(startAngle, -15);
    EXPECT_LE(startAngle, 15);
    EXPECT_EQ(startAngle, std::floor(startAngle));
    EXPECT_GE(spin, 2);
    EXPECT_LT(spin, 3);
    ASSERT_EQ(alphas.size(), 51u);
    for (size_t k = 0; k < 50; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_NEAR(alphas[k], 1 - 0.02 * static_cast<double>(k), 1e-6);
        EXPECT_NEAR(angles[k], startAngle + spin * static_cast<double>(k + 1), 1e-3);
    }
    EXPECT_EQ(alphas[50], 1);
    EXPECT_LT(glows[49], 0);
    EXPECT_GT(glows[49], -1e-9);
    EXPECT_EQ(glows[50], glows[49]);
    EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
    EXPECT_NE(pixels[50], 0xFFFFFFFFu);
    EXPECT_NE(pixels[50], 0xFF000000u);
}

}  // namespace nature_machine_presets_test
