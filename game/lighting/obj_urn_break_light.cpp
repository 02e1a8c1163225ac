// obj_urn_break_light: one of the five lights of a broken urn's magic circle: 6 by 3, turning by
// 6 degrees a step and gone after 334 steps (see obj_bloodFlower_lightDeathSport.h).
#include "game/lighting/obj_bloodFlower_lightDeathSport.h"

namespace game
{

namespace obj_urn_break_light_detail
{

constexpr turning_light::Turning kUrn{6, 3, 6, 6, 0.003};

}  // namespace obj_urn_break_light_detail

GAME_INHERITED_PRECREATE(obj_urn_break_light)

GAME_EVENT(obj_urn_break_light, Create, 0)
{
    turning_light::Create(self, obj_urn_break_light_detail::kUrn);
}

GAME_EVENT(obj_urn_break_light, Step, 0)
{
    turning_light::Step(self, obj_urn_break_light_detail::kUrn);
}

}  // namespace game
