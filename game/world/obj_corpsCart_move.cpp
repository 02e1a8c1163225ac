// obj_corpsCart_move: a cart that takes three human heads lying within 50 pixels of it, one a
// step, each with a fill effect and a sound and a fuller picture, then sounds a last time, goes
// and plays a sequence where it stood. Its request bubble shows the heads still wanted.
#include "game/framework/sc_sequence.h"
#include "game/items/sc_npc_change_item.h"

namespace game
{

namespace obj_corpsCart_move_detail
{

constexpr double kTakeSound = 134;
constexpr double kFullSound = 99;
constexpr double kOneSprite = 698;
constexpr double kMoreSprite = 58;
constexpr double kFullSequence = 12;

void Sound(double sound)
{
    audio_play_sound(sound, 0, false);
    audio_sound_gain(sound, global["sfx_vol"_v], 0);
}

}  // namespace obj_corpsCart_move_detail

GAME_EVENT(obj_corpsCart_move, PreCreate, 0)
{
    event_inherited();
    self["input_item"_v] = obj_item_humanHead;
    self["item_change_limit"_v] = 3;
}

GAME_EVENT(obj_corpsCart_move, Create, 0)
{
    event_inherited();
    self["item_changed_numb"_v] = 0;
    self["lock"_v] = true;
}

GAME_EVENT(obj_corpsCart_move, Step, 0)
{
    using namespace obj_corpsCart_move_detail;
    const Value found =
        collision_rectangle(self["bbox_left"_v] - Value(50), self["bbox_top"_v] - Value(50),
                            self["bbox_right"_v] + Value(50), self["bbox_bottom"_v] + Value(50),
                            self["input_item"_v], true, true);
    if (found == Value(noone))
    {
        return;
    }
    self["item_changed_numb"_v] += 1;
    of(found)["hp"_v] = 0;
    instance_create_layer(self["x"_v] + Value(40), self["y"_v] - Value(300), self["layer"_v],
                          obj_effect_corpsCart_fill);
    Sound(kTakeSound);
    const Value taken = self["item_changed_numb"_v];
    if (taken == Value(1))
    {
        self["sprite_index"_v] = kOneSprite;
    }
    else if (taken > Value(1))
    {
        self["sprite_index"_v] = kMoreSprite;
    }
    if (taken >= self["item_change_limit"_v])
    {
        Sound(kFullSound);
        const Value x = self["x"_v];
        const Value y = self["y"_v];
        const Value layer = self["layer"_v];
        instance_destroy();
        sequence_create_onece(x, y, layer, kFullSequence);
    }
}

GAME_EVENT(obj_corpsCart_move, Draw, 0)
{
    event_inherited();
    const Value x = self["x"_v] + Value(40);
    npc_item_draw(x, self["y"_v], x, self["y"_v] - Value(350), self["input_item"_v],
                  self["item_change_limit"_v], self["item_changed_numb"_v]);
}

}  // namespace game
