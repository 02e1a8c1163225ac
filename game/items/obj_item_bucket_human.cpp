// obj_item_bucket_human: a bucket holding a caught human, in one of three looks (sprites 489,
// 237 and 752, chosen anew by every instance); otherwise a plain item.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_item_bucket_human)

GAME_EVENT(obj_item_bucket_human, Create, 0)
{
    event_inherited();
    self["sprite_index"_v] = choose(489, 237, 752);
}

}  // namespace game
