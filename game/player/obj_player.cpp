// obj_player: the character the user controls. Each frame it turns the movement keys into
// eight-way momentum movement in three stances (walk, run, crouch), hides in cover, wades slowly,
// throws the dash marker, spends stamina on "hard", steers the camera and the audio listener,
// takes its own hits (one hit point each, then a short invincibility) and goes to the game-over
// room when its health runs out. Its Draw draws its ground shadow and itself, aims the hand at
// the mouse, moves the selected inventory slot with the wheel and throws the selected item; its
// skeleton's footstep events play footsteps, and a heartbeat sounds at its last hit point.
//
// Its companions (the light, the sight light and the detection volume) are made in Create and
// follow it through their target_id; on the four easier levels its Alarm 0 makes the heal
// controller 5 steps later. obj_player_alice is a child type that shares Create, Draw and the
// sounds but steps on its own.
#include "game/core/Creatures.h"
#include "game/core/Game.h"
#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_hp_system.h"
#include "game/framework/sc_search.h"
#include "game/items/sc_item.h"
#include "game/player/PlayerMove.h"

namespace game
{

namespace obj_player_detail
{

constexpr double kWhite = 16777215;
constexpr double kHiddenTint = 4210752;
constexpr double kShadowSprite = 448;
constexpr double kHitSound = 139;
constexpr double kThrowSound = 85;
constexpr double kHeartBeatSound = 29;

// Health by difficulty level; the levels named here also get the heal controller.
struct Level
{
    const char* name;
    double hp;
};
constexpr Level kHealedLevels[] = {
    {"veryVery_easy", 4},
    {"very_easy", 3},
    {"easy", 3},
    {"normal", 2},
};

// Blend times of the stance animations, set in this order.
struct Mix
{
    const char* from;
    const char* to;
    double time;
};
constexpr Mix kMixes[] = {
    {"idle", "idle_crouch", 0.1},
    {"idle_crouch", "idle", 0.1},
    {"idle_crouch", "run_crouch", 0.2},
    {"run_crouch", "idle_crouch", 0.4},
    {"run", "run_crouch", 0.1},
    {"run_crouch", "run", 0.2},
    {"idle", "run", 0.15},
    {"run", "idle", 0.5},
};

// A one-shot sound at the sound-effect volume, set on the sound asset.
void PlayEffect(double sound)
{
    audio_play_sound(sound, 0, false);
    audio_sound_gain(sound, global["sfx_vol"_v], 0);
}

// The hit step: at most one hit box over the body per step; one hit point per accepted hit,
// knock-back by its damage, then invincibility; death at 0 hit points.
void TakeHits(Inst self)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    const Band& band = stats::obj_player.hit;
    const Value hit =
        collision_rectangle(x - Value(band.half), y - Value(band.top), x + Value(band.half),
                            y - Value(band.low), obj_damage_collision, true, true);
    if (hit != Value(noone) && self["hp_invin_timer"_v] <= Value(0))
    {
        const Value target = of(hit)["damage_target"_v];
        if (target == Value("player") || target == Value("all"))
        {
            // The thorn's extra point belongs to an accepted hit only, so that a thorn hit box
            // meant for someone else never drains the player while it overlaps.
            if (of(hit)["object_index"_v] == Value(obj_thornFlower_attack) &&
                global["difficulty"_v] != Value("veryVery_easy"))
            {
                self["hp"_v] -= 1;
            }
            self["hp"_v] -= 1;
            self["move_speed"_v] += of(hit)["damage"_v] * Value(5);
            self["move_angle"_v] =
                point_direction(x, y, of(hit)["x"_v], of(hit)["y"_v]) + Value(180);
            self["hp_invin_timer"_v] = self["hp_invin_timer_max"_v];
            camera_set_shake(80, irandom_range(0, 360));
            instance_create_layer(x, y, self["layer"_v], obj_effect_player_hit);
            if (self["hp"_v] <= Value(2))
            {
                instance_create_layer(x, y, self["layer"_v], obj_effect_player_hit_glow);
            }
            PlayEffect(kHitSound);
            instance_destroy(hit);
        }
    }
    if (self["hp_invin_timer"_v] > Value(0))
    {
        self["hp_invin_timer"_v] -= 1;
    }
    if (self["hp"_v] <= Value(0))
    {
        global["inven_max"_v] = global["inven_max_backup"_v];
        global["playerDeathCount"_v] += 1;
        room_goto(map_gameOver);
    }
}

// Throws one piece of the selected item from the hand origin (or from the feet when a wall
// stands between the player and the hand origin).
void Throw(Inst self, const Value& name)
{
    // A slot name that is no item's (an edited save file) holds nothing to throw.
    if (!IsItemName(name))
    {
        return;
    }
    const Value type = asset_get_index(name);
    Value startX = self["hand_origin_x"_v];
    Value startY = self["hand_origin_y"_v];
    // A wall between the feet and the hand origin: the item starts at the feet, lowered by the
    // height of its sprite above its origin.
    if (collision_line(self["x"_v], self["y"_v], startX, startY, obj_wall, true, true) !=
        Value(noone))
    {
        const Value sprite = object_get_sprite(type);
        startX = self["x"_v];
        startY = self["y"_v] + abs(sprite_get_bbox_top(sprite) - sprite_get_yoffset(sprite));
    }
    const Value item = instance_create_layer(startX, startY, self["layer"_v], type);
    of(item)["activate"_v] = true;
    of(item)["move_speed"_v] = self["hand_throw_speed"_v];
    of(item)["move_angle"_v] = self["hand_direction"_v];
    of(item)["damage_target"_v] = "enemy";
    camera_set_shake(15, self["hand_direction"_v]);
    inven_item_add(name, -1);
    PlayEffect(kThrowSound);
    audio_trace_create(self["x"_v], self["y"_v], 1);
}

}  // namespace obj_player_detail

