// obj_gui_compass: the HUD compass, which the inventory bar builder creates. In a room with a
// night gate it shows a dial whose needle points from the player to the gate, with a row of
// flower slots under it that fill as night flowers are collected; it pins a marker to the screen
// for each night button still to press and each blood-flower target, projected through the
// camera and held inside the screen's border; it counts the play time, one step at a time; and
// while the debug switch is on it prints the frame rate, the play time and the room's story
// folder. Dial, slots and markers hide while a dialogue box is open.
#include "game/core/Game.h"

namespace game
{

namespace obj_gui_compass_detail
{

constexpr double kFlowerOnSprite = 28;
constexpr double kFlowerOffSprite = 200;
constexpr double kDialSprite = 252;
constexpr double kNeedleSprite = 683;
constexpr double kMarkerFrameSprite = 157;
constexpr double kNightButtonIcon = 336;
constexpr double kBloodFlowerIcon = 688;
constexpr double kWhite = 16777215;
constexpr double kBlack = 0;
constexpr double kGreen = 65280;

constexpr double kSlotSpacing = 40;
constexpr double kSlotDrop = 40;
constexpr double kDialRise = 40;
constexpr double kDialAlpha = 0.7;
constexpr double kShadowAlpha = 0.8;
constexpr double kNeedleRise = 10;

// Markers: the view centre maps to the screen centre; a marker stays 40 pixels inside the edges.
constexpr double kScreenCentreX = 960;
constexpr double kScreenCentreY = 540;
constexpr double kBorder = 40;
constexpr double kScreenRight = 1880;
constexpr double kScreenBottom = 1040;
constexpr double kFullSizeDistance = 1600;
constexpr double kLeastScale = 0.7;
constexpr double kFarAlpha = 0.5;
constexpr double kFrameAlpha = 0.8;
constexpr double kFrameShadowDrop = 5;

constexpr double kStepsPerMinute = 3600;
constexpr double kDebugX = 50;
constexpr double kDebugScale = 0.5;
constexpr double kAlignLeft = 0;
constexpr double kAlignMiddle = 1;

// One marker for a tracker at (tx, ty), seen from the view centre (cx, cy) at zoom z.
void DrawMarker(const Value& cx, const Value& cy, const Value& z, const Value& tx, const Value& ty,
                double icon)
{
    const Value distance = point_distance(cx, cy, tx, ty);
    Value gx = Value(kScreenCentreX) - (cx - tx) / z;
    Value gy = Value(kScreenCentreY) - (cy - ty) / z;
    Value scale = 0;
    Value alpha = kFarAlpha;
    const Value near = (global["room_width"_v] + global["room_height"_v]) / Value(4);
    if (distance < near)
    {
        // At the view centre the scale is infinite and clamps to 1.
        scale = Value(kFullSizeDistance) / distance;
        alpha = 1;
    }
    scale = clamp(scale, kLeastScale, 1);
    gx = clamp(gx, kBorder, kScreenRight);
    gy = clamp(gy, kBorder, kScreenBottom);
    draw_sprite_ext(kMarkerFrameSprite, 0, gx, gy + Value(kFrameShadowDrop), scale, scale, 0,
                    kBlack, alpha * Value(kFrameAlpha));
    draw_sprite_ext(kMarkerFrameSprite, 0, gx, gy, scale, scale, 0, kWhite,
                    alpha * Value(kFrameAlpha));
    draw_sprite_ext(icon, 0, gx, gy, scale, scale, 0, kWhite, alpha);
}

// A marker for every tracker of the type, visited by index.
void DrawMarkers(Obj tracker, const Value& cx, const Value& cy, const Value& z, double icon)
{
    for (int i = 0; Value(i) < instance_number(tracker); ++i)
    {
        const Value found = instance_find(tracker, i);
        DrawMarker(cx, cy, z, of(found)["x"_v], of(found)["y"_v], icon);
    }
}

void DrawDial(Inst self)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    Value dialY = y;
    if (variable_instance_exists(obj_nightDoor, "key_numb").truthy() &&
        of(obj_nightDoor)["key_numb"_v] > Value(0))
    {
        const Value keys = of(obj_nightDoor)["key_numb"_v];
        const Value start = x - Value(kSlotSpacing) * (keys - Value(1)) / Value(2);
        for (int i = 0; Value(i) < keys; ++i)
        {
            const double sprite =
                global["nightFlower"_v] > Value(i) ? kFlowerOnSprite : kFlowerOffSprite;
            draw_sprite_ext(sprite, 0, start + Value(kSlotSpacing * i), y + Value(kSlotDrop), 1, 1,
                            0, kWhite, 1);
        }
        dialY = y - Value(kDialRise);
    }
    const Value direction = point_direction(of(obj_player)["x"_v], of(obj_player)["y"_v],
                                            of(obj_nightDoor)["x"_v], of(obj_nightDoor)["y"_v]);
    draw_sprite_ext(kDialSprite, 0, x, dialY, 1, 1, 0, kWhite, kDialAlpha);
    draw_sprite_ext(kNeedleSprite, 0, x, dialY, 1, 1, direction, kBlack, kShadowAlpha);
    draw_sprite_ext(kNeedleSprite, 0, x, dialY - Value(kNeedleRise), 1, 1, direction, kWhite, 1);
}

void DrawDebug()
{
    draw_set_alpha(1);
    draw_set_colour(kGreen);
    draw_set_font(global["font_text"_v]);
    draw_set_valign(kAlignMiddle);
    draw_set_halign(kAlignLeft);
    draw_text_transformed(kDebugX, 50, Value("FPS: ") + string(floor(global["fps_real"_v])),
                          kDebugScale, kDebugScale, 0);
    draw_text_transformed(
        kDebugX, 80,
        Value("PlayTime(min): ") + string(floor(global["playTime"_v] / Value(kStepsPerMinute))),
        kDebugScale, kDebugScale, 0);
    // The room's first tag; a room without tags shows the folder empty.
    const Value tags = asset_get_tags(room_get_name(global["room"_v]));
    const Value folder = array_length(tags) > Value(0) ? tags[0] : Value("");
    draw_text_transformed(kDebugX, 110, Value("StoryFolder: ") + string(folder), kDebugScale,
                          kDebugScale, 0);
}

}  // namespace obj_gui_compass_detail

