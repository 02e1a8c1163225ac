// obj_item_corn: a corn cob that pops in fire: when a burning fire volume touches it, it turns
// into a popcorn item with the pop (sound 21) and is lost itself.
#include "game/core/Game.h"
#include "game/items/sc_fire.h"

namespace game
{

namespace obj_item_corn_detail
{

constexpr double kPopSound = 21;

}  // namespace obj_item_corn_detail

GAME_INHERITED_PRECREATE(obj_item_corn)

GAME_EVENT(obj_item_corn, Step, 0)
{
    using obj_item_corn_detail::kPopSound;
    const Value volume = global["sfx_vol"_v];
    if (fire_collision_rectangle().truthy())
    {
        self["hp"_v] = 0;
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_item_corn_popCorn);
        audio_play_sound(kPopSound, 0, false);
        audio_sound_gain(kPopSound, volume, 0);
    }
    event_inherited();
}

}  // namespace game
