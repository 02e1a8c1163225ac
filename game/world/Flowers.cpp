// Flowers: the withered flowers' squash (see Flowers.h).
#include "game/world/Flowers.h"

namespace game::flowers
{

void StartSquash(Inst self)
{
    self["image_xscale"_v] = 0.2;
    self["image_yscale"_v] = 5;
}

void EaseSquash(Inst self)
{
    if (self["image_xscale"_v] != Value(1) || self["image_yscale"_v] != Value(1))
    {
        self["image_xscale"_v] += (Value(1) - self["image_xscale"_v]) / Value(8);
        self["image_yscale"_v] += (Value(1) - self["image_yscale"_v]) / Value(8);
    }
}

}  // namespace game::flowers
