// obj_foxPolice_lamp_searchCollision: the lit floor spot under the lamp guard's searchlight. It
// counts the steps a detectable player stands in it and, once the count passes the difficulty's
// limit, raises `activate`, turns red and leaves an alert marker. The count falls by one a step
// while the player is away and freezes while the player hides in it.
#include "game/core/Game.h"

namespace game
{

namespace lamp_searchCollision_detail
{

constexpr int64_t kQuiet = 0xFFDEFF8CLL;  // pale aqua green
constexpr double kWatching = 4235519;     // orange
constexpr double kAlarm = 255;            // red

}  // namespace lamp_searchCollision_detail

GAME_INHERITED_PRECREATE(obj_foxPolice_lamp_searchCollision)

GAME_EVENT(obj_foxPolice_lamp_searchCollision, Create, 0)
{
    event_inherited();
    self["activate"_v] = false;
    self["target_scale"_v] = 1;
    self["target_x_scale"_v] = 1;
    self["target_y_scale"_v] = 1;
    self["alert_timer"_v] = 0;
    self["alert_timer_limit"_v] = 30;
    const Value difficulty = global["difficulty"_v];
    if (difficulty == Value("veryVery_easy"))
    {
        self["alert_timer_limit"_v] = 70;
    }
    else if (difficulty == Value("very_easy"))
    {
        self["alert_timer_limit"_v] = 50;
    }
    else if (difficulty == Value("easy"))
    {
        self["alert_timer_limit"_v] = 40;
    }
}

GAME_EVENT(obj_foxPolice_lamp_searchCollision, Step, 0)
{
    using namespace lamp_searchCollision_detail;
    event_inherited();
    if (self["activate"_v] == Value(false))
    {
        self["image_blend"_v] = Value(kQuiet);
    }
    if (place_meeting(self["x"_v], self["y"_v], obj_player).truthy())
    {
        if (of(obj_player)["detection_scale"_v] > Value(0))
        {
            self["alert_timer"_v] += 1;
            self["image_blend"_v] = kWatching;
        }
    }
    else
    {
        if (self["alert_timer"_v] > Value(0))
        {
            self["alert_timer"_v] -= 1;
        }
        self["activate"_v] = false;
    }
    if (self["alert_timer"_v] > self["alert_timer_limit"_v])
    {
        if (self["activate"_v] == Value(false))
        {
            const Value marker =
                instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_lamp_alert);
            self["trace_inst"_v] = marker;
            of(marker)["target_id"_v] = self["id"_v];
        }
        self["activate"_v] = true;
        self["image_blend"_v] = kAlarm;
    }
}

}  // namespace game
