// The creation entries of map_market_3, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Configures a market room with rabbits that trade, levers, fox spawners, wood boxes, a door that
// takes keys and a row of lamps. Two of the four levers have five targets each and meet in one
// shared instance. The wood boxes hold what other entries ask for: keys for the door of entry 10
// and turnips for the rabbit of entry 6. Quantities in one entry are therefore best read together
// with those of its partners.
GAME_ROOM_OVERRIDE(map_market_3, 0, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_market_3, 1, obj_filed_bgm, {"bgm_asset_index"_v, 35});
GAME_ROOM_OVERRIDE(map_market_3, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 98});
GAME_ROOM_OVERRIDE(map_market_3, 3, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_market_3, 4, obj_foxSpowner, {"obj_npc_index"_v, obj_npc_foxWitch});
// This rabbit and the next both return a hammer, for different items and limits: meat with 10
// here, turnips with 3 there.
GAME_ROOM_OVERRIDE(map_market_3, 5, obj_npc_rabbit, {"return_item"_v, obj_item_hammer},
                   {"input_item"_v, obj_item_meat}, {"item_change_limit"_v, 10});
GAME_ROOM_OVERRIDE(map_market_3, 6, obj_npc_rabbit, {"return_item"_v, obj_item_hammer},
                   {"input_item"_v, obj_item_turnip}, {"item_change_limit"_v, 3});
GAME_ROOM_OVERRIDE(map_market_3, 7, obj_lever, {"activate_inst_0"_v, 104560});
// The only one of the three fox spawners that sets activate_limit.
GAME_ROOM_OVERRIDE(map_market_3, 8, obj_foxSpowner, {"obj_npc_index"_v, obj_npc_foxWitch},
                   {"activate_limit"_v, 2});
GAME_ROOM_OVERRIDE(map_market_3, 9, obj_lever, {"activate_inst_0"_v, 104569});
// The limit of 4 keys equals the number of wood boxes holding a key, entries 32 to 35; changing
// one side without the other breaks that match.
GAME_ROOM_OVERRIDE(map_market_3, 10, obj_door_parent, {"input_item"_v, obj_item_key},
                   {"item_change_limit"_v, 4}, {"lock"_v, true});
// The property is called item here and takes the object itself, unlike item_name on the sacks of
// other rooms, which takes a string.
GAME_ROOM_OVERRIDE(map_market_3, 11, obj_itemSpowner, {"item"_v, obj_item_arrow},
                   {"item_numb"_v, 15});
// The pairs are out of slot order; by slot they read 104574, 104575, 104576, 104562, 104557.
GAME_ROOM_OVERRIDE(map_market_3, 12, obj_lever, {"activate_inst_2"_v, 104576},
                   {"activate_inst_3"_v, 104562}, {"activate_inst_4"_v, 104557},
                   {"activate_inst_1"_v, 104575}, {"activate_inst_0"_v, 104574});
GAME_ROOM_OVERRIDE(map_market_3, 13, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_3, 14, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_3, 15, obj_foxSpowner, {"obj_npc_index"_v, obj_npc_foxWitch});
GAME_ROOM_OVERRIDE(map_market_3, 16, obj_npc_rabbit, {"input_item"_v, obj_item_petFood},
                   {"item_change_limit"_v, 10}, {"return_item"_v, obj_item_legholdTrap});
// Shares 104562 with the lever of entry 12, in slot 3 of both, so that instance answers to two
// levers; the other four targets are its own.
GAME_ROOM_OVERRIDE(map_market_3, 17, obj_lever, {"activate_inst_2"_v, 104555},
                   {"activate_inst_3"_v, 104562}, {"activate_inst_4"_v, 104556},
                   {"activate_inst_0"_v, 104579}, {"activate_inst_1"_v, 104580});
// The value is a rabbit character and not an item, so item_obj_index is not confined to item
// objects.
GAME_ROOM_OVERRIDE(map_market_3, 18, obj_woodBox, {"item_obj_index"_v, obj_npc_rabbitWalker});
GAME_ROOM_OVERRIDE(map_market_3, 19, obj_text_selfTalk_1, {"context_id"_v, "text_3"});
GAME_ROOM_OVERRIDE(map_market_3, 20, obj_text_selfTalk_1, {"context_id"_v, "text_4"});
GAME_ROOM_OVERRIDE(map_market_3, 21, obj_petStore_lampPost_day, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_3, 22, obj_petStore_lampPost_day, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_3, 23, obj_petStore_lampPost_day, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_3, 24, obj_petStore_lampPost_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.4});
// The lamp with the largest scale has the lowest strength: 4 times 0.2 gives 0.8, the same product
// as the lamps with scale 2 and strength 0.4.
GAME_ROOM_OVERRIDE(map_market_3, 25, obj_petStore_lampPost_day, {"light_scale"_v, 4},
                   {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_market_3, 26, obj_petStore_lampPost_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_3, 27, obj_humanHouse_candle_1, {"light_strangth"_v, 0.5},
                   {"light_color"_v, RoomColour{0xFF30D2FF}});
// The only lamp that sets light_wiggle_range, and it sets it to 0; the other seven leave it unset.
GAME_ROOM_OVERRIDE(map_market_3, 28, obj_petStore_lampPost_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3}, {"light_wiggle_range"_v, 0});
GAME_ROOM_OVERRIDE(map_market_3, 29, obj_petStore_lampPost_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_3, 30, obj_woodBox, {"item_obj_index"_v, obj_item_turnip});
GAME_ROOM_OVERRIDE(map_market_3, 31, obj_woodBox, {"item_obj_index"_v, obj_item_turnip});
GAME_ROOM_OVERRIDE(map_market_3, 32, obj_woodBox, {"item_obj_index"_v, obj_item_key});
GAME_ROOM_OVERRIDE(map_market_3, 33, obj_woodBox, {"item_obj_index"_v, obj_item_key});
GAME_ROOM_OVERRIDE(map_market_3, 34, obj_woodBox, {"item_obj_index"_v, obj_item_key});
GAME_ROOM_OVERRIDE(map_market_3, 35, obj_woodBox, {"item_obj_index"_v, obj_item_key});

}  // namespace game
