// The creation entries of map_rabbitVill_4_3, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 0, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 1, obj_nightDoor, {"key_numb"_v, 2}, {"target_room"_v, 111});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 2, obj_rabbitHouse_stone,
                   {"monster_index"_v, obj_npc_rabbit_babyMonster});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 3, obj_chest, {"item_name"_v, obj_item_carrot});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 4, obj_chest, {"item_name"_v, obj_item_hammer});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 5, obj_rabbitHouse_stone,
                   {"monster_index"_v, obj_npc_rabbitWalker});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 6, obj_rabbitHouse_stone,
                   {"monster_index"_v, obj_npc_rabbitWalker});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 7, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 8, obj_chest, {"item_name"_v, obj_item_legholdTrap},
                   {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 9, obj_chest, {"item_name"_v, obj_item_legholdTrap},
                   {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 10, obj_chest, {"item_name"_v, obj_item_legholdTrap},
                   {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 11, obj_chest, {"item_name"_v, obj_item_carrot});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 12, obj_chest, {"item_name"_v, obj_item_hammer});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 13, obj_rabbitHouse_lampPost_day,
                   {"max_light_strangth"_v, 0.5}, {"light_scale"_v, 1.2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 14, obj_rabbitHouse_lampPost_day,
                   {"max_light_strangth"_v, 0.5}, {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 15, obj_rabbitHouse_lampPost_day,
                   {"max_light_strangth"_v, 0.5}, {"light_scale"_v, 1.2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_3, 16, obj_rabbitHouse_lampPost_day,
                   {"max_light_strangth"_v, 0.5}, {"light_scale"_v, 1.2});

// A creature family that no entry places: a teeth monster on the floor of the way in the middle
// of the part before the key door (the door stands over the bottom row from its top, 128 above),
// that runs at a player coming from the stones of the baby rabbit monsters' yard, runs after it
// again each time it gets to where the player stood, and bursts beside a player that stops; far
// enough from the spawn that it reaches no arrival before its run has begun.
GAME_ROOM_PLACE_NEAR(map_rabbitVill_4_3, teeth, obj_npc_monster_teeth, 7, -744, 128);

}  // namespace game
