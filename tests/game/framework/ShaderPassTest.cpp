// Screen shader passes and water layer waves through the running game, read back as pixels: the
// fringe, depth of field and vignette drawn over the application surface as their arguments say
// and in call order, and the water layers redrawn through their wave shaders (each row and column
// moved as the wave, the Time, Texel and camera uniforms say), tinted red in complete darkness,
// only in the ordinary Draw pass, with one surface per twin that is kept, remade and freed.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include "Files/Graphics/Surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace shader_pass_test
{

using namespace game;
using frameworktest::CallAs;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kPi = 3.14159265358979323846;
constexpr int kViewW = 1920;
constexpr int kViewH = 1080;

// The scene: a grey ground and boxes of sprite 0 (red, a darker frame) scaled to large
// rectangles, drawn by code-less scenery types.
constexpr uint32_t kGround = 0x808080;  // 0xBBGGRR
constexpr Obj kBoxType = obj_chain_anchor;
constexpr Obj kCallerType = obj_phone;
constexpr double kBoxSprite = 0;
constexpr double kBoxScale = 40;  // 16-pixel boxes: 640 pixels with a 40-pixel frame

struct Rgb
{
    int r = 0, g = 0, b = 0;
};

// A pixel read back (0xAABBGGRR) or a colour of the game (0xBBGGRR).
Rgb ToRgb(uint32_t pixel)
{
    return {static_cast<int>(pixel & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>((pixel >> 16) & 0xFF)};
}

const Rgb kGroundRgb = ToRgb(kGround);
// Sprite 0's inner colour and its frame's.
const Rgb kBoxRgb{0xE6, 0x3C, 0x3C};
const Rgb kFrameRgb{0x73, 0x1E, 0x1E};

bool Near(const Rgb& a, const Rgb& b, int tolerance = 3)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Show(const Rgb& c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// a over b at alpha.
Rgb Blend(const Rgb& a, const Rgb& b, double alpha)
{
    auto mix = [&](int x, int y) {
        return static_cast<int>(std::lround(x * alpha + y * (1 - alpha)));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

// A box of the scene whose top-left corner is at (x, y), w x h pixels.
Value MakeBox(double x, double y, const char* layer, double w = 640, double h = 640)
{
    const Value box = instance_create_layer(x, y, layer, kBoxType);
    of(box)["sprite_index"_v] = kBoxSprite;
    of(box)["image_xscale"_v] = w / 16;
    of(box)["image_yscale"_v] = h / 16;
    return box;
}

// The runner's clock, as the scripts read it.
double CurrentTime()
{
    Value out;
    for (Inst s : with(instance_find(kCallerType, 0)))
    {
        out = s["current_time"_v];
    }
    return out.real();
}

// A room larger than the view with the game's instance layers and the two water layers below
// them, shown through view 0 from (viewX, viewY) at a zoom (room pixels per screen pixel).
wadgen::GameRoom SceneRoom(int viewX = 0, int viewY = 0, int zoom = 1)
{
    wadgen::GameRoom room;
    room.name = "room_test";
    room.width = 4000;
    room.height = 2400;
    room.backgroundColour = kGround;
    room.layers = wadgen::gameInstanceLayers();
    room.layers.push_back({"Tiles_water", 50});
    room.layers.push_back({"Tiles_underWater", 60});
    wadgen::RoomView view;
    view.visible = true;
    view.viewX = viewX;
    view.viewY = viewY;
    view.viewWidth = kViewW * zoom;
    view.viewHeight = kViewH * zoom;
    view.portWidth = kViewW;
    view.portHeight = kViewH;
    room.views.push_back(view);
    return room;
}

// ---------------------------------------------------------------------------------------------
// Screen passes
// ---------------------------------------------------------------------------------------------

// The screen passes' scene: a box of the full height from x 600 to 1240 and the caller.
constexpr int kEdge = 1240;

GameRun& ScreenScene(GameRun& run)
{
    run.room(SceneRoom()).place(kCallerType, 0, 0);
    run.at(
        1, [](Frame&) { MakeBox(600, 0, "Instances_obj", 640, kViewH); }, When::BeginStep);
    return run;
}

Value Caller()
{
    return instance_find(kCallerType, 0);
}

// The first column from `from` on (to the right) whose channel is the ground's.
int FirstGroundColumn(Frame& f, int from, int to, int y, int Rgb::*channel)
{
    for (int x = from; x < to; ++x)
    {
        if (std::abs(ToRgb(f.screenPixel(x, y)).*channel - kGroundRgb.*channel) <= 3)
        {
            return x;
        }
    }
    return to;
}

TEST(ScreenPass, TheFringeDrawsRedAndBlueApartByTheThreshold)
{
    // Red is taken from threshold x the distance from the centre further out, blue as far further
    // in: at the box's right edge (1240, right of the centre at 960) red ends early and blue late.
    const double thresholds[] = {0, 0.05, 0.1};
    struct Seen
    {
        int red = 0, green = 0, blue = 0;
        double ratio = 0;
    };
    std::vector<Seen> seen(std::size(thresholds));
    GameRun run;
    ScreenScene(run).frames(static_cast<int>(std::size(thresholds)));
    run.every(
        [&](Frame& f) {
            Seen& s = seen[static_cast<size_t>(f.number() - 1)];
            CallAs(Caller(), "draw_SHADER_sceneFringe"_v, thresholds[f.number() - 1]);
            s.red = FirstGroundColumn(f, 1150, 1350, 540, &Rgb::r);
            s.green = FirstGroundColumn(f, 1150, 1350, 540, &Rgb::g);
            s.blue = FirstGroundColumn(f, 1150, 1350, 540, &Rgb::b);
            s.ratio = of(Caller())["vRatio"_v].get().real();
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < seen.size(); ++i)
    {
        const double t = thresholds[i];
        SCOPED_TRACE("threshold " + std::to_string(t));
        EXPECT_NEAR(seen[i].red, (kEdge + 960 * t) / (1 + t), 1.5);
        EXPECT_NEAR(seen[i].green, kEdge, 1.5);
        EXPECT_NEAR(seen[i].blue, (kEdge - 960 * t) / (1 - t), 1.5);
        EXPECT_EQ(seen[i].ratio, 1);
    }
}

TEST(ScreenPass, TheVignetteDarkensByTheAmountWhereTheMapSays)
{
    // Sprite 566 is the map: 0 around the centre, 1 towards the corners.
    const double amounts[] = {0, 0.5, 1};
    struct Point
    {
        int x, y;
    };
    const Point points[] = {{960, 540}, {3, 3}, {1916, 1076}, {1700, 950}, {300, 200}, {900, 900}};
    struct Seen
    {
        Rgb before, after;
    };
    std::vector<std::vector<Seen>> seen(std::size(amounts));
    GameRun run;
    ScreenScene(run).frames(static_cast<int>(std::size(amounts)));
    run.every(
        [&](Frame& f) {
            std::vector<Seen>& s = seen[static_cast<size_t>(f.number() - 1)];
            for (const Point& p : points)
            {
                s.push_back({ToRgb(f.surfacePixel(p.x, p.y)), {}});
            }
            CallAs(Caller(), "draw_SHADER_vignette"_v, wadgen::kGameVignetteMapSprite,
                   amounts[f.number() - 1]);
            for (size_t i = 0; i < std::size(points); ++i)
            {
                s[i].after = ToRgb(f.screenPixel(points[i].x, points[i].y));
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t a = 0; a < std::size(amounts); ++a)
    {
        for (size_t i = 0; i < std::size(points); ++i)
        {
            const Point& p = points[i];
            SCOPED_TRACE("amount " + std::to_string(amounts[a]) + " at " + std::to_string(p.x) +
                         ", " + std::to_string(p.y));
            const double level = wadgen::gameMapLevel(wadgen::kGameVignetteMapSprite,
                                                      (p.x + 0.5) / kViewW, (p.y + 0.5) / kViewH);
            const Seen& s = seen[a][i];
            const Rgb expected = Blend(s.before, {0, 0, 0}, 1 - amounts[a] * level);
            EXPECT_TRUE(Near(s.after, expected, 4)) << Show(s.after) << " for " << Show(expected);
        }
    }
    // The corners are darkened by the whole amount, the centre not at all.
    EXPECT_TRUE(Near(seen[1][1].after, Blend(kGroundRgb, {0, 0, 0}, 0.5)));
    EXPECT_TRUE(Near(seen[2][1].after, {0, 0, 0}));
    EXPECT_TRUE(Near(seen[2][0].after, seen[2][0].before));
}

TEST(ScreenPass, TheDepthOfFieldBlursAsFarAsTheScaleWhereTheMapSays)
{
    // Sprite 491 is the map: sharp in the middle half of the height, blurred fully at the top
    // edge. The spread is 0.015 of the width (28.8 pixels) either side.
    struct Seen
    {
        Rgb middleInside, middleOutside;
        Rgb topNear, topInside, topOutside;
    } seen;
    GameRun run;
    ScreenScene(run).frames(1);
    run.at(
        1,
        [&](Frame& f) {
            CallAs(Caller(), "draw_SHADER_DOF"_v, wadgen::kGameDofMapSprite);
            seen.middleInside = ToRgb(f.screenPixel(kEdge - 1, 540));
            seen.middleOutside = ToRgb(f.screenPixel(kEdge + 1, 540));
            seen.topNear = ToRgb(f.screenPixel(kEdge + 7, 2));
            seen.topInside = ToRgb(f.screenPixel(kEdge + 24, 2));
            seen.topOutside = ToRgb(f.screenPixel(kEdge + 33, 2));
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // Sharp: the frame and the ground meet at the edge.
    EXPECT_TRUE(Near(seen.middleInside, kFrameRgb)) << Show(seen.middleInside);
    EXPECT_TRUE(Near(seen.middleOutside, kGroundRgb)) << Show(seen.middleOutside);
    // Blurred: the edge runs out over the spread and not beyond.
    EXPECT_FALSE(Near(seen.topNear, kFrameRgb, 8)) << Show(seen.topNear);
    EXPECT_FALSE(Near(seen.topNear, kGroundRgb, 8)) << Show(seen.topNear);
    EXPECT_FALSE(Near(seen.topInside, kGroundRgb)) << Show(seen.topInside);
    EXPECT_TRUE(Near(seen.topOutside, kGroundRgb)) << Show(seen.topOutside);
}

TEST(ScreenPass, TheDepthOfFieldShowsWhatTheBlurOverTheWholeSurfaceShows)
{
    // Frame 1 draws the blur by hand over the whole surface, frame 2 through the script: the
    // same pixels across the box's right edge at every row, the sharp middle and the blurred
    // top and bottom alike, where they meet and at the window's edges.
    std::vector<int> rows;
    for (int y = 0; y < kViewH; y += 9)
    {
        rows.push_back(y);
    }
    for (int y = 268; y < 294; ++y)
    {
        rows.push_back(y);
        rows.push_back(kViewH - 1 - y);
    }
    rows.push_back(kViewH - 1);
    const int columns[] = {0,         kEdge - 12, kEdge - 1,  kEdge,
                           kEdge + 1, kEdge + 6,  kEdge + 20, kViewW - 1};
    std::vector<std::vector<uint32_t>> seen(2);
    GameRun run;
    ScreenScene(run).frames(2);
    run.every(
        [&](Frame& f) {
            if (f.number() == 1)
            {
                const Value stage = shader_get_sampler_index(6, "sampler0");
                shader_set(6);
                shader_set_uniform_f(shader_get_uniform(6, "u_vRatio"), 1);
                shader_set_uniform_f(shader_get_uniform(6, "u_scale"), 0.015);
                gpu_set_texrepeat_ext(stage, true);
                texture_set_stage(stage, sprite_get_texture(wadgen::kGameDofMapSprite, 0));
                for (Inst self : with(Caller()))
                {
                    draw_surface(self["application_surface"_v], 0, 0);
                }
                shader_reset();
            }
            else
            {
                CallAs(Caller(), "draw_SHADER_DOF"_v, wadgen::kGameDofMapSprite);
            }
            for (int y : rows)
            {
                for (int x : columns)
                {
                    seen[static_cast<size_t>(f.number() - 1)].push_back(f.screenPixel(x, y));
                }
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen[0].size(), seen[1].size());
    size_t i = 0;
    for (int y : rows)
    {
        for (int x : columns)
        {
            EXPECT_TRUE(Near(ToRgb(seen[0][i]), ToRgb(seen[1][i]), 1))
                << "at " << x << ", " << y << ": " << Show(ToRgb(seen[1][i])) << " for "
                << Show(ToRgb(seen[0][i]));
            ++i;
        }
    }
}

TEST(ScreenPass, PassesLeaveTheirStateOnTheCallerAndTheStage)
{
    // Every pass sets the caller's vRatio to 1 whatever the GUI's size; the depth of field keeps
    // its map in dof_map0 and leaves texture repeat on for its sampler stage, also for later
    // frames.
    std::vector<std::string> seen;
    GameRun run;
    ScreenScene(run).frames(2);
    const auto repeat = [] {
        const Value stage = shader_get_sampler_index(6, "sampler0");
        return call(BuiltinFn<"gpu_get_texrepeat_ext">(), stage).truthy() ? "repeat" : "clamp";
    };
    run.at(
        1,
        [&](Frame&) {
            call(BuiltinFn<"display_set_gui_size">(), 1000, 500);
            const Value caller = Caller();
            seen.push_back(repeat());
            for (const char* pass : {"fringe", "dof 491", "vignette", "dof 566"})
            {
                of(caller)["vRatio"_v] = 7;
                const std::string p = pass;
                if (p == "fringe")
                {
                    CallAs(caller, "draw_SHADER_sceneFringe"_v, 0.05);
                }
                else if (p == "vignette")
                {
                    CallAs(caller, "draw_SHADER_vignette"_v, 566, 0.5);
                }
                else
                {
                    CallAs(caller, "draw_SHADER_DOF"_v, p == "dof 491" ? 491 : 566);
                }
                std::string line =
                    p + ": vRatio " + of(caller)["vRatio"_v].get().text() + " " + repeat();
                if (of(caller)["dof_map0"_v].exists())
                {
                    line += " map " + of(caller)["dof_map0"_v].get().text();
                }
                seen.push_back(line);
            }
        },
        When::DrawGuiEnd);
    run.at(
        2, [&](Frame&) { seen.push_back(repeat()); }, When::BeginStep);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {
        "clamp",
        "fringe: vRatio 1 clamp",
        "dof 491: vRatio 1 repeat map 491",
        "vignette: vRatio 1 repeat map 491",
        "dof 566: vRatio 1 repeat map 566",
        "repeat",
    };
    EXPECT_EQ(seen, expected);
}

TEST(ScreenPass, PassesCalledInOneFrameLieOverEachOtherInCallOrder)
{
    // Each pass draws the application surface itself: the last one called covers the others, so
    // the frame shows what the last pass alone would show.
    using Passes = std::vector<std::function<void(const Value&)>>;
    const auto fringe = [](const Value& c) { CallAs(c, "draw_SHADER_sceneFringe"_v, 0.1); };
    const auto dof = [](const Value& c) { CallAs(c, "draw_SHADER_DOF"_v, 491); };
    const auto vignette = [](const Value& c) { CallAs(c, "draw_SHADER_vignette"_v, 566, 0.5); };
    struct Case
    {
        const char* name;
        Passes passes;
        Passes alone;
    };
    const Case cases[] = {
        {"the light manager's order shows the vignette", {fringe, dof, vignette}, {vignette}},
        {"the depth of field over the fringe", {fringe, dof}, {dof}},
        {"the fringe last covers the vignette", {vignette, fringe}, {fringe}},
    };
    // Around the box's right edge at the top (blurred), in the middle (fringed) and a corner.
    std::vector<std::pair<int, int>> points;
    for (int x = kEdge - 40; x <= kEdge + 40; x += 8)
    {
        points.push_back({x, 4});
        points.push_back({x, 540});
    }
    points.push_back({3, 1076});
    // Frame 2n + 1 draws a case's passes, frame 2n + 2 the pass alone.
    std::vector<std::vector<uint32_t>> seen(2 * std::size(cases));
    GameRun run;
    ScreenScene(run).frames(static_cast<int>(seen.size()));
    run.every(
        [&](Frame& f) {
            const size_t i = static_cast<size_t>(f.number() - 1);
            const Case& c = cases[i / 2];
            for (const auto& pass : i % 2 == 0 ? c.passes : c.alone)
            {
                pass(Caller());
            }
            for (const auto& [x, y] : points)
            {
                seen[i].push_back(f.screenPixel(x, y));
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        for (size_t p = 0; p < points.size(); ++p)
        {
            EXPECT_TRUE(Near(ToRgb(seen[2 * i][p]), ToRgb(seen[2 * i + 1][p]), 1))
                << "at " << points[p].first << ", " << points[p].second;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Water layer waves
// ---------------------------------------------------------------------------------------------

// One twin of the water scripts: its layer, shader, globals and opacity.
struct Twin
{
    const char* name;
    const char* layer;
    double shader;
    double alpha;
    Var waveShader, uTime, uTexel, uYOffset, uXOffset, layerSurf, begin, end;
};

Twin SurfaceWater()
{
    return {"surface water",
            "Tiles_water",
            0,
            0.6,
            "__waveShader"_v,
            "__uTime"_v,
            "__uTexel"_v,
            "__u_y_Offset"_v,
            "__u_x_Offset"_v,
            "__layerSurf"_v,
            "tile_layer_wave_begin"_v,
            "tile_layer_wave_end"_v};
}

Twin UnderWater()
{
    return {"underwater",
            "Tiles_underWater",
            7,
            1.0,
            "__waveShader_underWater"_v,
            "__uTime_underWater"_v,
            "__uTexel_underWater"_v,
            "__u_y_Offset_underWater"_v,
            "__u_x_Offset_underWater"_v,
            "__layerSurf_underWater"_v,
            "tile_layer_waveUnderWater_begin"_v,
            "tile_layer_waveUnderWater_end"_v};
}

// What a water manager's Create sets up: the shader and its uniform handles, no surface, and the
// twin's scripts as begin and end script of its layer.
void PrepareWater(const Twin& twin)
{
    global[twin.waveShader] = twin.shader;
    global[twin.uTime] = shader_get_uniform(twin.shader, "Time");
    global[twin.uTexel] = shader_get_uniform(twin.shader, "Texel");
    global[twin.uYOffset] = shader_get_uniform(twin.shader, "yOffset");
    global[twin.uXOffset] = shader_get_uniform(twin.shader, "xOffset");
    global[twin.layerSurf] = -1;
    const Value layer = layer_get_id(twin.layer);
    layer_script_begin(layer, global[twin.begin]);
    layer_script_end(layer, global[twin.end]);
}

// The camera manager at rest, as its Step leaves it, showing view 0's camera centred on its
// position: the view 1920 x 1080 at the zoom.
void CameraAtRest(int zoom)
{
    const Target camera = of(obj_camera_manager);
    const Value cx = camera["x"_v];
    const Value cy = camera["y"_v];
    camera["zoom"_v] = zoom;
    camera["target_zoom"_v] = zoom;
    camera["target_x"_v] = cx;
    camera["target_y"_v] = cy;
    camera["view_h_size"_v] = kViewW;
    camera["view_v_size"_v] = kViewH;
    camera["camera"_v] = call(BuiltinFn<"view_get_camera">(), 0);
    camera["view_x_start"_v] = cx - Value(kViewW * zoom / 2);
    camera["view_y_start"_v] = cy - Value(kViewH * zoom / 2);
}

// The light manager's darkness; it draws none of its own here.
void SetDarkness(double shadowAlpha)
{
    of(obj_light_manager)["shadow_alpha"_v] = shadowAlpha;
    of(obj_light_manager)["light_draw"_v] = false;
}

// A water scene: the view from (viewX, viewY) at the zoom, the camera and light managers, the
// twins' scripts on their layers and one box on each twin's layer, given in screen coordinates.
struct WaterBox
{
    Twin twin;
    int x, y, size;
};

GameRun& WaterScene(GameRun& run, const std::vector<WaterBox>& boxes, int viewX = 0, int viewY = 0,
                    bool cameraManager = true, int zoom = 1)
{
    run.room(SceneRoom(viewX, viewY, zoom)).place(kCallerType, 0, 0);
    if (cameraManager)
    {
        run.place(obj_camera_manager, viewX + kViewW * zoom / 2, viewY + kViewH * zoom / 2);
    }
    run.place(obj_light_manager, 0, 0, "Instances_light");
    run.at(
        1,
        [=](Frame&) {
            if (cameraManager)
            {
                CameraAtRest(zoom);
            }
            SetDarkness(0);
            for (const WaterBox& b : boxes)
            {
                PrepareWater(b.twin);
                MakeBox(viewX + b.x * zoom, viewY + b.y * zoom, b.twin.layer, b.size * zoom,
                        b.size * zoom);
            }
        },
        When::BeginStep);
    return run;
}

// The first pixel from `from` along a row (or a column) that is not the ground.
int FirstOffGround(Frame& f, int from, int to, int fixed, bool alongRow)
{
    for (int i = from; i < to; ++i)
    {
        const Rgb c = ToRgb(alongRow ? f.surfacePixel(i, fixed) : f.surfacePixel(fixed, i));
        if (!Near(c, kGroundRgb, 6))
        {
            return i;
        }
    }
    return to;
}

TEST(WaterWaves, EachRowAndColumnMovesAsTheWaveAndItsUniformsSay)
{
    // A box from (600, 200) on the screen, 640 pixels wide, on the twin's layer. Through the wave
    // its left edge moves across by the row's shift and its top edge up or down by the column's,
    // as the wave of the shader says for one Time between the frame's End Step and its end, the
    // surface's texel size and the camera centre over the view size. Zoomed out, the surface holds
    // the view at the view's size and is drawn back scaled by the zoom.
    struct Case
    {
        Twin twin;
        int viewX, viewY, zoom;
    };
    const Case cases[] = {
        {SurfaceWater(), 0, 0, 1}, {SurfaceWater(), 400, 300, 1}, {SurfaceWater(), 200, 100, 2},
        {UnderWater(), 0, 0, 1},   {UnderWater(), 400, 300, 1},
    };
    constexpr int kLeft = 600;
    constexpr int kTop = 200;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.twin.name) + " seen from " + std::to_string(c.viewX) + ", " +
                     std::to_string(c.viewY) + " at zoom " + std::to_string(c.zoom));
        std::vector<std::pair<int, int>> rowEdges;     // (y, x of the left edge)
        std::vector<std::pair<int, int>> columnEdges;  // (x, y of the top edge)
        double t0 = 0;
        double t1 = 0;
        Rgb inside;
        GameRun run;
        WaterScene(run, {{c.twin, kLeft, kTop, 640}}, c.viewX, c.viewY, true, c.zoom).frames(2);
        run.at(2, [&](Frame&) { t0 = CurrentTime(); });
        run.at(
            2,
            [&](Frame& f) {
                t1 = CurrentTime();
                for (int y = kTop + 20; y <= kTop + 620; y += 15)
                {
                    rowEdges.push_back({y, FirstOffGround(f, kLeft - 20, kLeft + 20, y, true)});
                }
                for (int x = kLeft + 20; x <= kLeft + 620; x += 15)
                {
                    columnEdges.push_back({x, FirstOffGround(f, kTop - 20, kTop + 20, x, false)});
                }
                inside = ToRgb(f.surfacePixel(kLeft + 320, kTop + 320));
            },
            When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;

        // The Time that fits every edge best, within the window.
        const wadgen::GameWave w = wadgen::gameWave(static_cast<int32_t>(c.twin.shader));
        const double yOffset = (c.viewY + kViewH * c.zoom / 2.0) / kViewH;
        const double xOffset = (c.viewX + kViewW * c.zoom / 2.0) / kViewW;
        const auto worst = [&](double time) {
            double error = 0;
            for (const auto& [y, x] : rowEdges)
            {
                const double v = (y + 0.5) / kViewH;
                const double shift =
                    w.shiftX * std::sin(2 * kPi * w.rowWaves * (v + yOffset) + w.rowSpeed * time);
                error = std::max(error, std::abs(x - (kLeft - shift)));
            }
            for (const auto& [x, y] : columnEdges)
            {
                const double u = (x + 0.5) / kViewW;
                const double shift = w.shiftY * std::sin(2 * kPi * w.columnWaves * (u + xOffset) +
                                                         w.columnSpeed * time);
                error = std::max(error, std::abs(y - (kTop - shift)));
            }
            return error;
        };
        double best = 1e9;
        for (double time = t0 - 1; time <= t1 + 1; time += 0.25)
        {
            best = std::min(best, worst(time));
        }
        EXPECT_LE(best, 1.5) << "between " << t0 << " and " << t1 << " ms";
        // The waves move the edges: not every row's edge is where the box's is.
        int moved = 0;
        for (const auto& [y, x] : rowEdges)
        {
            moved += std::abs(x - kLeft) >= 2 ? 1 : 0;
        }
        EXPECT_GT(moved, 0);
        // Surface water shows the ground through; underwater is opaque.
        const Rgb expected = Blend(kBoxRgb, kGroundRgb, c.twin.alpha);
        EXPECT_TRUE(Near(inside, expected)) << Show(inside) << " for " << Show(expected);
    }
}

TEST(WaterWaves, TheWaterTurnsRedOnceTheDarknessIsComplete)
{
    // White while shadow_alpha is less than 1 by more than the comparison epsilon, red from
    // there; white again in a room whose light manager is gone.
    struct Case
    {
        const char* name;
        double shadowAlpha;
        bool red;
    };
    const Case cases[] = {
        {"no darkness", 0, false},
        {"0.99998 is less than 1", 0.99998, false},
        {"0.999995 counts as 1", 0.999995, true},
        {"complete darkness", 1, true},
        {"beyond complete", 1.5, true},
    };
    const int frames = static_cast<int>(std::size(cases)) + 1;
    std::vector<std::pair<Rgb, Rgb>> seen;  // (surface water, underwater)
    GameRun run;
    WaterScene(run, {{SurfaceWater(), 100, 100, 480}, {UnderWater(), 1000, 100, 480}})
        .frames(frames);
    run.every(
        [&](Frame& f) {
            const size_t i = static_cast<size_t>(f.number() - 1);
            if (i < std::size(cases))
            {
                SetDarkness(cases[i].shadowAlpha);
            }
            else
            {
                instance_destroy(instance_find(obj_light_manager, 0));
            }
        },
        When::EndStep);
    run.every(
        [&](Frame& f) {
            seen.push_back({ToRgb(f.surfacePixel(340, 340)), ToRgb(f.surfacePixel(1240, 340))});
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), static_cast<size_t>(frames));
    const Rgb red{kBoxRgb.r, 0, 0};
    for (size_t i = 0; i < seen.size(); ++i)
    {
        const bool isRed = i < std::size(cases) && cases[i].red;
        SCOPED_TRACE(i < std::size(cases) ? cases[i].name : "no light manager");
        const Rgb tint = isRed ? red : kBoxRgb;
        EXPECT_TRUE(Near(seen[i].first, Blend(tint, kGroundRgb, 0.6))) << Show(seen[i].first);
        EXPECT_TRUE(Near(seen[i].second, tint)) << Show(seen[i].second);
    }
}

TEST(WaterWaves, TheScriptsActInTheOrdinaryDrawPassOnly)
{
    // Called in a Step or in Draw GUI End, both scripts of both twins leave the surface, the
    // render target and the shader as they were.
    std::vector<std::string> seen;
    const auto state = [](const Twin& twin) {
        return global[twin.layerSurf].get().text() + " target " + surface_get_target().text() +
               " shader " + call(BuiltinFn<"shader_current">()).text() + " surfaces " +
               std::to_string(runner::Surface_Count());
    };
    const auto callBoth = [](const Twin& twin) {
        CallAs(Caller(), twin.begin);
        CallAs(Caller(), twin.end);
    };
    GameRun run;
    WaterScene(run, {{SurfaceWater(), 100, 100, 480}, {UnderWater(), 1000, 100, 480}}).frames(2);
    // The Draw passes of frame 1 made the surfaces; each probe hides them from the scripts.
    const auto probe = [&](const char* when) {
        return [&, when](Frame&) {
            for (const Twin& twin : {SurfaceWater(), UnderWater()})
            {
                const Value made = global[twin.layerSurf];
                global[twin.layerSurf] = -1;
                const std::string before = state(twin);
                callBoth(twin);
                seen.push_back(std::string(when) + " " + twin.name + ": " +
                               (state(twin) == before ? "untouched" : state(twin)));
                global[twin.layerSurf] = made;
            }
        };
    };
    run.at(2, probe("step"), When::BeginStep);
    run.at(2, probe("draw gui end"), When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {
        "step surface water: untouched",
        "step underwater: untouched",
        "draw gui end surface water: untouched",
        "draw gui end underwater: untouched",
    };
    EXPECT_EQ(seen, expected);
}

TEST(WaterWaves, OneSurfaceIsKeptRemadeAndFreed)
{
    // The surface is made once and reused; a water manager that sets the global to -1 gets a new
    // one and the old one is freed; a view size change keeps the old size until the surface is
    // lost, and the next one takes the new size. A window size asked for in frame 6 is applied
    // ten frames on by a display reset, which loses every surface: in frame 16 the layer makes
    // its surface once more. The number of surfaces never grows.
    struct Seen
    {
        double id = -1;
        double width = 0, height = 0;
        bool firstAlive = false;
        int surfaces = 0;
    };
    std::vector<Seen> seen;
    double first = -1;
    GameRun run;
    WaterScene(run, {{SurfaceWater(), 100, 100, 480}}).frames(17);
    run.at(
        3, [](Frame&) { global["__layerSurf"_v] = -1; }, When::BeginStep);
    run.at(
        4,
        [](Frame&) {
            of(obj_camera_manager)["view_h_size"_v] = 1600;
            of(obj_camera_manager)["view_v_size"_v] = 900;
        },
        When::BeginStep);
    run.at(
        5, [](Frame&) { call(BuiltinFn<"surface_free">(), global["__layerSurf"_v]); },
        When::BeginStep);
    run.at(
        6, [](Frame&) { call(BuiltinFn<"window_set_size">(), 1600, 900); }, When::BeginStep);
    run.every(
        [&](Frame& f) {
            const Value id = global["__layerSurf"_v];
            if (f.number() == 1)
            {
                first = id.real();
            }
            seen.push_back({id.real(), call(BuiltinFn<"surface_get_width">(), id).real(),
                            call(BuiltinFn<"surface_get_height">(), id).real(),
                            surface_exists(first).truthy(), runner::Surface_Count()});
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), 17u);
    for (size_t i = 0; i < seen.size(); ++i)
    {
        const Seen& s = seen[i];
        const int frame = static_cast<int>(i) + 1;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(s.surfaces, seen[0].surfaces);
        // Frames 1-2 the first surface, 3-4 the second (made after the reset), 5-15 the third,
        // 16-17 the fourth (made after the display reset).
        const double expectedId = frame <= 2    ? seen[0].id
                                  : frame <= 4  ? seen[2].id
                                  : frame <= 15 ? seen[4].id
                                                : seen[16].id;
        EXPECT_EQ(s.id, expectedId);
        EXPECT_EQ(s.firstAlive, frame <= 2);
        EXPECT_EQ(s.width, frame <= 4 ? 1920 : 1600);
        EXPECT_EQ(s.height, frame <= 4 ? 1080 : 900);
    }
    EXPECT_NE(seen[0].id, seen[2].id);
    EXPECT_NE(seen[2].id, seen[4].id);
    EXPECT_NE(seen[4].id, seen[16].id);
}

TEST(WaterWaves, WithoutACameraManagerTheLayerIsDrawnPlainly)
{
    // The scripts need the camera manager's view; without one they leave the layer alone, and it
    // draws straight onto the room with no wave and no surface.
    std::vector<int> edges;
    Value surface;
    Rgb inside;
    std::vector<int> surfaces;
    GameRun run;
    WaterScene(run, {{SurfaceWater(), 600, 200, 640}}, 0, 0, false).frames(3);
    run.every(
        [&](Frame& f) {
            for (int y = 220; y <= 820; y += 60)
            {
                edges.push_back(FirstOffGround(f, 580, 620, y, true));
            }
            surface = global["__layerSurf"_v];
            inside = ToRgb(f.surfacePixel(920, 520));
            surfaces.push_back(runner::Surface_Count());
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (const int x : edges)
    {
        EXPECT_EQ(x, 600);
    }
    EXPECT_EQ(surface, Value(-1));
    EXPECT_TRUE(Near(inside, kBoxRgb)) << Show(inside);
    EXPECT_EQ(surfaces, std::vector<int>(3, surfaces.front()));
}

}  // namespace shader_pass_test
