// obj_woodBox: a wooden box, breakable furniture that drops an item where it breaks
// (item_obj_index, a carrot unless the room says otherwise) before its breaking sound.
#include "game/world/Props.h"

namespace game
{

GAME_EVENT(obj_woodBox, PreCreate, 0)
{
    event_inherited();
    self["item_obj_index"_v] = obj_item_carrot;
}

GAME_EVENT(obj_woodBox, Destroy, 0)
{
    props::BreakingDestroy(self, true);
}

}  // namespace game
