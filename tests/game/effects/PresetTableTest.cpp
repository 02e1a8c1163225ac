// The effect presets through the running game: the particles each bursts when it is made, the
// step in which it ends, the flashes, noise traces and sounds it leaves; that none leaves a
// particle system, part type, list or sound emitter behind; and the presets that follow an
// anchor, a target or the camera.
#include "game/GameFixture.h"
#include "game/effects/EffectHelpers.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace preset_table_test
{

using namespace game;
using namespace effectstest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// The preset's User event 0, as its owner calls it.
void User0(const Value& effect)
{
    for ([[maybe_unused]] Inst e : with(effect))
    {
        event_user(0);
    }
}

// The scale of the newest damage flash (the one with the highest id), 0 without any.
double NewestFlashScale()
{
    double newest = -1, scale = 0;
    for (Inst f : with(obj_light_damageFlash))
    {
        const double id = f["id"_v].get().real();
        if (id > newest)
        {
            newest = id;
            scale = f["image_xscale"_v].get().real();
        }
    }
    return scale;
}

struct Preset
{
    const char* name;
    Obj object;
    int burst;  // particles out in the step its bursts come (0 for a stream)
    int timer;  // destroy_timer: a burst ends in that Step, a stream that many after the ask
    bool stream;
    int sound = -1;      // the sound it plays when made
    double flash = 0;    // the scale of its damage flash (0: none)
    bool trace = false;  // a noise trace where it is
    int burstsIn = 1;    // the frame in whose End Step its bursts are out (1: when it is made)
};

const Preset kPresets[] = {
    {"beforeAttack", obj_effect_beforeAttack, 2, 12, false, 2, 2, true},
    {"alert", obj_effect_alert, 4, 160, false, -1, 2},
    {"foxScreamer", effect_foxScreamer_attack, 77, 60, false, -1, 3},
    {"foxPolice", effect_foxPolice_slash, 28, 50, false, -1, 3},
    {"foxBiter", effect_foxBiter_attack, 141, 60, false, -1, 3},
    {"fleshMonster small", obj_effect_fleshMonster_small_attack, 29, 40, false},
    {"fleshMonster big", obj_effect_fleshMonster_big_attack, 63, 40, false},
    {"catSlash", obj_effect_catSlash, 21, 80, false},
    {"catSlash_spin", obj_effect_catSlash_spin, 8, 60, false},
    {"monster_bite_small", obj_effect_monster_bite_small, 25, 30, false, -1, 3},
    {"rabbitMonster_bite", obj_effect_rabbitMonster_bite, 37, 20, false, -1, 3},
    {"npcBleed", obj_effect_npcBleed, 51, 60, false},
    {"shipUndertaker_bleed", obj_effect_shipUndertaker_bleed, 0, 61, true},
    {"player_hit", obj_effect_player_hit, 44, 160, false},
    {"player_hit_glow", obj_effect_player_hit_glow, 0, 300, true},
    {"player_heal", obj_effect_player_heal, 50, 160, false},
    {"heal", obj_effect_heal, 19, 40, false, -1, 2},
    {"player_dead", obj_effect_player_dead, 101, 160, false},
    {"gui_hpBar_damage", obj_effect_gui_hpBar_damage, 23, 40, false},
    {"unLock", obj_effect_unLock, 39, 80, false},
    {"unLock_getItem", obj_effect_unLock_getItem, 31, 80, false, 126},
    {"itemGet", obj_effect_itemGet, 11, 30, false},
    {"itemChangeArrow", obj_effect_itemChangeArrow, 2, 80, false},
    {"mousePointerGlow", obj_effect_mousePointerGlow, 0, 40, true},
    {"syringe_green_explode", obj_effect_syringe_green_explode, 73, 60, false},
    {"syringe_green_explode_2", obj_effect_syringe_green_explode_2, 98, 90, false},
    {"syringe_green_explode_3", obj_effect_syringe_green_explode_3, 115, 120, false, -1, 4},
    {"syringe_green_explode_4", obj_effect_syringe_green_explode_4, 137, 120, false, 75, 4},
    {"syringe_green_glow", obj_effect_syringe_green_glow, 0, 30, true},
    {"arrow_glow", obj_effect_arrow_glow, 0, 30, true},
    {"arrow_hit", obj_effect_arrow_hit, 31, 45, false, 8, 2, true, 2},
    {"item_butterfly_create", obj_effect_item_butterfly_create, 29, 80, false, 107},
    {"item_butterfly_glow", obj_effect_item_butterfly_glow, 0, 80, true},
    {"item_sack_glow", obj_effect_item_sack_glow, 0, 40, true},
    {"item_rabbitFootGlow", obj_effect_item_rabbitFootGlow, 0, 60, true},
    {"item_keyGlow", obj_effect_item_keyGlow, 0, 60, true},
    {"item_hammerHit", obj_effect_item_hammerHit, 16, 80, false, 48, 3, true},
    {"item_rabbitFootJump", obj_effect_item_rabbitFootJump, 16, 60, false},
};

TEST(PresetTable, EachPresetBurstsFlashesSoundsAndEndsAsItsRowSays)
{
    // All made in frame 1; the streams are asked to end at the start of frame 5.
    constexpr int kAsk = 5;
    constexpr int kFrames = kAsk + 300 + 3;
    struct Seen
    {
        Value effect;
        int atCreate = -1, atBursts = -1, endedIn = 0, flashes = 0, traces = 0;
        double flashScale = 0;
    };
    std::vector<Seen> seen(std::size(kPresets));
    std::map<int, double> soundGains;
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
                const int flashes = instance_number(obj_light_damageFlash).toInt();
                const int traces = instance_number(obj_audio_trace).toInt();
                seen[i].effect = Make(kPresets[i].object);
                seen[i].atCreate = ParticleCount(seen[i].effect);
                seen[i].flashes = instance_number(obj_light_damageFlash).toInt() - flashes;
                seen[i].traces = instance_number(obj_audio_trace).toInt() - traces;
                seen[i].flashScale = seen[i].flashes > 0 ? NewestFlashScale() : 0;
            }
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
                if (kPresets[i].stream)
                {
                    of(seen[i].effect)["destroy_activate"_v] = true;
                }
            }
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        for (size_t i = 0; i < std::size(kPresets); ++i)
        {
            if (seen[i].endedIn != 0)
            {
                continue;
            }
            if (!Exists(seen[i].effect))
            {
                seen[i].endedIn = f.number();
            }
            else if (f.number() == kPresets[i].burstsIn)
            {
                seen[i].atBursts = ParticleCount(seen[i].effect);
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
        EXPECT_EQ(seen[i].atCreate, p.burstsIn == 1 ? p.burst : 0);
        if (p.burstsIn > 1)
        {
            EXPECT_EQ(seen[i].atBursts, p.burst);
        }
        EXPECT_EQ(seen[i].endedIn, p.stream ? kAsk + p.timer : p.timer);
        EXPECT_EQ(seen[i].flashes, p.flash > 0 ? 1 : 0);
        EXPECT_EQ(seen[i].flashScale, p.flash);
        EXPECT_EQ(seen[i].traces, p.trace ? 1 : 0);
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

TEST(PresetTable, PresetsDestroyedByTheirOwnersLeaveNothingBehind)
{
    // A hundred of each preset, destroyed the step they are made.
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
                    instance_destroy(Make(p.object));
                }
            }
        },
        When::BeginStep);
    run.at(3, [&](Frame&) {
        alive = instance_number(obj_effect_parent).toInt();
        after = CountLeftovers();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(alive, 0);
    ExpectNoLeftovers(before, after);
}

TEST(PresetTable, FollowersEndOnceTheirTargetIsGone)
{
    // The glows are told of their target's end by their owner's User event 0 (called every
    // step); the bleed of a flying head watches its target in its own Step, and keeps 90 pixels
    // above it. Without a target (noone) they stream on.
    struct Case
    {
        const char* name;
        Obj object;
        bool user0;  // the owner calls User event 0
        int endsIn;  // the target destroyed at the start of frame 10
    };
    const Case cases[] = {
        {"syringe_green_glow", obj_effect_syringe_green_glow, true, 10 + 30},
        {"arrow_glow", obj_effect_arrow_glow, true, 10 + 30},
        {"shipUndertaker_bleed", obj_effect_shipUndertaker_bleed, false, 11 + 61},
    };
    constexpr int kGone = 10;
    constexpr int kFrames = 80;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value target, followed, alone;
        int endedIn = 0;
        bool aloneAtEnd = false;
        std::string placeAt2;
        GameRun run;
        run.frames(kFrames);
        run.at(
            1,
            [&](Frame&) {
                target = frameworktest::MakeBox(obj_camera_manager, 500, 400);
                followed = Make(c.object, 100, 100);
                of(followed)["target_id"_v] = target;
                alone = Make(c.object, 100, 100);
            },
            When::BeginStep);
        run.every(
            [&](Frame& f) {
                if (f.number() == kGone)
                {
                    frameworktest::Remove(target);
                }
                if (c.user0)
                {
                    for (const Value& e : {followed, alone})
                    {
                        if (Exists(e))
                        {
                            User0(e);
                        }
                    }
                }
            },
            When::BeginStep);
        run.every([&](Frame& f) {
            if (f.number() == 2 && !c.user0)
            {
                placeAt2 =
                    of(followed)["x"_v].get().text() + " " + of(followed)["y"_v].get().text();
            }
            if (endedIn == 0 && !Exists(followed))
            {
                endedIn = f.number();
            }
            aloneAtEnd = Exists(alone);
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(endedIn, c.endsIn);
        EXPECT_TRUE(aloneAtEnd);
        if (!c.user0)
        {
            EXPECT_EQ(placeAt2, "500 310");
        }
    }
}

TEST(PresetTable, CameraAnchoredPresetsEaseTowardsTheCamera)
{
    // Made at (400, 300) with the camera at (1000, 700): each Step moves the anchor by its
    // divisor's share of the way that is left.
    struct Case
    {
        const char* name;
        Obj object;
        const char* afterStep1;
        const char* afterStep2;
    };
    const Case cases[] = {
        {"player_hit", obj_effect_player_hit, "550 400", "662.50 475"},
        {"player_hit_glow", obj_effect_player_hit_glow, "700 500", "850 600"},
        {"player_heal", obj_effect_player_heal, "700 500", "850 600"},
    };
    for (const bool camera : {true, false})
    {
        SCOPED_TRACE(camera);
        std::vector<Value> effects;
        std::vector<std::string> anchors(std::size(cases) * 2);
        GameRun run;
        if (camera)
        {
            run.place(obj_camera_manager, 1000, 700);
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
        run.every([&](Frame& f) {
            for (size_t i = 0; i < effects.size(); ++i)
            {
                anchors[i * 2 + static_cast<size_t>(f.number() - 1)] =
                    of(effects[i])["target_x"_v].get().text() + " " +
                    of(effects[i])["target_y"_v].get().text();
            }
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            SCOPED_TRACE(cases[i].name);
            EXPECT_EQ(anchors[i * 2], camera ? cases[i].afterStep1 : "400 300");
            EXPECT_EQ(anchors[i * 2 + 1], camera ? cases[i].afterStep2 : "400 300");
        }
    }
}

TEST(PresetTable, TheExchangeArrowShowsOverItsBlackCopy)
{
    // Made at (400, 300) in a blue room: the grey arrow box from (400, 300), its black copy 15
    // pixels lower.
    wadgen::GameRoom room;
    room.name = "room_blue";
    room.backgroundColour = 0xFF0000;
    uint32_t arrow = 0, copy = 0, below = 0;
    GameRun run;
    run.room(room);
    run.at(
        1, [&](Frame&) { Make(obj_effect_itemChangeArrow, 400, 300); }, When::BeginStep);
    run.at(
        1,
        [&](Frame& f) {
            arrow = f.surfacePixel(408, 306);
            copy = f.surfacePixel(408, 324);
            below = f.surfacePixel(408, 340);
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(arrow, 0xFF8C8C8Cu);
    EXPECT_EQ(copy, 0xFF000000u);
    EXPECT_EQ(below, 0xFFFF0000u);
}

TEST(PresetTable, AnEffectFollowsWhereItsOwnerPutsIt)
{
    // An effect made at (400, 300) and moved by its owner to (1400, 700) in frame 2 (the rabbit
    // foot's glow told so by its owner, the torch's fire by itself): some steps later it lights
    // the box around the new place, and the old one is dark.
    struct Case
    {
        const char* name;
        Obj type;
        bool told;  // the owner's User Event 0 tells the effect it was moved
        int frames;
        int above, below, across, step;  // the box looked at around each place
    };
    const Case cases[] = {
        {"rabbit foot glow", obj_effect_item_rabbitFootGlow, true, 60, 300, 80, 80, 8},
        {"torch fire", obj_effect_torchFire, false, 70, 80, 40, 40, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value effect;
        bool litNew = false, litOld = false;
        GameRun run;
        run.frames(c.frames);
        run.at(
            1, [&](Frame&) { effect = Make(c.type, 400, 300); }, When::BeginStep);
        run.at(
            2,
            [&](Frame&) {
                of(effect)["x"_v] = 1400;
                of(effect)["y"_v] = 700;
                if (c.told)
                {
                    User0(effect);
                }
            },
            When::BeginStep);
        run.at(
            c.frames,
            [&](Frame& f) {
                for (int dy = -c.above; dy <= c.below; dy += c.step)
                {
                    for (int dx = -c.across; dx <= c.across; dx += c.step)
                    {
                        litNew = litNew || f.surfacePixel(1400 + dx, 700 + dy) != 0xFF000000u;
                        litOld = litOld || f.surfacePixel(400 + dx, 300 + dy) != 0xFF000000u;
                    }
                }
            },
            When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_TRUE(litNew);
        EXPECT_FALSE(litOld);
    }
}

TEST(PresetTable, TheHitRingIsDrawnAroundTheEasedCameraAnchor)
{
    // A player hit made at (400, 300) with the camera at (1000, 700): after its first Step its
    // system sits a quarter of the way, at (550, 400), and its green ring (speed 400 less 80
    // when first moved, from within 8 pixels of the anchor, boxes 48 to 64 pixels wide) lies
    // 312 to 408 pixels from there. The surface shows the camera's view, so its pixels are
    // offset by the view's top left corner.
    constexpr double kAnchorX = 550, kAnchorY = 400;
    int green = 0, outside = 0;
    GameRun run;
    run.place(obj_camera_manager, 1000, 700);
    run.at(
        1, [&](Frame&) { Make(obj_effect_player_hit, 400, 300); }, When::BeginStep);
    run.at(
        1,
        [&](Frame& f) {
            const double left = Value(of(obj_camera_manager)["view_x_start"_v]).real();
            const double top = Value(of(obj_camera_manager)["view_y_start"_v]).real();
            for (int y = 0; y < wadgen::kGameHeight; y += 8)
            {
                for (int x = 0; x < wadgen::kGameWidth; x += 8)
                {
                    const uint32_t p = f.surfacePixel(x, y);
                    const int r = static_cast<int>(p & 0xFF);
                    const int g = static_cast<int>((p >> 8) & 0xFF);
                    const int b = static_cast<int>((p >> 16) & 0xFF);
                    if (g > r + 40 && g > b + 40)
                    {
                        ++green;
                        const double d = std::hypot(left + x - kAnchorX, top + y - kAnchorY);
                        outside += d < 300 || d > 410 ? 1 : 0;
                    }
                }
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_GT(green, 100);
    EXPECT_EQ(outside, 0);
}

}  // namespace preset_table_test
