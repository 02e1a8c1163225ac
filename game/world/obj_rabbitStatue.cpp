// obj_rabbitStatue: the rabbit statue; sprite 699 from darkness 0.2, 354 from 0.5, and its ruin
// at full night.
#include "game/world/Props.h"
#include "game/world/Statue.h"

namespace game
{

namespace obj_rabbitStatue_detail
{

constexpr statue::Stages kStages{0.2, 0.5, 699, 354, obj_rabbitStatue_destroyed};

}  // namespace obj_rabbitStatue_detail

GAME_INHERITED_PRECREATE(obj_rabbitStatue)

GAME_EVENT(obj_rabbitStatue, Step, 0)
{
    statue::Step(self, obj_rabbitStatue_detail::kStages);
}

GAME_EVENT(obj_rabbitStatue, Destroy, 0)
{
    statue::Destroy(self, obj_rabbitStatue_detail::kStages);
}

}  // namespace game
