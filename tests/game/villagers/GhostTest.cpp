// The ghost apparitions through the running game: the three passes of their drawing (a shadow
// sized by their opacity, the figure tinted light blue, an additive copy shaken by a few pixels),
// their fade with the activate of the instance named in triger_inst, and the running ghost that
// shows and flees as the player comes near.
#include "game/lighting/LightingScene.h"
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ghost_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using lightingtest::Red;

// The ghost stands at (400, 400), its figure the red 16 x 16 box (0xE6, 0x3C, 0x3C) mirrored and
// four times as large, so that it covers x 336..400 and the ground shadow (also red, from the
// origin to the right) lies beside it.
constexpr double kX = 400, kY = 400;
constexpr int kFigureX = 368, kFigureY = 432;
constexpr int kShadowX = 412, kShadowY = 406;
constexpr double kBoxRed = 0xE6;
constexpr double kGround = 0x80;
// The light blue of the ghosts (0xFFB07F as blue-green-red) has red 0x7F.
constexpr double kTintRed = 0x7F / 255.0;

// The red channel where the figure and its additive copy both lie, at opacity a: the figure
// blended over the ground, then the copy at a / 1.5 added.
int FigureRed(double a)
{
    const double c = kBoxRed * kTintRed;
    return static_cast<int>(std::lround(std::min(255.0, kGround * (1 - a) + c * a + c * a / 1.5)));
}

// The red channel of the shadow alone, drawn at a / 2.
int ShadowRed(double a)
{
    return static_cast<int>(std::lround(kGround * (1 - a / 2) + kBoxRed * a / 2));
}

// A trigger of the test's own: an instance with nothing but its activate.
wadgen::GameObjectType TriggerType()
{
    wadgen::GameObjectType t;
    t.index = gametest::TestObjectIndex();
    t.name = "obj_test_trigger";
    t.visible = false;
    return t;
}
Obj Trigger()
{
    return Obj{gametest::TestObjectIndex()};
}

Value MakeGhost(Obj type = obj_npc_ghost_skel)
{
    const Value g = instance_create_layer(kX, kY, "Instances_obj", type);
    of(g)["sprite_index"_v] = 0;
    of(g)["image_xscale"_v] = -4;
    of(g)["image_yscale"_v] = 4;
    return g;
}

