// obj_nightDoor: the gate at the end of a night-flower hunt. While the player is near, its key row
// shows the night flowers picked in this room visit; once they reach `key_numb` the gate shows its
// open frame, lights two lights that follow its `activate`, sounds, shakes the camera and bursts
// over the player, once (a gate that asks for no flower only lights); from then on the player's
// touch sends the game to `target_room`. A gate that ends the game in play shows a look of its own,
// unlike the ways on and back, where the others show their own picture: the gate to the language
// select, which begins a new game (the data file's "NEW GAME" gate), and the gate to the loader,
// which goes back to the start menu (its "TITLE" gate).
#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_search.h"
#include "game/world/KeyRow.h"

namespace game
{

namespace obj_nightDoor_detail
{

constexpr double kKeys = 3;
constexpr double kRoom = 83;
constexpr double kKeyIcon = 75;
constexpr double kOpenSound = 0;
constexpr double kEnterSound = 92;

// The gates that end the game in play, by the room they lead to, and the look each shows.
struct EndingGate
{
    RoomId room;
    const char* look;
};
constexpr EndingGate kEndingGates[] = {
    {map_demoLanguageSelect, "spr_nightDoor_newGame_128x128"},
    {map_loader, "spr_nightDoor_title_128x128"},
};

void Sound(double sound)
{
    audio_play_sound(sound, 0, false);
    audio_sound_gain(sound, global["sfx_vol"_v], 0);
}

// A light of the gate, 100 pixels above it, that shines while the gate is active.
Value Light(Inst self, double angle, double sprite, double scale, double glow)
{
    const Value l = instance_create_layer(self["x"_v], self["y"_v] - Value(100), "Instances_light",
                                          obj_light_preset);
    of(l)["light_wiggle_range"_v] = 0.1;
    of(l)["toggle_duration"_v] = 1;
    of(l)["max_light_strangth"_v] = 1;
    of(l)["triger_inst"_v] = self["id"_v];
    of(l)["image_blend"_v] = 16777215;
    of(l)["image_angle"_v] = angle;
    of(l)["sprite_index"_v] = sprite;
    of(l)["image_xscale"_v] = scale;
    of(l)["image_yscale"_v] = scale;
    of(l)["glow_strangth"_v] = glow;
    return l;
}

Value TowardsPlayer(Inst self)
{
    return point_direction(self["x"_v], self["y"_v], of(obj_player)["x"_v], of(obj_player)["y"_v]);
}

}  // namespace obj_nightDoor_detail

GAME_EVENT(obj_nightDoor, PreCreate, 0)
{
    event_inherited();
    self["key_numb"_v] = obj_nightDoor_detail::kKeys;
    self["target_room"_v] = obj_nightDoor_detail::kRoom;
}

GAME_EVENT(obj_nightDoor, Create, 0)
{
    event_inherited();
    self["image_index"_v] = 0;
    self["image_speed"_v] = 0;
    key_row_start(self);
    self["light"_v] = noone;
    self["activate"_v] = true;
}

GAME_EVENT(obj_nightDoor, Draw, 0)
{
    using namespace obj_nightDoor_detail;
    event_inherited();
    // The gate's own picture, at its frame (0 closed, 1 open), or the look of a gate that ends the
    // game in play.
    const EndingGate* ending = nullptr;
    for (const EndingGate& gate : kEndingGates)
    {
        if (self["target_room"_v] == Value(gate.room))
        {
            ending = &gate;
        }
    }
    if (ending != nullptr)
    {
        draw_sprite_ext(asset_get_index(ending->look), 0, self["x"_v], self["y"_v],
                        self["image_xscale"_v], self["image_yscale"_v], self["image_angle"_v],
                        self["image_blend"_v], self["image_alpha"_v]);
    }
    else
    {
        draw_self();
    }
    if (!key_row_ease(self))
    {
        return;
    }
    const Value flowers = global["nightFlower"_v];
    if (self["key_numb"_v] <= flowers)
    {
        self["image_index"_v] = 1;
        if (self["light"_v] == Value(noone))
        {
            Light(self, 270, 521, 2, 0.1);
            self["light"_v] = Light(self, 0, 263, 4, 0.2);
            // A gate that asks for no flower stands open from the room's start: nothing the
            // player did opened it, so it neither sounds nor shakes nor bursts over the player
            // (whose burst, bars that widen to a quarter of the screen, would greet every start).
            if (self["key_numb"_v] > Value(0))
            {
                Sound(kOpenSound);
                camera_set_shake(60, TowardsPlayer(self));
                instance_create_layer(of(obj_player)["x"_v], of(obj_player)["y"_v] - Value(100),
                                      "Instances_light", obj_effect_nightFlower_doorOpen);
            }
        }
    }
    key_row_show(self, flowers, kKeyIcon, obj_effect_nightDoor_key_glow);
}

GAME_COLLISION(obj_nightDoor, obj_player_collision)
{
    using namespace obj_nightDoor_detail;
    if (!(global["nightFlower"_v] >= self["key_numb"_v]) || !instance_exists(obj_player).truthy())
    {
        return;
    }
    room_goto(self["target_room"_v]);
    Sound(kEnterSound);
    audio_trace_create(self["x"_v].get(), self["y"_v].get(), 1);
    Sound(kOpenSound);
    camera_set_shake(160, TowardsPlayer(self));
    instance_create_layer(self["x"_v], self["y"_v] - Value(100), "Instances_light",
                          obj_effect_nightFlower_doorOpen);
}

GAME_INHERITED_PRECREATE(obj_nightDoor_light)

GAME_EVENT(obj_nightDoor_light, Step, 0)
{
    self["image_xscale"_v] = Value(3) + random_range(-0.1, 0.1);
    self["image_yscale"_v] = Value(3) + random_range(-0.1, 0.1);
    self["image_angle"_v] = Value(270) + irandom_range(-1, 1);
    self["image_alpha"_v] = random_range(0.9, 1);
}

}  // namespace game
