// obj_foxPolice_lamp_night: the lamp guard, a walking lamp whose "eye" bone carries a searchlight.
// It idles and wanders a box around where it was released; while its floor spot has raised the
// alarm it stands in "alert" and its lights turn red, for 320 steps after the alarm's last step.
// It never chases or bites.
#include "game/core/Creatures.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/framework/sc_pathFunction.h"
#include "game/monsters/Hunter.h"

namespace game
{

namespace lamp_night_detail
{

// GameMaker reads a colour with red in the low byte, then green, then blue, so 0x0000FF is full
// red, while 0xDEFF8C is red 140, green 255 and blue 222.
constexpr int64_t kAlertColour = 0xFF0000FFLL;   // red
constexpr int64_t kNormalColour = 0xFFDEFF8CLL;  // pale aqua green

}  // namespace lamp_night_detail

// Returns true while the idle lasts and false on the step that finds state_timer at 60 or more;
// Step takes false as the cue to wander. The method only compares the timer, and hands the same
// flag to timer_reset so that the next state starts its own count.
GAME_METHOD(obj_foxPolice_lamp_night, Create, 0, state_idle)
{
    bool run = true;
    hunter::Animate("idle");
    if (self["state_timer"_v] >= Value(60))
    {
        run = false;
    }
    timer_reset(run);
    return run;
}

// Picks the next goal around first_x and first_y, the release point, not around the present
// position, so repeated walks cannot drift out of the box. Each offset may fall anywhere from
// minus to plus the range, and the clamp keeps the goal in the room: with first_x 100 and an
// offset of -500, the goal -400 becomes 0.
GAME_METHOD(obj_foxPolice_lamp_night, Create, 0, wander_target_pos_set)
{
    const Value rx = self["wander_range_x"_v];
    const Value ry = self["wander_range_y"_v];
    self["target_x"_v] = clamp(self["first_x"_v] + irandom_range(-rx, rx), 0, self["room_width"_v]);
    self["target_y"_v] =
        clamp(self["first_y"_v] + irandom_range(-ry, ry), 0, self["room_height"_v]);
    return undefined;
}

// The goal picker is passed by name and has to come before the path call, which reads the target_x
// and target_y it leaves. Whatever the path call returns goes straight to Step, where a false
// result ends the walk and brings back "idle". The walking speed is multiplied by global
// chase_speed on each call.
GAME_METHOD(obj_foxPolice_lamp_night, Create, 0, state_wander)
{
    const Value grid = global["nomal_grid"_v];
    hunter::PickGoalAtStart(self, "wander_target_pos_set"_v, grid, 5);
    hunter::Animate("run");
    return globalState_path_run(
        self["x"_v], self["y"_v], self["target_x"_v], self["target_y"_v], self["path_wander"_v],
        grid, Value(stats::obj_foxPolice_lamp_night.walk) * global["chase_speed"_v], undefined,
        undefined, undefined);
}

// The alert does not touch a walk that "wander" started: that path runs on to its end.
GAME_METHOD(obj_foxPolice_lamp_night, Create, 0, state_alert)
{
    bool run = true;
    hunter::Animate("search");
    // While the floor spot's alarm is on, search_eye restarts the timer in every step before this
    // test, so the limit can only be reached once the alarm is over.
    if (self["state_timer"_v] >= Value(320))
    {
        run = false;
    }
    timer_reset(run);
    return run;
}

// Lets the floor spot's `activate` override whatever the guard is doing. It sets the state again
// in each step of the alarm and passes false to timer_reset, so a second alarm during an alert
// starts the wait afresh. The existence test comes first because `activate` must not be read from
// a spot that is gone.
GAME_METHOD(obj_foxPolice_lamp_night, Create, 0, search_eye)
{
    const Value area = self["floorGlow"_v];
    if (instance_exists(area).truthy() && of(area)["activate"_v] == Value(true))
    {
        self["state"_v] = "alert";
        timer_reset(false);
    }
    return undefined;
}

// Derives the whole look of the lights from the state in each step, so no other method has to
// restore it after an alert. The values are stored on the guard first and then copied to the three
// glows.
GAME_METHOD(obj_foxPolice_lamp_night, Create, 0, lantern_light_set)
{
    using namespace lamp_night_detail;
    const bool alert = self["state"_v] == Value("alert");
    self["max_light_strangth"_v] = alert ? 0.6 : 0.4;
    self["light_wiggle_range"_v] = alert ? 0.3 : 0.05;
    self["light_scale"_v] = alert ? 2.4 : 2.0;
    self["light_color"_v] = Value(alert ? kAlertColour : kNormalColour);
    const Value main = self["mainGlow"_v];
    const Value ray = self["rayGlow"_v];
    const Value floor = self["floorGlow"_v];
    // The glows are updated together or not at all: with one of them gone, only the guard's own
    // fields change.
    if (!instance_exists(main).truthy() || !instance_exists(ray).truthy() ||
        !instance_exists(floor).truthy())
    {
        return undefined;
    }
    const Value strength = self["max_light_strangth"_v];
    const Value wiggle = self["light_wiggle_range"_v];
    const Value scale = self["light_scale"_v];
    of(main)["max_light_strangth"_v] = strength;
    of(main)["light_wiggle_range"_v] = wiggle;
    of(main)["image_blend"_v] = self["light_color"_v];
    of(main)["image_xscale"_v] = scale;
    of(main)["image_yscale"_v] = scale;
    // The beam is kept a little weaker than the lamp: 0.9 * 0.6 = 0.54 on alert and 0.9 * 0.4 =
    // 0.36 otherwise. Only its height follows the scale; its width stays 1.
    of(ray)["max_light_strangth"_v] = Value(0.9) * strength;
    of(ray)["light_wiggle_range"_v] = wiggle;
    of(ray)["image_blend"_v] = self["light_color"_v];
    of(ray)["image_xscale"_v] = 1;
    of(ray)["image_yscale"_v] = scale;
    // No image_blend is written here, because the floor spot picks its own colour in its Step and
    // this would overwrite its orange warning stage.
    of(floor)["max_light_strangth"_v] = strength;
    of(floor)["light_wiggle_range"_v] = wiggle;
    // The scale also sizes the collision mask the spot tests the player with, so the watched area
    // grows from 4.0 to 4.8 times the sprite on alert.
    of(floor)["image_xscale"_v] = Value(2) * scale;
    of(floor)["image_yscale"_v] = Value(2) * scale;
    return undefined;
}

// Turns a key of the skeleton animation into a sound on the emitter passed as the first argument.
// A key that matches no case leaves `sound` undefined and plays nothing, so new keys in the
// animation stay silent until they are added here.
GAME_METHOD(obj_foxPolice_lamp_night, Create, 0, audio_npc_anim_sounds)
{
    const Value name = hunter::EventField("name");
    const Value text = hunter::EventField("string");
    Value sound = undefined;
    if (name == Value("event_footSteps"))
    {
        sound = text == Value("walk") ? choose(20, 138) : Value(138);
    }
    else if (name == Value("event_sound"))
    {
        if (text == Value("scream"))
        {
            sound = 5;
        }
        else if (text == Value("rust"))
        {
            sound = choose(61, 127, 3);
        }
    }
    if (!sound.isUndefined())
    {
        hunter::PlayOn(args[0], sound.real(), global["sfx_vol"_v]);
    }
    return undefined;
}

// These are starting values. The flesh lamp writes its own wander ranges only after the guard's
// Create has run, which works because wander_target_pos_set reads them at each pick. The light
// values serve Create, until the first Step replaces them through lantern_light_set.
GAME_EVENT(obj_foxPolice_lamp_night, PreCreate, 0)
{
    event_inherited();
    self["wander_range_x"_v] = 800;
    self["wander_range_y"_v] = 400;
    self["light_wiggle_range"_v] = 0.1;
    self["toggle_duration"_v] = 4;
    self["max_light_strangth"_v] = 0.6;
    self["light_scale"_v] = 1;
    self["triger_inst"_v] = noone;
    self["light_color"_v] = Value(lamp_night_detail::kAlertColour);
}

#define LAMP_NIGHT_METHOD(name) \
    MakeMethod(GAME_METHOD_FN(obj_foxPolice_lamp_night, Create, 0, name), self)

GAME_EVENT(obj_foxPolice_lamp_night, Create, 0)
{
    event_inherited();
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    self["sfx_emitter"_v] = audio_npc_emitter_create(300, 1200);
    self["audio_npc_anim_sounds"_v] = LAMP_NIGHT_METHOD(audio_npc_anim_sounds);
    self["bone_eye_map"_v] = ds_map_create();
    const Value scale = self["light_scale"_v];
    // The heights of 311 and 325 only place the lamp and the beam until the first animation update
    // moves both to the "eye" bone.
    const Value main =
        instance_create_layer(x, y - Value(311), "Instances_light", obj_light_preset);
    self["mainGlow"_v] = main;
    hunter::HandOverLight(self, main, 270, 386, Value(0.5) * scale, Value(0.5) * scale);
    const Value ray = instance_create_layer(x, y - Value(325), "Instances_light", obj_light_preset);
    self["rayGlow"_v] = ray;
    hunter::HandOverLight(self, ray, 270, 73, 1, scale);
    // Set after the hand-over so that this value is the one that stands: 0.5 * 0.6 = 0.3 until the
    // first Step.
    of(ray)["max_light_strangth"_v] = Value(0.5) * self["max_light_strangth"_v];
    // The floor light is the searching object itself, so the lit spot and the area that detects
    // the player are one instance.
    const Value floor =
        instance_create_layer(x, y, "Instances_light", obj_foxPolice_lamp_searchCollision);
    self["floorGlow"_v] = floor;
    hunter::HandOverLight(self, floor, undefined, -1, Value(2) * scale, Value(2) * scale);
    self["lantern_light_set"_v] = LAMP_NIGHT_METHOD(lantern_light_set);
    skeleton_animation_set("idle");
    skeleton_animation_mix("idle", "run", 0.15);
    skeleton_animation_mix("run", "idle", 0.5);
    self["state"_v] = "idle";
    self["state_timer"_v] = 0;
    // The release point is kept for good as the centre of the wander box.
    self["first_x"_v] = x;
    self["first_y"_v] = y;
    self["state_idle"_v] = LAMP_NIGHT_METHOD(state_idle);
    self["path_wander"_v] = noone;
    self["wander_target_pos_set"_v] = LAMP_NIGHT_METHOD(wander_target_pos_set);
    self["state_wander"_v] = LAMP_NIGHT_METHOD(state_wander);
    self["state_alert"_v] = LAMP_NIGHT_METHOD(state_alert);
    self["search_eye"_v] = LAMP_NIGHT_METHOD(search_eye);
    self["target_x"_v] = x;
    self["target_y"_v] = y;
}

#undef LAMP_NIGHT_METHOD

GAME_EVENT(obj_foxPolice_lamp_night, Step, 0)
{
    const Value direction = self["direction"_v];
    // Mirrors the body for headings to the left: 180 gives -1. The bounds are uneven so that
    // straight up, 90, keeps 1 and straight down, 270, gives -1.
    self["image_xscale"_v] = direction > Value(90) && direction <= Value(270) ? -1 : 1;
    // The search runs before the lights and before the state is read, so an alarm turns the lights
    // red and starts the alert in the same step. A change made by the branches below shows in the
    // lights one step later.
    call_method(self["search_eye"_v]);
    call_method(self["lantern_light_set"_v]);
    const Value state = self["state"_v];
    if (state == Value("idle"))
    {
        if (!call_method(self["state_idle"_v]).truthy())
        {
            self["state"_v] = "wander";
        }
    }
    else if (state == Value("alert"))
    {
        // An ended alert leads into a walk, not into another idle wait.
        if (!call_method(self["state_alert"_v]).truthy())
        {
            self["state"_v] = "wander";
        }
    }
    else if (state == Value("wander"))
    {
        if (!call_method(self["state_wander"_v]).truthy())
        {
            self["state"_v] = "idle";
        }
    }
}

// The lights ride on the "eye" bone; the floor spot keeps to the guard's ground line.
GAME_EVENT(obj_foxPolice_lamp_night, Other, 58)
{
    const Value map = self["bone_eye_map"_v];
    // Type 1 is GameMaker's ds_type_map; without the map there is nowhere to put the bone's state.
    if (!ds_exists(map, 1).truthy())
    {
        return;
    }
    skeleton_bone_state_get("eye", map);
    const Value ex = ds_map_find_value(map, "worldX");
    const Value ey = ds_map_find_value(map, "worldY");
    self["bone_eye_x"_v] = ex;
    self["bone_eye_y"_v] = ey;
    for (const Var light : {"floorGlow"_v, "rayGlow"_v, "mainGlow"_v})
    {
        const Value id = self[light];
        if (!instance_exists(id).truthy())
        {
            continue;
        }
        of(id)["x"_v] = ex;
        // All three lights take the bone's x, but the floor spot takes the guard's own y, so it
        // slides along the ground as the eye swings.
        of(id)["y"_v] = light.id() == "floorGlow"_v.id() ? self["y"_v].get() : ey;
    }
}

// Runs for each key of the skeleton animation and supplies the emitter that the sound method
// expects as its first argument.
GAME_EVENT(obj_foxPolice_lamp_night, Other, 59)
{
    call_method(self["audio_npc_anim_sounds"_v], self["sfx_emitter"_v]);
}

GAME_EVENT(obj_foxPolice_lamp_night, Draw, 0)
{
    hunter::DrawBody(self, 3, 1.5);
}

// Neither the emitter nor the map goes away with the instance, so both are released here. CleanUp
// also runs when the room ends, which Destroy does not.
GAME_EVENT(obj_foxPolice_lamp_night, CleanUp, 0)
{
    audio_emitter_free(self["sfx_emitter"_v]);
    const Value map = self["bone_eye_map"_v];
    if (ds_exists(map, 1).truthy())
    {
        ds_map_destroy(map);
    }
}

}  // namespace game