// A footstep for a skeleton animation event: the event's integer is its loudness.
GAME_METHOD(obj_player, Create, 0, audio_player_footSteps)
{
    const Value data = self["event_data"_v];
    const Value name = ds_map_find_value(data, "name");
    const Value loudness = ds_map_find_value(data, "integer");
    if (name != Value("event_footSteps"))
    {
        return undefined;
    }
    const Value sound = place_meeting(self["x"_v], self["y"_v], obj_water_slowCollition).truthy()
                            ? choose(32, 7, 123)
                            : choose(34, 108, 114);
    audio_play_sound(sound, 0, false);
    audio_sound_gain(sound, loudness / Value(10) * global["sfx_vol"_v], 0);
    audio_trace_create(self["x"_v], self["y"_v], loudness / Value(2));
    return undefined;
}

// The heartbeat at the last hit point, every 30 steps, each beat 0.05 quieter than the one
// before, down to 0.8 below the sound-effect volume; silent while a dialogue box is open.
GAME_METHOD(obj_player, Create, 0, audio_heartBeat)
{
    if (self["hp_max"_v] > Value(1))
    {
        if (self["hp"_v] <= Value(1) && !instance_exists(obj_gui_textBox).truthy())
        {
            self["heartBeat_timer"_v] += 1;
            const Value gain = global["sfx_vol"_v] - self["heartBeat_numb"_v] / Value(20);
            if (self["heartBeat_timer"_v] >= Value(30))
            {
                self["heartBeat_numb"_v] += 1;
                self["heartBeat_numb"_v] = clamp(self["heartBeat_numb"_v], 0, 16);
                const Value voice = audio_play_sound(obj_player_detail::kHeartBeatSound, 0, false);
                audio_sound_gain(voice, gain, 0);
                self["heartBeat_timer"_v] = 0;
            }
        }
    }
    else
    {
        self["heartBeat_numb"_v] = 0;
    }
    return undefined;
}

GAME_INHERITED_PRECREATE(obj_player)

