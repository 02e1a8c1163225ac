// obj_player_dead: the dead player's body, placed by the game-over room. When the room starts it
// puts the camera on itself and shakes it, plays the death animation, effect and sound, empties
// the inventory and writes the emptied inventory into the current save slot file. After 91 drawn
// frames it shows a two-line death message below itself until a key is newly pressed; 5 steps
// later a new player stands where the body lay and the body goes.
#include "game/core/Game.h"
#include "game/dialogue/sc_simpleText.h"
#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/items/sc_item.h"
#include "game/menus/sc_option.h"

namespace game
{

namespace obj_player_dead_detail
{

constexpr double kDeathSound = 71;
constexpr double kMessageColour = 12632256;
constexpr double kAnyKey = 1;
constexpr int kDyingFrames = 90;

}  // namespace obj_player_dead_detail

GAME_INHERITED_PRECREATE(obj_player_dead)

GAME_EVENT(obj_player_dead, Create, 0)
{
    using namespace obj_player_dead_detail;
    const Value sfxVol = global["sfx_vol"_v];
    const Value list = global["item_list"_v];
    const Value empty = global["item_noone"_v];
    const Value saveName = global["save_name"_v];
    const Value textFile = "text_tuto/tutorial.csv";
    self["file_directory"_v] = textFile;
    const Value first = gui_simple_text_get(textFile, "death_message_1");
    const Value second = gui_simple_text_get(textFile, "death_message_2");
    self["death_text"_v] = first + Value("\n") + second;

    const Value x = self["x"_v];
    const Value y = self["y"_v];
    camera_set_now_x(x);
    camera_set_now_y(y);
    camera_set_now_zoom(1);
    camera_set_target_x(x);
    camera_set_target_y(y);
    camera_set_target_zoom(0.7);
    camera_set_shake(150, 90);

    skeleton_animation_set("death_start");
    skeleton_animation_mix("death_start", "death_end", 0);
    instance_create_layer(x, y, self["layer"_v], obj_effect_player_dead);
    self["sfx_emitter"_v] = audio_npc_emitter_create(200, 1200);
    audio_emitter_position(self["sfx_emitter"_v], x, y, 0);
    audio_play_sound(kDeathSound, 0, false);
    audio_sound_gain(kDeathSound, sfxVol, 0);
    self["timer"_v] = 0;

    // Every slot takes the shared empty map; the maps of the items held are freed.
    const int n = ds_list_size(list).toInt();
    for (int i = 0; i < n; ++i)
    {
        const Value map = ds_list_find_value(list, i);
        const Value name = inven_item_get_name(i);
        ds_list_replace(list, i, empty);
        if (name != Value("noone"))
        {
            ds_map_destroy(map);
        }
    }
    ini_save_write_invenOnly(saveName);
    self["reborn"_v] = false;
}

GAME_EVENT(obj_player_dead, Draw, 0)
{
    using namespace obj_player_dead_detail;
    draw_self();
    // The first 91 frames show the body alone and ignore the keys.
    if (self["timer"_v] <= Value(kDyingFrames))
    {
        self["timer"_v] += 1;
    }
    else if (keyboard_check_pressed(kAnyKey).truthy() && !self["reborn"_v].get().truthy())
    {
        alarm_set(0, 5);
        self["reborn"_v] = true;
    }
    else if (!self["reborn"_v].get().truthy())
    {
        draw_set_halign(1);
        draw_set_valign(1);
        draw_set_font(global["font_text"_v]);
        draw_set_alpha(choose(0.6, 0.9, 1.0));
        draw_set_colour(kMessageColour);
        draw_text_transformed(self["x"_v], self["y"_v] + Value(200), self["death_text"_v], 0.5, 0.5,
                              0);
    }
}

// The respawn: a new player where the body lay.
GAME_EVENT(obj_player_dead, Alarm, 0)
{
    instance_create_layer(self["x"_v], self["y"_v], "Instances_obj", obj_player);
    instance_destroy();
}

// "death_start" plays once, then "death_end" stays.
GAME_EVENT(obj_player_dead, Other, 7)
{
    if (skeleton_animation_get() != Value("death_end"))
    {
        skeleton_animation_set("death_end");
    }
}

// The body's emitter ends with it: each death makes a new one.
GAME_EVENT(obj_player_dead, CleanUp, 0)
{
    if (audio_emitter_exists(self["sfx_emitter"_v]).truthy())
    {
        audio_emitter_free(self["sfx_emitter"_v]);
    }
}

}  // namespace game
