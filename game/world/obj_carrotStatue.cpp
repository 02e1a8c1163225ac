// obj_carrotStatue: the carrot statue; sprite 415 from darkness 0.3, 345 from 0.6, and the carrot
// statue monster at full night.
#include "game/world/Props.h"
#include "game/world/Statue.h"

namespace game
{

namespace obj_carrotStatue_detail
{

constexpr statue::Stages kStages{0.3, 0.6, 415, 345, obj_carrotStatue_monster};

}  // namespace obj_carrotStatue_detail

GAME_INHERITED_PRECREATE(obj_carrotStatue)

GAME_EVENT(obj_carrotStatue, Step, 0)
{
    statue::Step(self, obj_carrotStatue_detail::kStages);
}

GAME_EVENT(obj_carrotStatue, Destroy, 0)
{
    statue::Destroy(self, obj_carrotStatue_detail::kStages);
}

}  // namespace game
