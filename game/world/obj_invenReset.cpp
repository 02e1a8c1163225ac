// obj_invenReset: empties every slot of the player's inventory as it is created, keeping the
// row's length; each slot then holds the one shared empty map, which is never destroyed.
#include "game/items/sc_item.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_invenReset)

GAME_EVENT(obj_invenReset, Create, 0)
{
    const Value list = global["item_list"_v];
    const int n = ds_list_size(list).toInt();
    for (int i = 0; i < n; ++i)
    {
        const Value slot = ds_list_find_value(list, i);
        const Value name = inven_item_get_name(i);
        ds_list_replace(list, i, global["item_noone"_v]);
        if (name != Value("noone"))
        {
            ds_map_destroy(slot);
        }
    }
}

}  // namespace game