GAME_INHERITED_PRECREATE(obj_gui_compass)

GAME_EVENT(obj_gui_compass, Create, 0)
{}

GAME_EVENT(obj_gui_compass, Step, 0)
{
    global["playTime"_v] += 1;
}

GAME_EVENT(obj_gui_compass, Draw, 64)
{
    namespace cp = obj_gui_compass_detail;
    if (!instance_exists(obj_gui_textBox).truthy())
    {
        const bool player = instance_exists(obj_player).truthy();
        const bool gate = instance_exists(obj_nightDoor).truthy();
        if (player && gate)
        {
            cp::DrawDial(self);
        }
        if (player && instance_exists(obj_camera_manager).truthy())
        {
            const Value cx = of(obj_camera_manager)["x"_v];
            const Value cy = of(obj_camera_manager)["y"_v];
            const Value z = of(obj_camera_manager)["zoom"_v];
            if (gate && (of(obj_nightDoor)["key_numb"_v] > global["nightFlower"_v] ||
                         instance_exists(obj_iron_door).truthy()))
            {
                cp::DrawMarkers(obj_nightButton_marker_tracker, cx, cy, z, cp::kNightButtonIcon);
            }
            if (instance_exists(obj_treeWall_1_h).truthy() ||
                instance_exists(obj_toggleFlower).truthy())
            {
                cp::DrawMarkers(obj_bloodFlower_marker_tracker, cx, cy, z, cp::kBloodFlowerIcon);
            }
        }
    }
    if (global["debugMode"_v] == Value(true))
    {
        cp::DrawDebug();
    }
}

}  // namespace game
