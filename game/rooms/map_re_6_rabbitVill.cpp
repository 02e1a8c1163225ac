// The creation entries of map_re_6_rabbitVill, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_re_6_rabbitVill, 0, obj_filed_bgm, {"bgm_asset_index"_v, 27});
GAME_ROOM_OVERRIDE(map_re_6_rabbitVill, 1, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 91});
GAME_ROOM_OVERRIDE(map_re_6_rabbitVill, 2, obj_map_title, {"text_key_id"_v, "HoppingVill"});
GAME_ROOM_OVERRIDE(map_re_6_rabbitVill, 3, obj_ghost_alice_screaming, {"anim_id"_v, "binding"},
                   {"chained"_v, true});

}  // namespace game
