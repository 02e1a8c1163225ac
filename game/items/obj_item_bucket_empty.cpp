// obj_item_bucket_empty: an empty bucket. A pet human it touches is caught: the bucket becomes a
// bucket holding a human, and the human is gone (its health untouched, so no death of its own).
#include "game/core/Game.h"
#include "game/items/ItemCommon.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_item_bucket_empty)

GAME_EVENT(obj_item_bucket_empty, Step, 0)
{
    event_inherited();
    if (ItemGone(self))
    {
        return;
    }
    const Value hw = self["sprite_width"_v] / Value(2);
    const Value hh = self["sprite_height"_v] / Value(2);
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    const Value human =
        collision_rectangle(x - hw, y - hh, x + hw, y + hh, obj_npc_petHuman_parent, true, true);
    if (human != Value(noone))
    {
        instance_create_layer(x, y, self["layer"_v], obj_item_bucket_human);
        self["hp"_v] = 0;
        instance_destroy(human);
        instance_destroy();
    }
}

}  // namespace game
