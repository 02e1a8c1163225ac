// obj_nightFlower_dead: a night flower's closed bud. The moment the darkness target reaches full
// night it opens into a night flower; it squashes in once after it is made.
#include "game/world/Flowers.h"
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_nightFlower_dead)

GAME_EVENT(obj_nightFlower_dead, Create, 0)
{
    event_inherited();
    flowers::StartSquash(self);
}

GAME_EVENT(obj_nightFlower_dead, Step, 0)
{
    // A room without a light manager never reaches night.
    if (instance_exists(obj_light_manager).truthy() &&
        of(obj_light_manager)["target_shadow_alpha"_v].get() >= Value(1))
    {
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_nightFlower);
        instance_destroy();
    }
    flowers::EaseSquash(self);
}

}  // namespace game
