// The thrown hit-box weapons (see ThrownWeapon.h).
#include "game/items/ThrownWeapon.h"

#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_hp_system.h"
#include "game/items/ItemCommon.h"
#include "game/items/sc_hand.h"
#include "game/items/sc_item.h"

namespace game
{

namespace ThrownWeapon_detail
{

constexpr double kHitBoxSprite = 672;
constexpr double kHitBoxScale = 1.5;
constexpr double kLead = 15;
constexpr double kArmedSpeed = 2;   // armed while faster
// The armed and pickup ranges overlap: at a speed of 2.5 the weapon still carries its hit box and
// can already be picked up.
constexpr double kPickupSpeed = 3;  // picked up while no faster
constexpr double kWhite = 16777215;
constexpr double kRed = 255;
constexpr double kArmedAlpha = 0.7;
// The boomerang's return: a sixteenth of the way each step, armed while farther than 80 pixels,
// home within 10.
constexpr double kReturnEase = 16;
// This has to stay above kArmedSpeed, or the returning boomerang would never arm, and no higher
// than kPickupSpeed, or it could not be caught while far out.
constexpr double kReturnSpeed = 3;
constexpr double kReturnArmed = 80;
constexpr double kReturnHome = 10;

// Removes the weapon's hit box, if it still has one, without its hit effect.
void RemoveHitBox(Inst self)
{
    if (variable_instance_exists(self["id"_v], "hitBox_id").truthy())
    {
        const Value box = self["hitBox_id"_v];
        if (instance_exists(box).truthy())
        {
            // Cleared before the destroy, because instance_destroy runs the box's Destroy event
            // immediately.
            of(box)["ef_triger"_v] = false;
            instance_destroy(box);
        }
    }
}

// The boomerang flying home: it eases to the point, through walls, and its move_speed (3 while
// far, 0 near) only feeds the arming and pickup tests.
void ReturnStep(Inst self)
{
    self["move_speed"_v] = kReturnSpeed;
    // Each step leaves 15/16 of the distance: from 160 pixels away the first step covers 10, and
    // the boomerang drops to 80 or less after 11 steps. Easing never lands exactly on the point,
    // which is why arrival is a radius and not an equality test.
    self["x"_v] += (self["target_player_x"_v] - self["x"_v]) / Value(kReturnEase);
    self["y"_v] += (self["target_player_y"_v] - self["y"_v]) / Value(kReturnEase);
    const auto distance = [&] {
        return point_distance(self["x"_v], self["y"_v], self["target_player_x"_v],
                              self["target_player_y"_v]);
    };
    // Measured after the move. The next WeaponStep reads this speed in its arming test, so the hit
    // box goes one step after the boomerang comes within 80 pixels.
    self["move_speed"_v] = distance() > Value(kReturnArmed) ? kReturnSpeed : 0;
    if (distance() < Value(kReturnHome))
    {
        // With activate false RecallTest refuses another recall, and with return_to_player false
        // the next step goes back to customSpeed_update, starting from a speed of 0.
        self["activate"_v] = false;
        self["return_to_player"_v] = false;
    }
}

// The recall of a thrown boomerang that is not on its way back yet.
void RecallTest(Inst self)
{
    if (!device_mouse_check_button_pressed(0, global["input_activateItem"_v]).truthy() ||
        self["activate"_v] != Value(true) || self["return_to_player"_v] != Value(false))
    {
        return;
    }
    self["return_to_player"_v] = true;
    // Clearing the flag together with the old box lets the next armed step make a fresh one, so
    // the flight back can hurt again even if the flight out has already used up its box.
    self["is_hitBox_activated"_v] = false;
    // The angle eases towards target_angle, which Create sets to 0, so starting from -1080 gives
    // three turns in the opposite direction to the throw.
    self["image_angle"_v] = -1080;
    RemoveHitBox(self);
    if (instance_exists(obj_player).truthy())
    {
        // The position is taken once, so the boomerang does not follow a player who moves on.
        // Without a player the last target stays, at first the weapon's own place of creation.
        self["target_player_x"_v] = of(obj_player)["x"_v];
        self["target_player_y"_v] = of(obj_player)["y"_v];
    }
}

}  // namespace ThrownWeapon_detail

void WeaponCreate(Inst self, const ThrownWeapon& w)
{
    self["visible"_v] = false;
    item_glow();
    hp_set(3, 3);
    customSpeed_create();
    self["handle_id"_v] = handle_create(self["id"_v], 0, 0);
    self["move_friction"_v] = w.friction;
    self["icon_curveAsset_index"_v] = 4;
    self["icon_curve_pos"_v] = 0;
    self["icon_curve_speed"_v] = 0.01;
    self["target_angle"_v] = 0;
    // WeaponStep eases this towards target_angle, so the start angle sets the number of turns: 720
    // is two, 1080 is three.
    self["image_angle"_v] = w.startAngle;
    // Set before any box exists, so that the instance_exists tests on it simply fail until the
    // first one is made.
    self["hitBox_id"_v] = noone;
    self["damage"_v] = w.damage;
    self["damage_target"_v] = "noone";
    if (w.returns)
    {
        self["return_to_player"_v] = false;
        self["activate"_v] = false;
    }
    self["is_hitBox_activated"_v] = false;
    if (w.returns)
    {
        self["target_player_x"_v] = self["x"_v];
        self["target_player_y"_v] = self["y"_v];
    }
}

void WeaponHitBoxCreate(Inst self)
{
    using namespace ThrownWeapon_detail;
    // The flag decides, not whether the box still exists. Once a box is gone, no other is made
    // until the flag is cleared by slowing to 2 or less or by a recall; testing for the box
    // instead would re-arm the weapon in the middle of a flight.
    if (self["is_hitBox_activated"_v] != Value(false))
    {
        return;
    }
    const Value box =
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_damage_collision);
    self["hitBox_id"_v] = box;
    of(box)["sprite_index"_v] = kHitBoxSprite;
    of(box)["x"_v] = self["x"_v];
    of(box)["y"_v] = self["y"_v];
    of(box)["image_xscale"_v] = kHitBoxScale;
    of(box)["image_yscale"_v] = kHitBoxScale;
    of(box)["visible"_v] = false;
    of(box)["damage"_v] = self["damage"_v];
    of(box)["ef_triger"_v] = true;
    of(box)["ef_instance"_v] = obj_effect_item_hammerHit;
    self["is_hitBox_activated"_v] = true;
}