TEST(Ghost, IsDrawnInThreePassesAtItsOpacity)
{
    int figure = -1, shadow = -1, beside = -1;
    double x = 0, y = 0;
    GameRun run;
    run.room(lightingtest::SceneRoom()).frames(2);
    run.at(
        1, [&](Frame&) { MakeGhost(); }, When::BeginStep);
    run.at(
        2,
        [&](Frame& f) {
            figure = Red(f.surfacePixel(kFigureX, kFigureY));
            shadow = Red(f.surfacePixel(kShadowX, kShadowY));
            beside = Red(f.surfacePixel(kFigureX, kFigureY + 100));
            x = of(obj_npc_ghost_skel)["x"_v].get().real();
            y = of(obj_npc_ghost_skel)["y"_v].get().real();
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // With no trigger the ghost shows at its ghost_alpha 0.9 from the first frame.
    EXPECT_NEAR(figure, FigureRed(0.9), 3);
    EXPECT_NEAR(shadow, ShadowRed(0.9), 3);
    EXPECT_NEAR(beside, kGround, 1);
    // The shaken copy's offset stays: up to 5 pixels across and 3 up or down.
    EXPECT_LE(std::abs(x - kX), 5);
    EXPECT_LE(std::abs(y - kY), 3);
}

TEST(Ghost, FadesWithItsTrigger)
{
    struct Case
    {
        const char* name;
        double activate;            // the trigger's, from the start
        double toggleDuration;      // the ghost's
        int switchAt;               // the frame from which the trigger's activate is 1 - activate
        bool destroyAt;             // the trigger is destroyed at switchAt instead
        std::vector<double> alpha;  // the opacity drawn in frames 1 to 6
    };
    auto rise = [](double d, int n) { return 0.9 * (1 - std::pow(1 - 1 / d, n)); };
    const Case cases[] = {
        {"activate 1 fades in by an eighth",
         1,
         8,
         0,
         false,
         {rise(8, 1), rise(8, 2), rise(8, 3), rise(8, 4), rise(8, 5), rise(8, 6)}},
        {"activate 0 keeps it hidden", 0, 8, 0, false, {0, 0, 0, 0, 0, 0}},
        {"toggle_duration 1 shows it at once", 1, 1, 0, false, {0.9, 0.9, 0.9, 0.9, 0.9, 0.9}},
        {"activate back to 0 fades it out the same way",
         1,
         8,
         4,
         false,
         {rise(8, 1), rise(8, 2), rise(8, 3), rise(8, 3) * 7 / 8, rise(8, 3) * 49 / 64,
          rise(8, 3) * 343 / 512}},
        {"a destroyed trigger freezes it",
         1,
         8,
         4,
         true,
         {rise(8, 1), rise(8, 2), rise(8, 3), rise(8, 3), rise(8, 3), rise(8, 3)}},
        {"activate true counts as 1", 1, 1, 0, false, {0.9, 0.9, 0.9, 0.9, 0.9, 0.9}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<int> seen;
        Value trigger;
        GameRun run;
        run.room(lightingtest::SceneRoom()).object(TriggerType()).frames(6);
        run.at(
            1,
            [&](Frame&) {
                trigger = instance_create_layer(0, 0, "Instances_obj", Trigger());
                of(trigger)["activate"_v] = c.activate;
                if (std::string(c.name) == "activate true counts as 1")
                {
                    of(trigger)["activate"_v] = true;
                }
                const Value g = MakeGhost();
                of(g)["triger_inst"_v] = trigger;
                of(g)["toggle_duration"_v] = c.toggleDuration;
            },
            When::BeginStep);
        if (c.switchAt > 0)
        {
            run.at(
                c.switchAt,
                [&](Frame&) {
                    if (c.destroyAt)
                    {
                        instance_destroy(trigger);
                    }
                    else
                    {
                        of(trigger)["activate"_v] = 1 - c.activate;
                    }
                },
                When::BeginStep);
        }
        run.every([&](Frame& f) { seen.push_back(Red(f.surfacePixel(kFigureX, kFigureY))); },
                  When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        ASSERT_EQ(seen.size(), c.alpha.size());
        for (size_t i = 0; i < seen.size(); ++i)
        {
            SCOPED_TRACE(i + 1);
            EXPECT_NEAR(seen[i], FigureRed(c.alpha[i]), 3);
        }
    }
}

TEST(Ghost, MembersTakeTheirOwnLook)
{
    struct Case
    {
        Obj type;
        bool skeleton;
        const char* face;
        const char* anim;
        int64_t colour;
    };
    const int64_t blue = 4294946943, red = 4283190527;
    const Case cases[] = {
        {obj_npc_ghost_skel, true, "noone", "idle", blue},
        {obj_npc_skel_friend_1_ghost, true, "spr_face_happy", "idle", blue},
        {obj_npc_skel_player_ghost, true, "spr_face_happy", "idle", blue},
        {obj_npc_foxBiter_ghost, true, "noone", "run_chase", blue},
        {obj_npc_walkHuman_3_ghost, false, "noone", "idle", blue},
        {obj_npc_pigCook_2, false, "noone", "idle", blue},
        {obj_npc_aliceFather_dead_ghost, false, "noone", "idle", red},
        {obj_npc_player_running_ghost, true, "spr_face_creepy", "run_creepy", blue},
        {obj_npc_ghost_humanSnailKing, false, "noone", "idle", blue},
        {obj_npc_petHuman_3_ghost, false, "noone", "idle", blue},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type.index);
        Value skeleton, face, anim, colour, alpha, toggle, trigger;
        GameRun run;
        run.at(
            1,
            [&](Frame&) {
                const Value g = instance_create_layer(kX, kY, "Instances_obj", c.type);
                skeleton = of(g)["is_sceleton"_v];
                face = of(g)["spr_face"_v];
                anim = of(g)["anim_id"_v];
                colour = of(g)["ghost_color"_v];
                alpha = of(g)["ghost_alpha"_v];
                toggle = of(g)["toggle_duration"_v];
                trigger = of(g)["triger_inst"_v];
            },
            When::BeginStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(skeleton.truthy(), c.skeleton);
        EXPECT_EQ(face.text(), c.face);
        EXPECT_EQ(anim.text(), c.anim);
        EXPECT_EQ(colour.toInt64(), c.colour);
        EXPECT_DOUBLE_EQ(alpha.real(), 0.9);
        EXPECT_DOUBLE_EQ(toggle.real(), 8);
        if (c.type.index != obj_npc_player_running_ghost.index)
        {
            EXPECT_DOUBLE_EQ(trigger.real(), -4);
        }
    }
}

TEST(RunningGhost, ShowsWithin400AndRunsRightWithin200)
{
    struct Case
    {
        const char* name;
        double dx;  // the player's place from the ghost's home
        bool present;
        bool shown;
        double run;  // first_x gained over 5 frames
    };
    const Case cases[] = {
        {"the player 150 pixels away", -150, true, true, 40},
        {"the player 300 pixels away", 300, true, true, 0},
        {"the player 600 pixels away", 600, true, false, 0},
        {"no player", 0, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value ghost;
        double firstX = 0, alpha = -1;
        bool active = true;
        GameRun run;
        run.frames(5);
        run.at(
            1,
            [&](Frame&) {
                playertest::SetGameGlobals();
                ghost = instance_create_layer(kX + 600, kY, "Instances_obj",
                                              obj_npc_player_running_ghost);
                if (c.present)
                {
                    playertest::MakePlayer(kX + 600 + c.dx, kY);
                }
            },
            When::BeginStep);
        run.at(
            5,
            [&](Frame&) {
                firstX = of(ghost)["first_x"_v].get().real();
                active = of(ghost)["activate"_v].get().truthy();
                alpha = of(ghost)["now_ghost_alpha"_v].get().real();
            },
            When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_DOUBLE_EQ(firstX - (kX + 600), c.run);
        EXPECT_EQ(active, c.shown);
        // Its own trigger: an eighth of the way to 0.9 a frame while shown.
        EXPECT_NEAR(alpha, c.shown ? 0.9 * (1 - std::pow(7.0 / 8, 5)) : 0, 1e-9);
    }
}

TEST(SnailKingGhost, BreathesAlongTheSquashCurveOnceIn50DrawnFrames)
{
    std::vector<double> pos, xscale, curve;
    GameRun run;
    run.frames(50);
    run.at(
        1,
        [&](Frame&) {
            const Value g =
                instance_create_layer(kX, kY, "Instances_obj", obj_npc_ghost_humanSnailKing);
            of(g)["image_xscale"_v] = 2;
        },
        When::BeginStep);
    run.every(
        [&](Frame&) {
            const Value g = instance_find(obj_npc_ghost_humanSnailKing, 0);
            pos.push_back(of(g)["cur_pos"_v].get().real());
            xscale.push_back(of(g)["image_xscale"_v].get().real());
            curve.push_back(animcurve_channel_evaluate(animcurve_get_channel(5, "cur_x_scale"),
                                                       of(g)["cur_pos"_v])
                                .real());
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(pos.size(), 50u);
    for (size_t n = 0; n < 49; ++n)
    {
        SCOPED_TRACE(n + 1);
        EXPECT_NEAR(pos[n], 0.02 * static_cast<double>(n + 1), 1e-9);
        // The scales come from the curve after the drawing, for the next frame.
        EXPECT_NEAR(xscale[n], curve[n], 1e-6);
    }
    EXPECT_LT(std::min(pos[49], 1 - pos[49]), 1e-9);
}

}  // namespace ghost_test