GAME_EVENT(obj_player, Create, 0)
{
    using namespace obj_player_detail;
    // The parent's settings come first: everything below wins.
    event_inherited();
    customSpeed_create();
    audio_listener_orientation(0, 1, 0, 0, 0, 1);
    self["move_triger"_v] = false;

    double hp = 1;
    const Value difficulty = global["difficulty"_v];
    for (const Level& level : kHealedLevels)
    {
        if (difficulty == Value(level.name))
        {
            hp = level.hp;
            alarm_set(0, 5);
            break;
        }
    }
    hp_set(hp, hp);
    self["hp_invin_timer"_v] = 0;
    self["hp_invin_timer_max"_v] = 20;

    // At creation the hand lies at the mouse's own distance (within reach); every Draw then
    // puts it 150 pixels out.
    self["hand_range"_v] = stats::obj_player.hand;
    self["hand_origin_x"_v] = self["x"_v];
    self["hand_origin_y"_v] = self["y"_v] - Value(stats::obj_player.handRise);
    const Value ox = self["hand_origin_x"_v];
    const Value oy = self["hand_origin_y"_v];
    self["hand_direction"_v] = point_direction(ox, oy, self["mouse_x"_v], self["mouse_y"_v]);
    self["hand_distance"_v] = clamp(point_distance(ox, oy, self["mouse_x"_v], self["mouse_y"_v]), 0,
                                    self["hand_range"_v]);
    self["hand_x"_v] = ox + lengthdir_x(self["hand_distance"_v], self["hand_direction"_v]);
    self["hand_y"_v] = oy + lengthdir_y(self["hand_distance"_v], self["hand_direction"_v]);
    self["hand_throw_speed"_v] = 35;

    camera_set_target_x(self["x"_v]);
    camera_set_target_y(self["y"_v] - Value(100));

    skeleton_animation_set("idle");
    for (const Mix& mix : kMixes)
    {
        skeleton_animation_mix(mix.from, mix.to, mix.time);
    }
    skeleton_skin_set("skin_default");

    const Value me = self["id"_v];
    self["player_light_id"_v] =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_light", obj_player_light);
    of(self["player_light_id"_v])["target_id"_v] = me;
    self["player_light_sight_id"_v] =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_light", obj_light_playerSight);
    of(self["player_light_sight_id"_v])["target_id"_v] = me;
    self["player_collision_id"_v] =
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_player_collision);
    of(self["player_collision_id"_v])["target_id"_v] = me;

    self["move_state"_v] = "walk";
    self["detection_scale"_v] = 1;
    self["audio_player_footSteps"_v] =
        MakeMethod(GAME_METHOD_FN(obj_player, Create, 0, audio_player_footSteps), self);
    self["heartBeat_timer"_v] = 0;
    self["heartBeat_numb"_v] = 0;
    self["audio_heartBeat"_v] =
        MakeMethod(GAME_METHOD_FN(obj_player, Create, 0, audio_heartBeat), self);
    self["jump_cooltimer"_v] = 0;
    self["jump_cooltimer_limit"_v] = 40;
    self["stamina"_v] = 100;
    self["stamina_max"_v] = 100;
    self["stamina_recovary_timer"_v] = 0;
    self["stamina_recovary"_v] = true;
    self["move_lock"_v] = false;
}

// The heal controller, on the four easier levels only.
GAME_EVENT(obj_player, Alarm, 0)
{
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_player_heal);
}

GAME_EVENT(obj_player, Step, 0)
{
    using namespace obj_player_detail;
    self["move_triger"_v] = false;
    call_method(self["audio_heartBeat"_v]);
    audio_listener_position(self["x"_v], self["y"_v], 0);

    // Eight directions; later keys overwrite earlier ones, so right wins over left and down
    // over up. The facing and the heading follow the keys even while the movement is locked.
    ReadMoveKeys(self);
    camera_set_target_zoom(1.22);

    // Running wins over crouching; on "hard" the run key spends stamina whenever it is held
    // with stamina left, moving or not.
    self["move_state"_v] = "walk";
    if (MoveKeyHeld("input_crouch"_v))
    {
        self["move_state"_v] = "crouch";
    }
    if (MoveKeyHeld("input_run"_v))
    {
        if (global["difficulty"_v] != Value("hard"))
        {
            self["move_state"_v] = "run";
        }
        else if (self["stamina"_v] > Value(0))
        {
            self["move_state"_v] = "run";
            self["stamina"_v] -= 0.2;
        }
    }
    StepStance(self, {1.22, 1.1, "run", "idle", "run_crouch", "idle_crouch"});

    // Crouching in cover hides the player: no detection volume, a dark tint.
    self["detection_scale"_v] = 1;
    self["image_blend"_v] = kWhite;
    if (self["move_state"_v] == Value("crouch"))
    {
        self["image_blend"_v] = kWhite;
        if (position_meeting(self["x"_v], self["y"_v], obj_hideCollision).truthy())
        {
            self["detection_scale"_v] = 0;
            self["image_blend"_v] = kHiddenTint;
            if (instance_exists(self["player_collision_id"_v]).truthy())
            {
                instance_destroy(self["player_collision_id"_v]);
            }
        }
        else
        {
            self["detection_scale"_v] = 0.5;
        }
    }
    KeepDetectionVolume(self);

    // Shallow water slows every step, coasting included.
    if (place_meeting(self["x"_v], self["y"_v], obj_water_slowCollition).truthy())
    {
        self["move_speed"_v] = self["move_speed"_v] / Value(4) * Value(3);
    }

    // The dash, once the upgrade is owned: a marker thrown along the heading.
    if (MoveKeyHeld("input_jump"_v) && self["jump_cooltimer"_v] <= Value(0) &&
        global["jump_level"_v] > Value(0) && !self["move_lock"_v].get().truthy())
    {
        const Value jumper =
            instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_player_jumper);
        of(jumper)["move_speed"_v] = 40;
        of(jumper)["move_friction"_v] = 0.5;
        of(jumper)["move_angle"_v] = self["move_angle"_v];
        self["jump_cooltimer"_v] = self["jump_cooltimer_limit"_v];
    }
    if (self["jump_cooltimer"_v] > Value(0))
    {
        self["jump_cooltimer"_v] -= 1;
    }
    if (global["jump_level"_v] > Value(0) && skeleton_skin_get() != Value("skin_rabbit"))
    {
        skeleton_skin_set("skin_rabbit");
    }

    customSpeed_update(false);
    camera_set_target_x(self["x"_v]);
    camera_set_target_y(self["y"_v] - Value(100));

    TakeHits(self);

    // Stamina comes back only on "hard", after 60 steps of rest once it ran out, and never
    // while running. It is not capped: it may rest a little above the maximum.
    if (global["difficulty"_v] == Value("hard"))
    {
        if (self["stamina"_v] <= Value(0))
        {
            self["stamina_recovary"_v] = false;
            self["stamina_recovary_timer"_v] += 1;
            if (self["stamina_recovary_timer"_v] >= Value(60))
            {
                self["stamina_recovary_timer"_v] = 0;
                self["stamina_recovary"_v] = true;
            }
        }
        if (self["stamina_max"_v] > self["stamina"_v] &&
            self["stamina_recovary"_v].get().truthy() && self["move_state"_v] != Value("run"))
        {
            self["stamina"_v] += 0.5;
        }
    }
}

