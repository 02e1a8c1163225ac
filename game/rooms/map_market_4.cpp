// The creation entries of map_market_4, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Gives the placed instances of map_market_4 their own field values, one numbered entry at a time.
// An entry names the room, an index, the object type and then key and value pairs. The index runs
// from 0 to 37 without a gap or a repeat, and it is all that tells apart the many entries that are
// otherwise identical. No entry refers to another. The first one holds 0.5 under both shadow keys,
// so the shadow value and its target agree.
GAME_ROOM_OVERRIDE(map_market_4, 0, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_market_4, 1, obj_filed_bgm, {"bgm_asset_index"_v, 35});
// The destination is the bare number 50, with no room name beside it, so a change in room
// numbering has to be carried over here by hand.
GAME_ROOM_OVERRIDE(map_market_4, 2, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 50});
// The 25 flower entries of this room (3, 5 to 18, 24 to 28 and 33 to 37) carry the same value, 0.
// An edit meant for one flower must therefore be made by index.
GAME_ROOM_OVERRIDE(map_market_4, 3, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 4, obj_npc_ghost_skel, {"anim_id"_v, "idle"});
GAME_ROOM_OVERRIDE(map_market_4, 5, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 6, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 7, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 8, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 9, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 10, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 11, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 12, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 13, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 14, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 15, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 16, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 17, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 18, obj_thornFlower, {"bloomNumb"_v, 0});
// Lamps 19 to 23 share light_scale 2 and differ only in max_light_strangth: 0.3, 0.3, 0.2, 0.4 and
// 0.4.
GAME_ROOM_OVERRIDE(map_market_4, 19, obj_petStore_lampPost_day, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_4, 20, obj_petStore_lampPost_day, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_4, 21, obj_petStore_lampPost_day, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_market_4, 22, obj_petStore_lampPost_day, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_4, 23, obj_petStore_lampPost_day, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_4, 24, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 25, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 26, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 27, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 28, obj_thornFlower, {"bloomNumb"_v, 0});
// Lamps 29 to 32 give no light_scale, unlike 19 to 23, so a change to the 2 used there does not
// reach them.
GAME_ROOM_OVERRIDE(map_market_4, 29, obj_petStore_lampPost_day, {"max_light_strangth"_v, 0.7});
GAME_ROOM_OVERRIDE(map_market_4, 30, obj_petStore_lampPost_day, {"max_light_strangth"_v, 0.8});
GAME_ROOM_OVERRIDE(map_market_4, 31, obj_petStore_lampPost_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_4, 32, obj_petStore_lampPost_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_4, 33, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 34, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 35, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 36, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_4, 37, obj_thornFlower, {"bloomNumb"_v, 0});

}  // namespace game
