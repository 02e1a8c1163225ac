// obj_sportLight_distorted_384: a light preset whose glow shows at 0.27 of its alpha, and whose
// Create leaves the glow's own glow_strangth alone (see obj_light_preset.h).
#include "game/lighting/obj_light_preset.h"

namespace game
{

GAME_EVENT(obj_sportLight_distorted_384, PreCreate, 0)
{
    event_inherited();
    obj_light_preset_detail::Defaults(self, 0.27);
}

GAME_EVENT(obj_sportLight_distorted_384, Create, 0)
{
    obj_light_preset_detail::Create(self, false);
}

GAME_EVENT(obj_sportLight_distorted_384, Step, 0)
{
    obj_light_preset_detail::Step(self);
}

}  // namespace game
