// The house doors: controllers of the door parent that choose their leaf type, and the leaves. The
// fish house door asks for its day item by day and for `input_item_night` at full night, and
// changes both leaves' pictures with it.
#include "game/core/Game.h"
#include "game/lighting/lighting_shared.h"

namespace game
{

namespace house_doors_detail
{

constexpr double kFishDaySprite = 569;
constexpr double kFishNightSprite = 128;

}  // namespace house_doors_detail

GAME_INHERITED_PRECREATE(obj_rabbitHouse_door_controller)

GAME_EVENT(obj_rabbitHouse_door_controller, Create, 0)
{
    self["door_obj_name"_v] = "obj_rabbitHouse_door";
    event_inherited();
}

GAME_INHERITED_PRECREATE(obj_humanHouse_door_controller)

GAME_EVENT(obj_humanHouse_door_controller, Create, 0)
{
    self["door_obj_name"_v] = "obj_humanHouse_door";
    event_inherited();
}

GAME_EVENT(obj_fishHouse_door_controller, PreCreate, 0)
{
    event_inherited();
    self["input_item_night"_v] = obj_item_key;
}

GAME_EVENT(obj_fishHouse_door_controller, Create, 0)
{
    self["door_obj_name"_v] = "obj_fishHouse_door";
    event_inherited();
    self["input_item_day"_v] = self["input_item"_v];
}

GAME_EVENT(obj_fishHouse_door_controller, Draw, 0)
{
    using namespace house_doors_detail;
    event_inherited();
    const lighting_shared::Daylight now = lighting_shared::DaylightNow();
    if (now == lighting_shared::Daylight::kNoManager)
    {
        return;
    }
    const bool day = now == lighting_shared::Daylight::kDay;
    self["input_item"_v] = day ? self["input_item_day"_v] : self["input_item_night"_v];
    const double sprite = day ? kFishDaySprite : kFishNightSprite;
    of(self["door_right"_v])["sprite_index"_v] = sprite;
    of(self["door_left"_v])["sprite_index"_v] = sprite;
}

GAME_INHERITED_PRECREATE(obj_rabbitHouse_door)

GAME_INHERITED_PRECREATE(obj_fishHouse_door)

GAME_INHERITED_PRECREATE(obj_humanHouse_door)

}  // namespace game
