// obj_item_boomerang: the boomerang: damage 1, three turns of spin, friction 0.82, recalled with
// the activate-item button (the thrown weapons' shared behaviour: ThrownWeapon.h). None of the item
// base's events runs but its PreCreate.
#include "game/core/Game.h"
#include "game/items/ThrownWeapon.h"

namespace game
{

GAME_METHOD(obj_item_boomerang, Create, 0, hitBox_create)
{
    WeaponHitBoxCreate(self);
    return undefined;
}

GAME_METHOD(obj_item_boomerang, Create, 0, hitBox_set)
{
    WeaponHitBoxSet(self, args[0]);
    return undefined;
}

GAME_INHERITED_PRECREATE(obj_item_boomerang)

GAME_EVENT(obj_item_boomerang, Create, 0)
{
    WeaponCreate(self, kBoomerang);
    self["hitBox_create"_v] =
        MakeMethod(GAME_METHOD_FN(obj_item_boomerang, Create, 0, hitBox_create), self);
    self["hitBox_set"_v] =
        MakeMethod(GAME_METHOD_FN(obj_item_boomerang, Create, 0, hitBox_set), self);
}

GAME_EVENT(obj_item_boomerang, Step, 0)
{
    WeaponStep(self, kBoomerang);
}

GAME_EVENT(obj_item_boomerang, Draw, 0)
{
    WeaponDraw(self);
}

GAME_EVENT(obj_item_boomerang, Destroy, 0)
{
    WeaponDestroy(self, kBoomerang);
}

}  // namespace game
