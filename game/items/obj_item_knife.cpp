// obj_item_knife: the knife: damage 2, two turns of spin, friction 1 (the thrown weapons' shared
// behaviour: ThrownWeapon.h). None of the item base's events runs but its PreCreate.
#include "game/core/Game.h"
#include "game/items/ThrownWeapon.h"

namespace game
{

GAME_METHOD(obj_item_knife, Create, 0, hitBox_create)
{
    WeaponHitBoxCreate(self);
    return undefined;
}

GAME_METHOD(obj_item_knife, Create, 0, hitBox_set)
{
    WeaponHitBoxSet(self, args[0]);
    return undefined;
}

GAME_INHERITED_PRECREATE(obj_item_knife)

GAME_EVENT(obj_item_knife, Create, 0)
{
    WeaponCreate(self, kKnife);
    self["hitBox_create"_v] =
        MakeMethod(GAME_METHOD_FN(obj_item_knife, Create, 0, hitBox_create), self);
    self["hitBox_set"_v] = MakeMethod(GAME_METHOD_FN(obj_item_knife, Create, 0, hitBox_set), self);
}

GAME_EVENT(obj_item_knife, Step, 0)
{
    WeaponStep(self, kKnife);
}

GAME_EVENT(obj_item_knife, Draw, 0)
{
    WeaponDraw(self);
}

GAME_EVENT(obj_item_knife, Destroy, 0)
{
    WeaponDestroy(self, kKnife);
}

}  // namespace game
