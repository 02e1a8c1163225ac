// obj_item_butterfly: a plain item that carries a streaming glow, moved with it and stopped when
// it is picked up or broken.
#include "game/core/Game.h"
#include "game/items/ItemCommon.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_item_butterfly)

GAME_EVENT(obj_item_butterfly, Create, 0)
{
    event_inherited();
    self["glow_ef"_v] = instance_create_layer(self["x"_v], self["y"_v], "Instances_effect",
                                              obj_effect_item_butterfly_glow);
}

GAME_EVENT(obj_item_butterfly, Step, 0)
{
    event_inherited();
    const Value glow = self["glow_ef"_v];
    if (instance_exists(glow).truthy())
    {
        of(glow)["x"_v] = self["x"_v];
        of(glow)["y"_v] = self["y"_v];
    }
}

GAME_EVENT(obj_item_butterfly, Destroy, 0)
{
    event_inherited();
    const Value glow = self["glow_ef"_v];
    if (instance_exists(glow).truthy())
    {
        of(glow)["destroy_activate"_v] = true;
    }
}

}  // namespace game