GAME_EVENT(obj_player, Draw, 0)
{
    using namespace obj_player_detail;
    const Value xscale = self["image_xscale"_v];
    draw_sprite_ext(kShadowSprite, 0, self["x"_v] - Value(5) * xscale, self["y"_v],
                    xscale * Value(1.5), self["image_yscale"_v], 0, kWhite, 0.7);
    // The character itself, over its shadow.
    event_inherited();

    self["hand_origin_x"_v] = self["x"_v];
    self["hand_origin_y"_v] = self["y"_v] - Value(stats::obj_player.handRise);
    const Value ox = self["hand_origin_x"_v];
    const Value oy = self["hand_origin_y"_v];
    self["hand_direction"_v] = point_direction(ox, oy, self["mouse_x"_v], self["mouse_y"_v]);
    self["hand_distance"_v] = 150;
    self["hand_distance"_v] = clamp(self["hand_distance"_v], 0, self["hand_range"_v]);
    self["hand_x"_v] = ox + lengthdir_x(self["hand_distance"_v], self["hand_direction"_v]);
    self["hand_y"_v] = oy + lengthdir_y(self["hand_distance"_v], self["hand_direction"_v]);

    // The wheel moves the selection, wrapping at both ends; down wins when both turned.
    if (global["input_invenIndexAdd"_v].get().truthy())
    {
        global["inven_index"_v] += 1;
    }
    else if (global["input_invenIndexDecrease"_v].get().truthy())
    {
        global["inven_index"_v] -= 1;
    }
    const Value list = global["item_list"_v];
    const Value n = ds_list_size(list);
    if (global["inven_index"_v] < n)
    {
        if (global["inven_index"_v] < Value(0))
        {
            global["inven_index"_v] = n - Value(1);
        }
    }
    else
    {
        global["inven_index"_v] = 0;
    }
    global["inven_index"_v] = clamp(global["inven_index"_v], 0, n);

    if (!(n > global["inven_index"_v]))
    {
        return;
    }
    const Value slot = ds_list_find_value(list, global["inven_index"_v]);
    const Value name = ds_map_find_value(slot, "name");
    const Value count = ds_map_find_value(slot, "numb");
    if (device_mouse_check_button_pressed(0, global["input_fireItem"_v]).truthy() &&
        !instance_exists(obj_gui_textBox).truthy() && name != Value("noone") &&
        !instance_exists(obj_gui_menu).truthy() && count > Value(0))
    {
        Throw(self, name);
    }
}

// The skeleton's animation events: footsteps.
GAME_EVENT(obj_player, Other, 59)
{
    call_method(self["audio_player_footSteps"_v]);
}

// No inherited Room End behaviour runs for the player.
GAME_EVENT(obj_player, Other, 5)
{}

}  // namespace game