void WeaponHitBoxSet(Inst self, const Value& active)
{
    using namespace ThrownWeapon_detail;
    if (active == Value(true))
    {
        const Value box = self["hitBox_id"_v];
        if (variable_instance_exists(self["id"_v], "hitBox_id").truthy() &&
            instance_exists(box).truthy())
        {
            // The lead grows with speed, so a fast weapon reaches further ahead: at a speed of 20
            // the box sits 35 pixels along move_angle. The target is copied again on each armed
            // step, so a damage_target changed after the box was made still reaches it.
            const Value lead = self["move_speed"_v] + Value(kLead);
            of(box)["damage_target"_v] = self["damage_target"_v];
            of(box)["x"_v] = self["x"_v] + lengthdir_x(lead, self["move_angle"_v]);
            of(box)["y"_v] = self["y"_v] + lengthdir_y(lead, self["move_angle"_v]);
        }
        return;
    }
    // This branch runs on every slow step, also when there is no box; clearing the flag here is
    // what allows the next throw to arm.
    if (variable_instance_exists(self["id"_v], "hitBox_id").truthy())
    {
        RemoveHitBox(self);
        self["is_hitBox_activated"_v] = false;
    }
}

void WeaponStep(Inst self, const ThrownWeapon& w)
{
    using namespace ThrownWeapon_detail;
    // An eighth of the remaining angle goes each step, so the spin starts fast and fades: 720,
    // 630, 551.25 and so on.
    self["image_angle"_v] += (self["target_angle"_v] - self["image_angle"_v]) / Value(8);
    // The test uses the speed left by the previous step, as movement comes further down. Both
    // methods are called through instance variables, so Create must have bound them before the
    // first Step. hitBox_create is called on each armed step and relies on its flag to do nothing
    // after the first.
    if (self["move_speed"_v] > Value(kArmedSpeed))
    {
        call_method(self["hitBox_create"_v]);
        call_method(self["hitBox_set"_v], true);
    }
    else
    {
        call_method(self["hitBox_set"_v], false);
    }
    if (!w.returns)
    {
        customSpeed_update(true);
    }
    else
    {
        if (self["return_to_player"_v] == Value(false))
        {
            customSpeed_update(true);
        }
        else if (self["activate"_v] == Value(true))
        {
            ReturnStep(self);
        }
        // Runs after the movement, so a recall pressed now starts moving the boomerang in the next
        // step.
        RecallTest(self);
        if (self["hp"_v] <= Value(0))
        {
            instance_destroy();
        }
    }
    // Tested with the speed after this step's movement. A returning boomerang has a speed of 3 or
    // 0 and so passes all the way home.
    if (self["move_speed"_v] <= Value(kPickupSpeed))
    {
        item_auto_get();
    }
}

void WeaponDraw(Inst self)
{
    using namespace ThrownWeapon_detail;
    bool pickup = false;
    if (self["move_speed"_v] <= Value(kPickupSpeed))
    {
        // The handle is asked only while the weapon is slow enough. The answer is kept until the
        // end so that this frame is still drawn before the weapon is destroyed.
        pickup = handle_get(self["handle_id"_v]).truthy();
    }
    const ItemBob bob = ItemBobAdvance(self);
    ItemDrawShadow(self, bob.swell);
    const Value y = self["y"_v] + bob.lift;
    draw_sprite_ext(self["sprite_index"_v], self["image_index"_v], self["x"_v], y,
                    self["image_xscale"_v], self["image_yscale"_v], self["image_angle"_v], kWhite,
                    1);
    // A second, translucent red copy over the first tints the weapon. It follows the flag, so the
    // tint stays until the flag is cleared, even when the box is already gone.
    if (self["is_hitBox_activated"_v] == Value(true))
    {
        draw_sprite_ext(self["sprite_index"_v], self["image_index"_v], self["x"_v], y,
                        self["image_xscale"_v], self["image_yscale"_v], self["image_angle"_v], kRed,
                        kArmedAlpha);
    }
    if (pickup)
    {
        instance_destroy();
    }
}

void WeaponDestroy(Inst self, const ThrownWeapon& w)
{
    // hp tells the two ways of leaving apart: above 0 the weapon was picked up and goes to the
    // inventory, at 0 or below it is lost.
    if (self["hp"_v] > Value(0))
    {
        inven_item_add(w.itemName, 1);
    }
    // The hit box is an instance of its own and would otherwise stay in the room after its weapon.
    if (variable_instance_exists(self["id"_v], "hitBox_id").truthy())
    {
        ThrownWeapon_detail::RemoveHitBox(self);
        self["is_hitBox_activated"_v] = false;
    }
}

}  // namespace game
