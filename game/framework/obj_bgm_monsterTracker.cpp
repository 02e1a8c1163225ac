// obj_bgm_monsterTracker: the marker by which a monster makes itself known to the field music.
// The monster that creates it sets its target_id; the marker follows that monster and destroys
// itself once the monster is gone. A marker without a target stays where it is.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_bgm_monsterTracker)

GAME_EVENT(obj_bgm_monsterTracker, Create, 0)
{
    self["target_id"_v] = noone;
}

GAME_EVENT(obj_bgm_monsterTracker, Step, 0)
{
    const Value target = self["target_id"_v];
    if (target == Value(noone))
    {
        return;
    }
    if (instance_exists(target).truthy())
    {
        self["x"_v] = of(target)["x"_v];
        self["y"_v] = of(target)["y"_v];
    }
    else
    {
        instance_destroy();
    }
}

}  // namespace game
