// obj_pot: the cauldron. It asks for item_change_limit_0 items of input_item_0 and
// item_change_limit_1 of input_item_1 (blue and yellow flasks by default; the room sets the
// numbers), swallows each wanted item lying in its intake area (320 x 280 around it, fixed where
// it was made) by setting the item's hp to 0, and shows a request bubble per kind while the player
// is near. When both counts are reached the potion is complete: the pot raises activate (its
// glow light fades in), bursts, keeps a glow, shows its finished sprite and bubbles (a looping
// sound on its own emitter); from then on it turns every empty syringe and bucket brought into the
// area into a green one.
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/items/sc_npc_change_item.h"
#include "game/world/Props.h"

namespace game
{

namespace obj_pot_detail
{

constexpr double kFinishedSprite = 629;
constexpr double kGlowSprite = 386;
constexpr double kBrewSound = 41;
constexpr double kTakenSound = 59;
constexpr double kConvertedSound = 18;

// An instance of type whose bounding box meets the intake area, or noone.
Value Intake(Inst self, const Value& type)
{
    return collision_rectangle(self["interact_x_1"_v], self["interact_y_1"_v],
                               self["interact_x_2"_v], self["interact_y_2"_v], type, false, false);
}

// Takes one wanted item of a slot while its count is below its limit.
void Collect(Inst self, Var item, Var count, Var limit)
{
    const Value found = Intake(self, self[item]);
    if (found != Value(noone) && self[count] < self[limit])
    {
        of(found)["hp"_v] = 0;
        self[count] += 1;
        instance_create_layer(self["x"_v], self["y"_v] - Value(200), self["layer"_v],
                              obj_effect_pot_itemGet);
        props::PlaySfxOn(self["sfx_emitter"_v], kTakenSound, false);
    }
}

// Turns an empty item in the area into its green kind.
void Convert(Inst self, Obj empty, Obj green)
{
    const Value found = Intake(self, empty);
    if (found == Value(noone))
    {
        return;
    }
    of(found)["hp"_v] = 0;
    instance_create_layer(self["x"_v], self["y"_v] - Value(200), self["layer"_v],
                          obj_effect_pot_done);
    instance_create_layer(self["x"_v], self["y"_v] + Value(5), self["layer"_v], green);
    props::PlaySfxOn(self["sfx_emitter"_v], kConvertedSound, false);
}

}  // namespace obj_pot_detail

GAME_EVENT(obj_pot, PreCreate, 0)
{
    event_inherited();
    self["input_item_0"_v] = obj_item_plask_blue;
    self["item_change_limit_0"_v] = 0;
    self["input_item_1"_v] = obj_item_plask_yellow;
    self["item_change_limit_1"_v] = 0;
}

GAME_EVENT(obj_pot, Create, 0)
{
    using namespace obj_pot_detail;
    self["sfx_emitter"_v] = audio_npc_emitter_create(200, 1200);
    audio_emitter_position(self["sfx_emitter"_v], self["x"_v], self["y"_v], 0);
    event_inherited();
    self["item_changed_numb_0"_v] = 0;
    self["item_changed_numb_1"_v] = 0;
    self["potion_complite"_v] = false;
    self["activate"_v] = false;
    self["brew_voice"_v] = noone;

    const Value glow = instance_create_layer(self["x"_v], self["y"_v] - Value(200),
                                             "Instances_light", obj_light_preset);
    self["mainGlow"_v] = glow;
    of(glow)["light_wiggle_range"_v] = 0.2;
    of(glow)["toggle_duration"_v] = 2;
    of(glow)["max_light_strangth"_v] = 0.8;
    of(glow)["triger_inst"_v] = self["id"_v];
    of(glow)["image_blend"_v] = 16776960;
    of(glow)["image_angle"_v] = 270;
    of(glow)["sprite_index"_v] = kGlowSprite;
    of(glow)["image_xscale"_v] = 2;
    of(glow)["image_yscale"_v] = 2;

    self["interact_x_1"_v] = self["x"_v] - Value(160);
    self["interact_x_2"_v] = self["x"_v] + Value(160);
    self["interact_y_1"_v] = self["y"_v] - Value(160);
    self["interact_y_2"_v] = self["y"_v] + Value(120);
}

GAME_EVENT(obj_pot, Step, 0)
{
    using namespace obj_pot_detail;
    event_inherited();
    if (self["item_changed_numb_0"_v] >= self["item_change_limit_0"_v] &&
        self["item_changed_numb_1"_v] >= self["item_change_limit_1"_v])
    {
        if (!self["potion_complite"_v].get().truthy())
        {
            self["activate"_v] = true;
            instance_create_layer(self["x"_v], self["y"_v] - Value(200), self["layer"_v],
                                  obj_effect_pot_done);
            instance_create_layer(self["x"_v], self["y"_v] - Value(200), self["layer"_v],
                                  obj_effect_pot_glow);
        }
        self["potion_complite"_v] = true;
    }
    if (self["potion_complite"_v].get().truthy())
    {
        if (self["sprite_index"_v] != Value(kFinishedSprite))
        {
            self["sprite_index"_v] = kFinishedSprite;
            self["brew_voice"_v] = props::PlaySfxOn(self["sfx_emitter"_v], kBrewSound, true);
        }
        Convert(self, obj_item_syringe_empty, obj_item_syringe_green);
        Convert(self, obj_item_bucket_empty, obj_item_bucket_green);
    }
    else
    {
        Collect(self, "input_item_0"_v, "item_changed_numb_0"_v, "item_change_limit_0"_v);
        Collect(self, "input_item_1"_v, "item_changed_numb_1"_v, "item_change_limit_1"_v);
    }
}

GAME_EVENT(obj_pot, Draw, 0)
{
    event_inherited();
    if (self["potion_complite"_v].get().truthy())
    {
        return;
    }
    npc_item_draw(self["x"_v], self["y"_v], self["x"_v], self["y"_v] - Value(350),
                  self["input_item_0"_v], self["item_change_limit_0"_v],
                  self["item_changed_numb_0"_v]);
    npc_item_draw(self["x"_v], self["y"_v], self["x"_v], self["y"_v] - Value(450),
                  self["input_item_1"_v], self["item_change_limit_1"_v],
                  self["item_changed_numb_1"_v]);
}

// Only this pot's brew stops: other pots (and the washers) bubble on.
GAME_EVENT(obj_pot, CleanUp, 0)
{
    const Value voice = self["brew_voice"_v];
    if (voice.isNumber() && voice != Value(noone) && audio_is_playing(voice).truthy())
    {
        audio_stop_sound(voice);
    }
    audio_emitter_free(self["sfx_emitter"_v]);
}

}  // namespace game
