// Behaviour that several lying item types share: the float of the icon on its animation curve
// with the ground shadow, the damage test of the breakable items, the one-shot sounds, the
// change of a torch into its other type and the launch of the projectile items. Each runs with
// the item as self.
#pragma once

#include "game/core/Game.h"

namespace game
{

// Whether the item was destroyed (picked up or broken) earlier in the running event: the rest of
// a type's own Step then does nothing.
bool ItemGone(Inst self);
// The curve values of one drawn frame: the icon's lift (channel "y") and the shadow's swell
// (channel "scale").
struct ItemBob
{
    Value lift;
    Value swell;
};

// Moves icon_curve_pos on by icon_curve_speed (wrapped into 0..1) and evaluates the channels of
// the curve asset icon_curveAsset_index there.
ItemBob ItemBobAdvance(Inst self);
// The ground shadow (sprite 448) 100 pixels below the item, swollen by swell.
void ItemDrawShadow(Inst self, const Value& swell);
// The hit test of an item that any hit box hurts: damage_update over the rectangle of the
// item's sprite size divided by divisor on each side of its position, against every target.
void ItemTakeAnyHit(Inst self, double divisor);
// A one-shot sound effect at the sound-effect volume.
void ItemPlaySound(const Value& sound);
// The item leaves the world as an instance of type at its position on its layer that keeps its
// speed, friction and heading; the old one is destroyed with hp 0 (so not picked up).
void ItemBecome(Inst self, Obj type);
// The Step of the projectile items: a taken item goes; one whose activate is true flies off as
// a projectile of that type at the speed and friction given, along its move_angle, and goes;
// otherwise it slides. The pickup test runs in every case.
void ItemLaunchStep(Inst self, Obj projectile, double speed, double friction);

}  // namespace game
