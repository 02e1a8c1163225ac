// obj_stove: a stove that can burn. Its fire volume (made by fire_create 60 pixels above its
// origin, with a torch light) catches fire from a burning volume it touches, goes out in water
// and hands its state to the stove's `fire` every step; the stove shows it: lit, with the
// lighting sound and a fire effect 120 pixels above it, or out.
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/items/sc_fire.h"
#include "game/world/Props.h"

namespace game
{

namespace obj_stove_detail
{

constexpr double kOutSprite = 172;
constexpr double kBurningSprite = 323;
constexpr double kLightingSound = 81;

// Tells the current fire effect, when it still exists, to end.
void EndFire(Inst self)
{
    const Value effect = self["ef_fire"_v];
    if (effect != Value(noone) && instance_exists(effect).truthy())
    {
        of(effect)["destroy_activate"_v] = true;
    }
}

}  // namespace obj_stove_detail

GAME_EVENT(obj_stove, PreCreate, 0)
{
    event_inherited();
    self["fire"_v] = false;
}

GAME_EVENT(obj_stove, Create, 0)
{
    event_inherited();
    self["fireCollision"_v] = fire_create(self["fire"_v], 0, -60, 2, 2);
    self["ef_fire"_v] = noone;
    self["sfx_emitter"_v] = audio_npc_emitter_create(200, 1200);
    audio_emitter_position(self["sfx_emitter"_v], self["x"_v], self["y"_v], 0);
}

GAME_EVENT(obj_stove, Step, 0)
{
    using namespace obj_stove_detail;
    const bool burning = self["fire"_v] == Value(true);
    if (burning && self["sprite_index"_v] != Value(kBurningSprite))
    {
        props::PlaySfxOn(self["sfx_emitter"_v], kLightingSound, false);
        self["sprite_index"_v] = kBurningSprite;
        self["ef_fire_x"_v] = self["x"_v];
        self["ef_fire_y"_v] = self["y"_v] - Value(120);
        self["ef_fire"_v] = instance_create_layer(self["ef_fire_x"_v], self["ef_fire_y"_v],
                                                  self["layer"_v], obj_effect_torchFire);
    }
    else if (!burning && self["sprite_index"_v] != Value(kOutSprite))
    {
        self["sprite_index"_v] = kOutSprite;
        EndFire(self);
    }
}

GAME_EVENT(obj_stove, Destroy, 0)
{
    event_inherited();
    obj_stove_detail::EndFire(self);
}

GAME_EVENT(obj_stove, CleanUp, 0)
{
    audio_emitter_free(self["sfx_emitter"_v]);
}

}  // namespace game
