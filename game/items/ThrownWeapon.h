// The thrown hit-box weapons (the knife, the boomerang and the hammer): items with events of
// their own that spin down from their start angle, carry one hit box (sprite 672 scaled 1.5,
// with the hit effect obj_effect_item_hammerHit) move_speed + 15 pixels ahead of themselves while
// faster than 2, so that one flight hurts one victim, and are picked up again at a speed of 3 or
// less. The boomerang also glides back to where the player stood when the activate-item button is
// pressed. Each type's rows call these with its own numbers; the methods hitBox_create and
// hitBox_set are bound to the weapon in its Create.
#pragma once

#include "game/core/Game.h"

namespace game
{

struct ThrownWeapon
{
    const char* itemName;  // what its Destroy adds to the inventory
    double friction;
    double startAngle;
    double damage;
    bool returns;  // the boomerang's recall and return
};

inline constexpr ThrownWeapon kKnife{"obj_item_knife", 1, 720, 2, false};
inline constexpr ThrownWeapon kBoomerang{"obj_item_boomerang", 0.82, 1080, 1, true};
inline constexpr ThrownWeapon kHammer{"obj_item_hammer", 1, 720, 1, false};

// Create without the binding of the two methods (the caller binds its own rows after it).
void WeaponCreate(Inst self, const ThrownWeapon& w);
void WeaponStep(Inst self, const ThrownWeapon& w);
void WeaponDraw(Inst self);
void WeaponDestroy(Inst self, const ThrownWeapon& w);
// The bodies of the methods hitBox_create() and hitBox_set(active).
void WeaponHitBoxCreate(Inst self);
void WeaponHitBoxSet(Inst self, const Value& active);

}  // namespace game
