// obj_carrotStatue_monster: what the carrot statue becomes at full night; it starts its skeleton
// animation "idle".
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_carrotStatue_monster)

GAME_EVENT(obj_carrotStatue_monster, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
}

}  // namespace game
