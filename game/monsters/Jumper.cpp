// The jumping monsters' scheme (Jumper.h).
#include "game/monsters/Jumper.h"

#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_hp_system.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/items/sc_item.h"
#include "game/monsters/Creature.h"
#include "game/monsters/Hunter.h"

namespace game::jumper
{

namespace jumper_detail
{

// The flesh monsters' choice, every Step: leap at a player within range once the spawn delay is
// over, idle when the player is farther.
void HuntPlayer(Inst self, const Config& c)
{
    // Without a player there is nothing to measure against, so the animation that is playing
    // simply goes on.
    if (!instance_exists(obj_player).truthy())
    {
        return;
    }
    const Value d =
        point_distance(self["x"_v], self["y"_v], of(obj_player)["x"_v], of(obj_player)["y"_v]);
    // The range is inclusive: a player exactly detect_range away still counts as near.
    if (d <= self["detect_range"_v].get())
    {
        // In range but with attack_start not yet true, neither animation is asked for, so the
        // current one continues instead of falling back to "idle".
        if (self["attack_start"_v] == Value(true))
        {
            hunter::Animate(c.leap);
        }
    }
    else
    {
        hunter::Animate("idle");
    }
}

}  // namespace jumper_detail

using namespace jumper_detail;

void Create(Inst self, const Config& c, ScriptFunction animSounds)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    hp_set(c.stats.hp, c.stats.hp);
    self["hpBar_id"_v] = hunter::Companion(obj_gui_hpBar, x, y, "Instances_light");
    customSpeed_create();
    skeleton_animation_mix("idle", c.leap, 0.2);
    skeleton_animation_mix(c.leap, "idle", 1);
    self["sfx_emitter"_v] = audio_npc_emitter_create(600, 1500);
    self["attack_start_timer"_v] = 0;
    self["attack_start"_v] = false;
    self["bone_map"_v] = ds_map_create();
    // Step builds its hurt rectangle from bone_x and bone_y, so they need a starting guess, 50
    // above the origin, until TrackBody first writes the real bone position.
    self["bone_x"_v] = x;
    self["bone_y"_v] = y - Value(50);
    self["move_friction"_v] = c.stats.friction;
    self["audio_npc_anim_sounds"_v] = MakeMethod(animSounds, self);
}

void Step(Inst self, const Config& c)
{
    const Value bx = self["bone_x"_v];
    const Value by = self["bone_y"_v];
    const Band& hurt = c.stats.hit;
    // y grows downwards, so both vertical offsets are subtracted. With the bone at (500, 300),
    // half 40, top 60 and low -20, the rectangle runs from (460, 240) to (540, 320).
    const Value x1 = bx - Value(hurt.half);
    const Value y1 = by - Value(hurt.top);
    const Value x2 = bx + Value(hurt.half);
    const Value y2 = by - Value(hurt.low);
    // The collision test runs only when spareOwnBoxes is set. While it finds a box, damage_update
    // is skipped altogether, so hits from other sources do not count in that Step either.
    if (!c.spareOwnBoxes ||
        collision_rectangle(x1, y1, x2, y2, obj_npc_thornSnail_attack, true, true) == Value(noone))
    {
        damage_update(x1, y1, x2, y2, c.hurtTarget);
    }
    customSpeed_update(true);
    creature::CountSpawnDelay(self);
    // A prey hunter's animation is not chosen here, only read. While "run" plays, heading and
    // speed are written again every Step, so the crawl follows to_target_angle and does not die
    // away; customSpeed_update has already run, so it meets these values in the next Step.
    if (c.hunt == Hunt::Prey)
    {
        if (skeleton_animation_get() == Value("run"))
        {
            self["move_angle"_v] = self["to_target_angle"_v];
            self["move_speed"_v] = c.stats.walk;
            self["move_friction"_v] = c.stats.walkFriction;
        }
    }
    else
    {
        HuntPlayer(self, c);
    }
    if (self["hp"_v] <= Value(0))
    {
        instance_destroy();
    }
    const Value angle = self["move_angle"_v];
    // Both ends count as facing left: 90, 180 and 270 give -1, while 45 and 300 give 1. Other code
    // that sets image_xscale is overruled every Step.
    self["image_xscale"_v] = angle >= Value(90) && angle <= Value(270) ? -1 : 1;
}

void AnimSounds(Inst self, const Config& c, const Value& emitter)
{
    if (hunter::EventField("name") != Value("event_jump"))
    {
        return;
    }
    const Value text = hunter::EventField("string");
    if (text == Value("jump_start"))
    {
        // The heading is taken once, at take-off, so a target that moves during the leap can be
        // missed.
        if (c.hunt == Hunt::Prey)
        {
            self["move_angle"_v] = self["to_target_angle"_v];
        }
        else if (instance_exists(obj_player).truthy())
        {
            // With no player the leap keeps its heading.
            self["move_angle"_v] = point_direction(self["x"_v], self["y"_v], of(obj_player)["x"_v],
                                                   of(obj_player)["y"_v]);
        }
        self["move_speed"_v] = c.stats.leap;
        self["move_friction"_v] = c.stats.leapFriction;
    }
    else if (text == Value("jump_sit"))
    {
        // Landing changes only the friction. What is left of the leap's move_speed stays and wears
        // off under the resting value.
        self["move_friction"_v] = c.stats.friction;
        hunter::PlayOn(emitter, c.landSound, global["sfx_vol"_v]);
        const Value x = self["x"_v];
        const Value y = self["y"_v];
        instance_create_layer(x, y, self["layer"_v], c.landEffect);
        creature::DropHitBox(c.landing.box, x, y, c.landing.xscale, c.landing.yscale);
        damage_flash(c.flash);
    }
}

void TrackBody(Inst self)
{
    creature::TrackBody(self, "bone_map"_v, "bone_x"_v, "bone_y"_v);
}

void Draw(Inst self, const Config& c)
{
    // The shadow shrinks by 1 for each 100 the bone rises above the origin: 50 up gives 2.5, 100
    // up gives 2, and from 300 up it is 0. The clamp stops the factor from turning negative and
    // flipping the sprite.
    const Value s = clamp(Value(3) - (self["y"_v] - self["bone_y"_v]) / Value(100), 0, 3);
    draw_sprite_ext(448, 0, self["x"_v], self["y"_v], s * Value(c.shadowX), s * Value(c.shadowY), 0,
                    16777215, 0.8);
    creature::DrawFlashBody(self);
}

void CleanUp(Inst self)
{
    // Neither the map nor the emitter goes away with the instance, so both that Create made are
    // released by hand.
    ds_map_destroy(self["bone_map"_v]);
    audio_emitter_free(self["sfx_emitter"_v]);
}

}  // namespace game::jumper
