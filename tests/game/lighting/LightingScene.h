// Helpers of the lighting tests: a room with a camera manager and a light manager over a grey
// ground, lights made where a test wants them, and the channels of read-back pixels.
#pragma once

#include "game/GameFixture.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace lightingtest
{

// The ground of the scene rooms (0xBBGGRR) and its channel level.
inline constexpr uint32_t kGround = 0x808080;
inline constexpr int kGroundLevel = 0x80;
// The scene's lights' sprite: a plain 16 x 16 box of the data file (one that no look paints),
// opaque everywhere, drawn from its top-left corner; the scene's lights show it 64 pixels large.
inline constexpr double kLightSprite = 94;
inline constexpr double kLightScale = 4;
// A light type with no behaviour of its own.
inline constexpr game::Obj kPlainLight = game::obj_light_sportOnFloor;

// A room of the game's size over the grey ground, with view 0 showing it whole and the game's
// instance layers in their order, front to back. Their depths lie in front of the camera
// manager's camera (which looks from 10 units before the room plane, so that nearer layers are
// not drawn).
inline wadgen::GameRoom SceneRoom(const std::string& name = "room_test")
{
    wadgen::GameRoom room;
    room.name = name;
    room.backgroundColour = kGround;
    room.layers = {{"Instances_gui", 0},
                   {"Instances_light", 100},
                   {"Instances_effect", 200},
                   {"Instances_obj", 300},
                   {"Instances_handle", 400}};
    wadgen::RoomView view;
    view.visible = true;
    view.viewWidth = view.portWidth = wadgen::kGameWidth;
    view.viewHeight = view.portHeight = wadgen::kGameHeight;
    room.views.push_back(view);
    return room;
}

// The scene room with a camera manager at its centre and a light manager on "Instances_light".

inline gametest::GameRun& DarkRoom(gametest::GameRun& run, const std::string& name = "room_test")
{
    run.room(SceneRoom(name))
        .place(game::obj_camera_manager, wadgen::kGameWidth / 2, wadgen::kGameHeight / 2)
        .place(game::obj_light_manager, 0, 0, "Instances_light");
    return run;
}

// Sets the light manager's level and target at once.
inline void SetDarkness(double level, double target)
{
    using namespace game;
    of(obj_light_manager)["shadow_alpha"_v] = level;
    of(obj_light_manager)["target_shadow_alpha"_v] = target;
}

// A plain light at (x, y), its sprite the box 64 pixels large, at the alpha and colour given.
inline game::Value MakeLight(double x, double y, double alpha, double colour = 0xFFFFFF,
                             game::Obj type = kPlainLight)
{
    using namespace game;
    const Value light = instance_create_layer(x, y, "Instances_light", type);
    of(light)["sprite_index"_v] = kLightSprite;
    of(light)["image_xscale"_v] = kLightScale;
    of(light)["image_yscale"_v] = kLightScale;
    of(light)["image_alpha"_v] = alpha;
    of(light)["image_blend"_v] = colour;
    return light;
}

// The red channel of a read-back pixel (0xAABBGGRR).
inline int Red(uint32_t pixel)
{
    return static_cast<int>(pixel & 0xFF);
}

// The ground's level under darkness d: c x (1 - d).
inline int Darkened(double d)
{
    return static_cast<int>(std::lround(kGroundLevel * (1 - d)));
}

inline double Num(const game::Value& id, game::Var var)
{
    const game::Value v = game::of(id)[var];
    return v.isNumber() ? v.real() : __builtin_nan("");
}

}  // namespace lightingtest
