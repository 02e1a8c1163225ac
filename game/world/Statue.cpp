// Statue: the statues' darkness stages (see Statue.h).
#include "game/world/Statue.h"

namespace game::statue
{

void Step(Inst self, const Stages& stages)
{
    if (!instance_exists(obj_light_manager).truthy())
    {
        return;
    }
    const auto level = [] { return of(obj_light_manager)["shadow_alpha"_v].get(); };
    if (level() >= Value(stages.low) && level() < Value(stages.high))
    {
        self["sprite_index"_v] = stages.firstSprite;
    }
    if (level() >= Value(stages.high))
    {
        self["sprite_index"_v] = stages.secondSprite;
    }
    if (level() >= Value(1))
    {
        instance_destroy();
    }
}

void Destroy(Inst self, const Stages& stages)
{
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], stages.successor);
    global["do_grid_update"_v] = true;
}

}  // namespace game::statue
