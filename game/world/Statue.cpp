// Statue: the statues' darkness stages (see Statue.h).
#include "game/world/Statue.h"
#include "game/lighting/lighting_shared.h"

namespace game::statue
{

void Step(Inst self, const Stages& stages)
{
    const std::optional<Value> level = lighting_shared::Darkness();
    if (!level)
    {
        return;
    }
    // Below `low` neither branch writes, so a statue whose level falls back keeps its last stage's
    // sprite; a fall from `high` into this range does restore the first-stage sprite.
    if (*level >= Value(stages.low) && *level < Value(stages.high))
    {
        self["sprite_index"_v] = stages.firstSprite;
    }
    // A level exactly at `high` belongs here, since the range above excludes it.
    if (*level >= Value(stages.high))
    {
        self["sprite_index"_v] = stages.secondSprite;
    }
    if (lighting_shared::FullNightAt(*level))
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
