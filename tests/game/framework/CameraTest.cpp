// The camera through the running game: the manager's easing towards its targets, the rectangle
// it publishes, the matrices of the runner camera that view 0 draws with (and the pixels that
// come out), the cut setters undone by the easing, the start between the player and the room's
// centre, the setters in rooms with several managers or none, shakes and the pause timer.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace camera_test
{

using namespace game;
using frameworktest::CallAs;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kNear = 0.0001;
// The placed centre of the camera in the test room.
constexpr int32_t kCamX = 1000;
constexpr int32_t kCamY = 600;
// A caller of the setters with nothing of its own to run.
constexpr Obj kCaller = obj_sign_metal;

// A room of 4000 x 2000 whose view 0 shows the whole window, as the game's rooms have it.
wadgen::GameRoom CameraRoom()
{
    wadgen::GameRoom room;
    room.name = "room_camera";
    room.width = 4000;
    room.height = 2000;
    wadgen::RoomView view;
    view.visible = true;
    view.viewWidth = 1920;
    view.viewHeight = 1080;
    view.portWidth = 1920;
    view.portHeight = 1080;
    room.views = {view};
    return room;
}

Value Manager(int n = 0)
{
    return instance_find(obj_camera_manager, n);
}

// The 16 numbers of a matrix value.
std::vector<double> Numbers(const Value& matrix)
{
    std::vector<double> out;
    for (int i = 0; i < 16; ++i)
    {
        out.push_back(matrix[i].real());
    }
    return out;
}

// The camera's published fields, read at one moment.
struct CameraState
{
    double x = 0, y = 0, zoom = 0, targetX = 0, targetY = 0, targetZoom = 0;
    double xStart = 0, yStart = 0, xEnd = 0, yEnd = 0;
};

CameraState ReadCamera(const Value& manager)
{
    return {Num(manager, "x"_v),
            Num(manager, "y"_v),
            Num(manager, "zoom"_v),
            Num(manager, "target_x"_v),
            Num(manager, "target_y"_v),
            Num(manager, "target_zoom"_v),
            Num(manager, "view_x_start"_v),
            Num(manager, "view_y_start"_v),
            Num(manager, "view_x_end"_v),
            Num(manager, "view_y_end"_v)};
}

TEST(CameraManager, CreateSetsUpTheCameraOfView0AroundThePlacedCentre)
{
    CameraState state;
    double width = 0, height = 0, camera = -1, view0 = -2;
    bool enabled = false;
    std::vector<double> viewMat, projMat, ownView, ownProj;
    GameRun run;
    run.room(CameraRoom()).place(obj_camera_manager, kCamX, kCamY);
    // Before the first Step: what Create and Room Start left.
    run.at(
        1,
        [&](Frame&) {
            const Value m = Manager();
            state = ReadCamera(m);
            width = Num(m, "view_h_size"_v);
            height = Num(m, "view_v_size"_v);
            camera = Num(m, "camera"_v);
            view0 = call(BuiltinFn<"view_get_camera">(), 0).real();
            for (Inst self : with(m))
            {
                enabled = self["view_enabled"_v].get().truthy();
            }
            viewMat = Numbers(call(BuiltinFn<"camera_get_view_mat">(), camera));
            projMat = Numbers(call(BuiltinFn<"camera_get_proj_mat">(), camera));
            ownView = Numbers(of(m)["view_mat"_v]);
            ownProj = Numbers(of(m)["proj_mat"_v]);
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(state.x, kCamX);
    EXPECT_EQ(state.y, kCamY);
    EXPECT_EQ(state.targetX, kCamX);
    EXPECT_EQ(state.targetY, kCamY);
    EXPECT_EQ(state.zoom, 1);
    EXPECT_EQ(state.targetZoom, 1);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    EXPECT_EQ(state.xStart, kCamX - 960);
    EXPECT_EQ(state.yStart, kCamY - 540);
    EXPECT_EQ(state.xEnd, kCamX + 960);
    EXPECT_EQ(state.yEnd, kCamY + 540);
    EXPECT_GE(camera, 0);
    EXPECT_EQ(view0, camera);
    EXPECT_TRUE(enabled);
    // The look-at matrix: the eye 10 units before the centre, so the view moves the centre to the
    // origin and the room plane 10 units deep.
    ASSERT_EQ(viewMat.size(), 16u);
    EXPECT_NEAR(viewMat[12], -kCamX, kNear);
    EXPECT_NEAR(viewMat[13], -kCamY, kNear);
    EXPECT_NEAR(viewMat[14], 10, kNear);
    // The stand-in perspective projection of 1920 x 1080 from 1 to 10000.
    ASSERT_EQ(ownProj.size(), 16u);
    EXPECT_NEAR(ownProj[0], 2.0 / 1920, 1e-7);
    EXPECT_NEAR(ownProj[5], 2.0 / 1080, 1e-7);
    EXPECT_NEAR(ownProj[10], 10000.0 / 9999, 1e-6);
    EXPECT_NEAR(ownProj[14], -10000.0 / 9999, 1e-6);
    // What the camera holds is what the manager keeps (the projection as the runner applies it,
    // which may turn the vertical axis round for its render target).
    for (int i = 0; i < 16; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(viewMat[i], ownView[i], 1e-6);
        EXPECT_NEAR(std::abs(projMat[i]), std::abs(ownProj[i]), 1e-6);
    }
}

TEST(CameraManager, EasesATenthOfTheWayAndTheZoomASixteenth)
{
    // After camera_set_target_x(x + 100), camera_set_target_y(y - 100) and
    // camera_set_now_zoom(0.8) on a camera at rest.
    struct Row
    {
        int steps;
        double dx, dy, zoom;
    };
    const Row rows[] = {
        {1, 10, -10, 0.8125},
        {2, 19, -19, 0.82421875},
        {3, 27.1, -27.1, 0.8352050781},
        {10, 65.1322, -65.1322, 0.8951079},
    };
    std::map<int, CameraState> seen;
    GameRun run;
    run.room(CameraRoom()).place(obj_camera_manager, kCamX, kCamY).frames(10);
    run.at(
        1,
        [&](Frame&) {
            CallAs(Manager(), "camera_set_target_x"_v, kCamX + 100);
            CallAs(Manager(), "camera_set_target_y"_v, kCamY - 100);
            CallAs(Manager(), "camera_set_now_zoom"_v, 0.8);
        },
        When::BeginStep);
    run.every([&](Frame& f) { seen[f.number()] = ReadCamera(Manager()); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.steps);
        ASSERT_TRUE(seen.count(r.steps));
        const CameraState& s = seen[r.steps];
        EXPECT_NEAR(s.x - kCamX, r.dx, 0.001);
        EXPECT_NEAR(s.y - kCamY, r.dy, 0.001);
        EXPECT_NEAR(s.zoom, r.zoom, 1e-6);
        // The targets stay where they were set.
        EXPECT_EQ(s.targetX, kCamX + 100);
        EXPECT_EQ(s.targetY, kCamY - 100);
        EXPECT_EQ(s.targetZoom, 1);
        // The published rectangle is the eased camera's.
        EXPECT_NEAR(s.xStart, s.x - 960 * s.zoom, 1e-6);
        EXPECT_NEAR(s.xEnd, s.x + 960 * s.zoom, 1e-6);
        EXPECT_NEAR(s.yStart, s.y - 540 * s.zoom, 1e-6);
        EXPECT_NEAR(s.yEnd, s.y + 540 * s.zoom, 1e-6);
    }
}

TEST(CameraManager, AZoomedCameraShowsMoreOfTheRoom)
{
    CameraState state;
    std::vector<double> proj, applied;
    GameRun run;
    run.room(CameraRoom()).place(obj_camera_manager, kCamX, kCamY).frames(2);
    run.at(
        1,
        [&](Frame&) {
            CallAs(Manager(), "camera_set_now_zoom"_v, 1.22);
            CallAs(Manager(), "camera_set_target_zoom"_v, 1.22);
        },
        When::BeginStep);
    run.at(2, [&](Frame&) {
        state = ReadCamera(Manager());
        proj = Numbers(of(Manager())["proj_mat"_v]);
        applied = Numbers(call(BuiltinFn<"camera_get_proj_mat">(), of(Manager())["camera"_v]));
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_NEAR(state.zoom, 1.22, 1e-9);
    // 1920 x 1.22 by 1080 x 1.22 room pixels around the centre.
    EXPECT_NEAR(state.xStart, kCamX - 1171.2, 1e-6);
    EXPECT_NEAR(state.xEnd, kCamX + 1171.2, 1e-6);
    EXPECT_NEAR(state.yStart, kCamY - 658.8, 1e-6);
    EXPECT_NEAR(state.yEnd, kCamY + 658.8, 1e-6);
    // The orthographic projection of that area, depth from 1 to 10000.
    ASSERT_EQ(proj.size(), 16u);
    EXPECT_NEAR(proj[0], 2 / 2342.4, 1e-7);
    EXPECT_NEAR(proj[5], 2 / 1317.6, 1e-7);
    EXPECT_NEAR(proj[10], 1.0 / 9999, 1e-9);
    EXPECT_NEAR(proj[14], -1.0 / 9999, 1e-9);
    EXPECT_NEAR(proj[15], 1, kNear);
    ASSERT_EQ(applied.size(), 16u);
    EXPECT_NEAR(applied[0], proj[0], 1e-9);
    EXPECT_NEAR(std::abs(applied[5]), proj[5], 1e-9);
}

TEST(CameraManager, View0DrawsTheRoomAroundTheCamerasCentre)
{
    // A 16 x 16 box at room position (1300, 800), 300 right of and 200 below the centre.
    constexpr int kBoxX = kCamX + 300;
    constexpr int kBoxY = kCamY + 200;
    const uint32_t kBackground = 0xFF000000;
    struct Pixels
    {
        uint32_t inside = 0, past = 0, unmoved = 0;
    };
    Pixels atZoom1, atZoom2;
    double viewX = 0;
    GameRun run;
    run.room(CameraRoom()).place(obj_camera_manager, kCamX, kCamY).frames(3);
    run.at(
        1,
        [&](Frame&) {
            const Value box = instance_create_layer(kBoxX, kBoxY, "Instances_obj", kCaller);
            of(box)["sprite_index"_v] = 0;
        },
        When::BeginStep);
    // At zoom 1 the centre is the window's middle (960, 540): the box spans 1260..1275 across.
    run.at(
        2,
        [&](Frame& f) {
            atZoom1 = {f.surfacePixel(1262, 742), f.surfacePixel(1273, 753),
                       f.surfacePixel(kBoxX + 8, kBoxY + 8)};
            viewX = Numbers(call(BuiltinFn<"camera_get_view_mat">(),
                                 call(BuiltinFn<"view_get_camera">(), 0)))[12];
        },
        When::DrawGuiEnd);
    run.at(
        3,
        [&](Frame&) {
            CallAs(Manager(), "camera_set_now_zoom"_v, 2);
            CallAs(Manager(), "camera_set_target_zoom"_v, 2);
        },
        When::BeginStep);
    // At zoom 2 the offsets halve and the box is 8 pixels wide: 1110..1117 across.
    run.at(
        3,
        [&](Frame& f) {
            atZoom2 = {f.surfacePixel(1112, 642), f.surfacePixel(1121, 646),
                       f.surfacePixel(1262, 742)};
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_NEAR(viewX, -kCamX, kNear);
    EXPECT_NE(atZoom1.inside, kBackground);
    EXPECT_NE(atZoom1.past, kBackground);
    EXPECT_EQ(atZoom1.unmoved, kBackground);
    EXPECT_NE(atZoom2.inside, kBackground);
    EXPECT_EQ(atZoom2.past, kBackground);
    EXPECT_EQ(atZoom2.unmoved, kBackground);
}

TEST(CameraManager, ACutIsUndoneByTheEasing)
{
    // camera_set_now_x(x + 300), camera_set_now_y(y - 200) and camera_set_now_zoom(0.5) with the
    // targets left alone.
    std::map<int, CameraState> seen;
    GameRun run;
    run.room(CameraRoom()).place(obj_camera_manager, kCamX, kCamY).frames(120);
    run.at(
        1,
        [&](Frame&) {
            CallAs(Manager(), "camera_set_now_x"_v, kCamX + 300);
            CallAs(Manager(), "camera_set_now_y"_v, kCamY - 200);
            CallAs(Manager(), "camera_set_now_zoom"_v, 0.5);
            seen[0] = ReadCamera(Manager());
        },
        When::BeginStep);
    run.every([&](Frame& f) { seen[f.number()] = ReadCamera(Manager()); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // The cut itself moves the camera, not its targets.
    EXPECT_EQ(seen[0].x, kCamX + 300);
    EXPECT_EQ(seen[0].y, kCamY - 200);
    EXPECT_EQ(seen[0].zoom, 0.5);
    EXPECT_EQ(seen[0].targetX, kCamX);
    EXPECT_EQ(seen[0].targetY, kCamY);
    EXPECT_EQ(seen[0].targetZoom, 1);
    EXPECT_NEAR(seen[1].x, kCamX + 270, 0.001);
    EXPECT_NEAR(seen[1].y, kCamY - 180, 0.001);
    EXPECT_NEAR(seen[1].zoom, 0.53125, 1e-9);
    // Within a few dozen steps the position is back within a pixel, the zoom soon after.
    EXPECT_NEAR(seen[60].x, kCamX, 1);
    EXPECT_NEAR(seen[60].y, kCamY, 1);
    EXPECT_NEAR(seen[120].zoom, 1, 0.001);
    for (int f = 1; f <= 120; ++f)
    {
        SCOPED_TRACE(f);
        EXPECT_LT(std::abs(seen[f].x - kCamX), std::abs(seen[f - 1].x - kCamX));
        EXPECT_EQ(seen[f].targetX, kCamX);
    }
}

TEST(CameraManager, RoomStartPutsTheCameraHalfwayBetweenThePlayerAndTheRoomsCentre)
{
    struct Case
    {
        const char* name;
        bool player;
        double x, y;
        double targetX, targetY;
    };
    const Case cases[] = {
        // The player at (1000, 500) in a room of 4000 x 2000; it aims the camera 100 pixels
        // above itself when it is made.
        {"player", true, 1500, 750, 1000, 400},
        {"no player", false, 200, 300, 200, 300},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CameraState state;
        GameRun run;
        run.room(CameraRoom()).place(obj_camera_manager, 200, 300);
        if (c.player)
        {
            run.atStart([] { playertest::SetGameGlobals(); });
            run.place(obj_player, 1000, 500);
        }
        run.at(
            1, [&](Frame&) { state = ReadCamera(Manager()); }, When::BeginStep);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(state.x, c.x);
        EXPECT_EQ(state.y, c.y);
        // The targets stay where they were before the room started: the camera glides on from
        // there.
        EXPECT_EQ(state.targetX, c.targetX);
        EXPECT_EQ(state.targetY, c.targetY);
    }
}

// The setters, the variable each writes and the value the test gives.
struct Setter
{
    Var script;
    Var writes;
    double value;
};
const Setter kSetters[] = {
    {"camera_set_target_x"_v, "target_x"_v, 1234},
    {"camera_set_target_y"_v, "target_y"_v, 567},
    {"camera_set_target_zoom"_v, "target_zoom"_v, 1.5},
    {"camera_set_now_x"_v, "x"_v, 1111},
    {"camera_set_now_y"_v, "y"_v, 222},
    {"camera_set_now_zoom"_v, "zoom"_v, 0.7},
};

TEST(CameraSetters, WriteEveryCameraManagerAndNotTheCaller)
{
    std::vector<std::vector<double>> written;  // per setter: manager 0, manager 1, the caller
    GameRun run;
    run.room(CameraRoom())
        .place(obj_camera_manager, kCamX, kCamY)
        .place(obj_camera_manager, 3000, 1500)
        .place(kCaller, 50, 60);
    run.at(
        1,
        [&](Frame&) {
            const Value caller = instance_find(kCaller, 0);
            for (const Setter& s : kSetters)
            {
                CallAs(caller, s.script, s.value);
                written.push_back({Num(Manager(0), s.writes), Num(Manager(1), s.writes),
                                   of(caller)[s.writes].exists() ? Num(caller, s.writes) : -1});
            }
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(written.size(), std::size(kSetters));
    for (size_t i = 0; i < std::size(kSetters); ++i)
    {
        SCOPED_TRACE(kSetters[i].script.name());
        EXPECT_EQ(written[i][0], kSetters[i].value);
        EXPECT_EQ(written[i][1], kSetters[i].value);
        EXPECT_NE(written[i][2], kSetters[i].value);
    }
}

TEST(CameraSetters, DoNothingInARoomWithoutACameraManager)
{
    // The player calls three of them every step, so a room without a camera must still run.
    std::vector<std::string> callerAfter;
    int shakes = -1;
    GameRun run;
    run.place(kCaller, 50, 60).frames(3);
    run.every(
        [&](Frame&) {
            const Value caller = instance_find(kCaller, 0);
            for (const Setter& s : kSetters)
            {
                CallAs(caller, s.script, s.value);
            }
            CallAs(caller, "camera_set_shake"_v, 20, 90);
            shakes = instance_number(obj_camera_shake).toInt();
            callerAfter = {of(caller)["x"_v].get().text(), of(caller)["y"_v].get().text(),
                           std::to_string(of(caller)["target_x"_v].exists())};
        },
        When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(shakes, 0);
    EXPECT_EQ(callerAfter, (std::vector<std::string>{"50", "60", "0"}));
}

// ---- Shakes -----------------------------------------------------------------------------------

// One step of a shake as the camera saw it.
struct Knock
{
    double dx, dy;
};

struct ShakeCase
{
    double strength, direction;
    int steps;  // steps with a displacement; the shake is gone after the last
};

// Runs the cases one after the other in one game: each shake starts when the one before has
// ended. The camera's targets follow its centre at every Begin Step, so its own easing stands
// still and the move from Begin Step to End Step is the shake's.
std::vector<std::vector<Knock>> RunShakes(const std::vector<ShakeCase>& cases, GameResult* result)
{
    std::vector<std::vector<Knock>> knocks;
    size_t next = 0;
    bool running = false;
    double startX = 0, startY = 0;
    GameRun run;
    run.room(CameraRoom()).place(obj_camera_manager, kCamX, kCamY).frames(200);
    run.every(
        [&](Frame& f) {
            const Value m = Manager();
            startX = Num(m, "x"_v);
            startY = Num(m, "y"_v);
            CallAs(m, "camera_set_target_x"_v, startX);
            CallAs(m, "camera_set_target_y"_v, startY);
            if (!running)
            {
                if (next == cases.size())
                {
                    f.end();
                    return;
                }
                CallAs(m, "camera_set_shake"_v, cases[next].strength, cases[next].direction);
                knocks.emplace_back();
                ++next;
                running = true;
            }
        },
        When::BeginStep);
    run.every([&](Frame&) {
        if (!running)
        {
            return;
        }
        const Value m = Manager();
        knocks.back().push_back({Num(m, "x"_v) - startX, Num(m, "y"_v) - startY});
        // Nothing but the shake moves the camera's targets.
        EXPECT_EQ(Num(m, "target_x"_v), startX);
        running = instance_number(obj_camera_shake).toInt() > 0;
    });
    *result = run.start();
    return knocks;
}

// a + 360 k for the k that puts it closest to centre.
double Unwrap(double a, double centre)
{
    return a - 360 * std::round((a - centre) / 360);
}

TEST(CameraShake, KnocksWithinItsStrengthAndDirectionUntilItFallsToFive)
{
    const std::vector<ShakeCase> cases = {
        {20, 0, 16},
        {160, 0, 40},
        {20, 90, 16},                   // up: between 60 and 120 degrees
        {20, 10.7, 16},                 // the direction bounds truncate towards zero: -19 and 40
        {5, 0, 1},                      // at most 5 from the start: one displacement
        {4, 270, 1},                    // one displacement of 2 to 4 pixels
        {60.0 / 11, 45, 1},             // falls to exactly 5 in its first step
        {60.0 / 11 + 0.000005, 45, 1},  // to 5 within the comparison's epsilon
        {60.0 / 11 + 0.0001, 45, 2},    // to just above 5
    };
    GameResult result;
    const std::vector<std::vector<Knock>> knocks = RunShakes(cases, &result);
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(knocks.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const ShakeCase& c = cases[i];
        SCOPED_TRACE(testing::Message()
                     << "strength " << c.strength << " direction " << c.direction);
        EXPECT_EQ(static_cast<int>(knocks[i].size()), c.steps);
        double strength = c.strength;
        for (size_t n = 0; n < knocks[i].size(); ++n)
        {
            SCOPED_TRACE(testing::Message() << "step " << n + 1);
            const Knock& k = knocks[i][n];
            // A whole number of pixels from half the strength to the strength.
            const double length = std::hypot(k.dx, k.dy);
            EXPECT_NEAR(length, std::round(length), 0.01);
            EXPECT_GE(std::round(length), std::trunc(strength / 2));
            EXPECT_LE(std::round(length), std::trunc(strength));
            // A whole number of degrees within 30 of the direction (y grows downwards).
            const double angle =
                Unwrap(std::atan2(-k.dy, k.dx) * 180 / 3.14159265358979, c.direction);
            EXPECT_NEAR(angle, std::round(angle), 0.01);
            EXPECT_GE(std::round(angle), std::trunc(c.direction - 30));
            EXPECT_LE(std::round(angle), std::trunc(c.direction + 30));
            strength *= 11.0 / 12;
        }
    }
}

TEST(CameraShake, ShakesAtOnceAddUpEachWithItsOwnDecay)
{
    // Two shakes started in one step: 20 towards 0 degrees and 40 towards 90. With the random
    // seed set, the draws of their first steps are known: length then direction, the first
    // shake's first.
    constexpr double kSeed = 4711;
    double expectDx = 0, expectDy = 0;
    double startX = 0, startY = 0, gotDx = 0, gotDy = 0;
    std::map<int, int> alive;
    GameRun run;
    run.room(CameraRoom()).place(obj_camera_manager, kCamX, kCamY).frames(26);
    run.at(
        1,
        [&](Frame&) {
            const Value m = Manager();
            call(BuiltinFn<"random_set_seed">(), kSeed);
            const Value l1 = irandom_range(10, 20);
            const Value a1 = irandom_range(-30, 30);
            const Value l2 = irandom_range(20, 40);
            const Value a2 = irandom_range(60, 120);
            expectDx = (lengthdir_x(l1, a1) + lengthdir_x(l2, a2)).real();
            expectDy = (lengthdir_y(l1, a1) + lengthdir_y(l2, a2)).real();
            call(BuiltinFn<"random_set_seed">(), kSeed);
            startX = Num(m, "x"_v);
            startY = Num(m, "y"_v);
            CallAs(m, "camera_set_shake"_v, 20, 0);
            CallAs(m, "camera_set_shake"_v, 40, 90);
        },
        When::BeginStep);
    run.at(1, [&](Frame&) {
        gotDx = Num(Manager(), "x"_v) - startX;
        gotDy = Num(Manager(), "y"_v) - startY;
    });
    run.every([&](Frame& f) { alive[f.number()] = instance_number(obj_camera_shake).toInt(); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_NEAR(gotDx, expectDx, 0.001);
    EXPECT_NEAR(gotDy, expectDy, 0.001);
    // 20 lasts 16 steps, 40 lasts 24.
    EXPECT_EQ(alive[15], 2);
    EXPECT_EQ(alive[16], 1);
    EXPECT_EQ(alive[23], 1);
    EXPECT_EQ(alive[24], 0);
}

TEST(CameraShake, MovesTheCentreNotTheTargetsAndTheCameraGlidesBack)
{
    std::map<int, CameraState> seen;
    GameRun run;
    run.room(CameraRoom()).place(obj_camera_manager, kCamX, kCamY).frames(60);
    run.at(
        1, [&](Frame&) { CallAs(Manager(), "camera_set_shake"_v, 4, 0); }, When::BeginStep);
    run.every([&](Frame& f) { seen[f.number()] = ReadCamera(Manager()); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_GE(std::hypot(seen[1].x - kCamX, seen[1].y - kCamY), 2 - kNear);
    for (int f = 1; f <= 60; ++f)
    {
        SCOPED_TRACE(f);
        EXPECT_EQ(seen[f].targetX, kCamX);
        EXPECT_EQ(seen[f].targetY, kCamY);
        if (f > 1)
        {
            EXPECT_LT(std::hypot(seen[f].x - kCamX, seen[f].y - kCamY),
                      std::hypot(seen[f - 1].x - kCamX, seen[f - 1].y - kCamY));
        }
    }
    EXPECT_NEAR(seen[60].x, kCamX, 0.05);
    EXPECT_NEAR(seen[60].y, kCamY, 0.05);
}

TEST(CameraShake, AShakeWhoseCameraIsGoneDiesAway)
{
    std::map<int, int> alive;
    GameRun run;
    run.room(CameraRoom()).place(obj_camera_manager, kCamX, kCamY).frames(17);
    run.at(
        1,
        [&](Frame&) {
            CallAs(Manager(), "camera_set_shake"_v, 20, 0);
            instance_destroy(Manager());
        },
        When::BeginStep);
    run.every([&](Frame& f) { alive[f.number()] = instance_number(obj_camera_shake).toInt(); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(alive[15], 1);
    EXPECT_EQ(alive[16], 0);
}

// ---- The pause --------------------------------------------------------------------------------

// The timers at which each pause called its camera_reset, by pause id.
std::map<int64_t, std::vector<double>> g_resets;

runner::RValue* CountReset(runner::VKObjectBase* self, runner::VKObjectBase* other,
                           runner::RValue* result, int, runner::RValue**)
{
    ContextFrame frame("camera_test_reset", self, other);
    g_resets[Inst(self)["id"_v].get().toInt64()].push_back(Inst(self)["timer"_v].get().real());
    return result;
}

TEST(CameraPause, CallsItsResetFromZoomOutTimeUntilItRemovesItselfAtItsTimeLimit)
{
    struct Case
    {
        const char* name;
        double zoomOutTime, timeLimit;  // < 0: the Create's own
        bool method;
        std::vector<double> calls;  // the timers of the calls
        int life;                   // the step in which it removes itself
    };
    std::vector<double> fromDefault;
    for (int t = 90; t <= 120; ++t)
    {
        fromDefault.push_back(t);
    }
    const Case cases[] = {
        {"defaults", -1, -1, true, fromDefault, 120},
        {"zoomOutTime past time_limit", 130, -1, true, {}, 120},
        {"short", 1, 3, true, {1, 2, 3}, 3},
        {"no method", -1, -1, false, {}, 120},
    };
    g_resets.clear();
    std::vector<int64_t> ids;
    std::map<int, std::vector<bool>> exists;
    std::vector<double> defaults;
    GameRun run;
    run.frames(121);
    run.at(
        1,
        [&](Frame&) {
            for (const Case& c : cases)
            {
                const Value pause = instance_create_layer(0, 0, "Instances_obj", obj_camera_pause);
                ids.push_back(pause.toInt64());
                defaults = {Num(pause, "timer"_v), Num(pause, "zoomOutTime"_v),
                            Num(pause, "time_limit"_v)};
                if (c.zoomOutTime >= 0)
                {
                    of(pause)["zoomOutTime"_v] = c.zoomOutTime;
                }
                if (c.timeLimit >= 0)
                {
                    of(pause)["time_limit"_v] = c.timeLimit;
                }
                if (c.method)
                {
                    of(pause)["camera_reset"_v] = MakeMethod(&CountReset);
                }
            }
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        for (const int64_t id : ids)
        {
            exists[f.number()].push_back(instance_exists(static_cast<double>(id)).truthy());
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(defaults, (std::vector<double>{0, 90, 120}));
    ASSERT_EQ(ids.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(g_resets[ids[i]], c.calls);
        EXPECT_TRUE(exists[c.life - 1][i]);
        EXPECT_FALSE(exists[c.life][i]);
    }
}

}  // namespace camera_test
