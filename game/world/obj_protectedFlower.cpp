// obj_protectedFlower: a blood flower locked until the activation link sets its activate. Locked
// it shows its protected look and ignores its handle; open, a pick kills it: it stays as a dead
// flower, keeps its light and glow, counts as a blood flower, pushes the darkness target by
// target_shadow_alpha_add (0.4 unless the room says otherwise) and bursts once.
#include "game/framework/sc_particle.h"
#include "game/items/sc_hand.h"
#include "game/world/Flowers.h"

namespace game
{

namespace obj_protectedFlower_detail
{

constexpr double kProtectedSprite = 529;
constexpr double kOpenSprite = 365;
constexpr double kDeadSprite = 638;

// Shows the sprite, starting "idle" when the sprite changes.
void Show(Inst self, double sprite, bool animated)
{
    if (self["sprite_index"_v] == Value(sprite))
    {
        return;
    }
    self["sprite_index"_v] = sprite;
    if (animated && skeleton_animation_get() != Value("idle"))
    {
        skeleton_animation_set("idle");
    }
}

}  // namespace obj_protectedFlower_detail

GAME_EVENT(obj_protectedFlower, PreCreate, 0)
{
    event_inherited();
    self["target_shadow_alpha_add"_v] = 0.4;
}

GAME_EVENT(obj_protectedFlower, Create, 0)
{
    event_inherited();
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    self["activate"_v] = false;
    self["dead"_v] = false;
    self["is_bleed_ef_created"_v] = false;
    self["handle_id"_v] = handle_create(self["id"_v], 0, -100, undefined);
    self["light"_v] =
        instance_create_layer(x, y - Value(200), "Instances_light", obj_bloodFlower_light);
    self["ef"_v] =
        custom_part_inst_create(x, y - Value(200), "Instances_effect", obj_effect_bloodFlower_glow);
    self["marker_id"_v] =
        instance_create_layer(x, y, self["layer"_v], obj_bloodFlower_marker_tracker);
}

GAME_EVENT(obj_protectedFlower, Step, 0)
{
    using namespace obj_protectedFlower_detail;
    const bool dead = self["dead"_v] == Value(true);
    if (self["activate"_v] == Value(false) && !dead)
    {
        Show(self, kProtectedSprite, false);
    }
    else if (!dead)
    {
        Show(self, kOpenSprite, true);
    }
    if (dead)
    {
        Show(self, kDeadSprite, true);
        if (self["is_bleed_ef_created"_v] == Value(false))
        {
            global["bloodFlower"_v] += 1;
            const Value target =
                flowers::PushDarkness(self["target_shadow_alpha_add"_v].get().real());
            flowers::DeathBurst(self, target, 200);
            self["is_bleed_ef_created"_v] = true;
        }
    }
}

GAME_EVENT(obj_protectedFlower, Draw, 0)
{
    event_inherited();
    if (self["dead"_v] == Value(false) && self["activate"_v] == Value(true) &&
        handle_get(self["handle_id"_v]) == Value(true))
    {
        self["dead"_v] = true;
    }
    if (self["dead"_v] == Value(true) && instance_exists(self["handle_id"_v]).truthy())
    {
        instance_destroy(self["handle_id"_v]);
        instance_destroy(self["marker_id"_v]);
    }
}

}  // namespace game
