// obj_skulflower: a skull flower, a decoration looping its skeleton animation "idle".
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_skulflower)

GAME_EVENT(obj_skulflower, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
}

}  // namespace game
