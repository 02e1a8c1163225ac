// obj_hideCollision: a hiding volume. A crouching player whose position lies in one loses its
// detection volume. It carries its owner's sprite as its mask (the owner sets it) and ends itself
// in the first step after its owner (target_id) is gone.
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_hideCollision)

GAME_EVENT(obj_hideCollision, Create, 0)
{
    self["target_id"_v] = self["id"_v];
}

GAME_EVENT(obj_hideCollision, Step, 0)
{
    if (!instance_exists(self["target_id"_v]).truthy())
    {
        instance_destroy();
    }
}

}  // namespace game
