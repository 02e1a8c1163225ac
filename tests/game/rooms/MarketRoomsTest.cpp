// The creation entries of the market rooms, row by row as the
// rooms' tables give them: each entry's placed instance holds every value in its kind when the
// room has started, and the entry makes its assignments in the order of the row.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace market_rooms_test
{

using roomtest::RoomRows;

const RoomRows kRooms[] = {
    {"map_market_0",
     {
         {"0", R"(shadow_alpha 0.5, target_shadow_alpha 0.5)"},
         {"1", R"(bgm_asset_index 35)"},
         {"2", R"(key_numb 0, target_room 100)"},
         {"3", R"(return_item obj_item_petFood (794), input_item obj_item_key (153))"},
         {"4", R"(input_item obj_item_turnip (43), return_item obj_item_hammer (631))"},
         {"5", R"(fire true)"},
         {"6", R"(item_change_limit 3, lock true)"},
         {"7",
          R"(item_change_limit 3, input_item obj_item_turnip (43), return_item obj_item_carrot (558))"},
         {"8", R"(bloomNumb 1)"},
         {"9", R"(activate_inst_0 109905)"},
         {"10", R"(activate_inst_0 109898)"},
         {"11", R"(activate_inst_0 109914, activate_inst_1 109915, activate false)"},
         {"12-20", R"(bloomNumb 1)"},
         {"21", R"(spr_face "spr_face_worry")"},
         {"22", R"(text_key_id "TurnipMarket")"},
     }},
    {"map_market_1_1",
     {
         {"0", R"(shadow_alpha 0.5, target_shadow_alpha 0.5)"},
         {"1", R"(bgm_asset_index 35)"},
         {"2", R"(key_numb 2, target_room 71)"},
         {"3-4", R"(obj_npc_index obj_npc_foxPolice (591))"},
         {"5", R"(item_name "obj_item_arrow", item_numb 9)"},
         {"6", R"(item_name "obj_item_arrow", item_numb 6)"},
         {"7",
          R"(activate_inst_0 111237, activate_inst_1 111234, activate_inst_3 111229, activate_inst_4 111230, activate_inst_2 111235)"},
         {"8", R"(activate_inst_0 111238)"},
         {"9", R"(activate_inst_0 111239)"},
         {"10", R"(activate_inst_0 111241)"},
         {"11-15", R"(light_strangth 0.5, light_color 0xFF30D2FF)"},
         {"16", R"(activate_inst_0 111236)"},
     }},
    {"map_market_1_2",
     {
         {"0", R"(shadow_alpha 0.5, target_shadow_alpha 0.5)"},
         {"1", R"(bgm_asset_index 35)"},
         {"2", R"(key_numb 1, target_room 32)"},
         {"3", R"(activate_inst 108318)"},
         {"4", R"(activate_inst 108319)"},
         {"5", R"(activate_inst 108324, activate false)"},
         {"6",
          R"(input_inst_0 108317, input_inst_1 108318, input_inst_2 108319, input_inst_3 108324, input_inst_4 108325, activate_inst 108320)"},
         {"7", R"(item_change_limit 5, input_item obj_item_petFood (794), lock true)"},
         {"8", R"(activate_inst 108325)"},
         {"9", R"(activate_inst 108317)"},
         {"10", R"(context_id "text_2")"},
     }},
    {"map_market_2_0",
     {
         {"0", R"(shadow_alpha 0.2, target_shadow_alpha 0.2)"},
         {"1", R"(bgm_asset_index 35)"},
         {"2", R"(context_id "text_2")"},
         {"3", R"(target_room 30, key_numb 0)"},
     }},
    {"map_market_4",
     {
         {"0", R"(shadow_alpha 0.5, target_shadow_alpha 0.5)"},
         {"1", R"(bgm_asset_index 35)"},
         {"2", R"(key_numb 0, target_room 50)"},
         {"3", R"(bloomNumb 0)"},
         {"4", R"(anim_id "idle")"},
         {"5-18", R"(bloomNumb 0)"},
         {"19-20", R"(light_scale 2, max_light_strangth 0.3)"},
         {"21", R"(light_scale 2, max_light_strangth 0.2)"},
         {"22-23", R"(light_scale 2, max_light_strangth 0.4)"},
         {"24-28", R"(bloomNumb 0)"},
         {"29", R"(max_light_strangth 0.7)"},
         {"30", R"(max_light_strangth 0.8)"},
         {"31-32", R"(max_light_strangth 0.3)"},
         {"33-37", R"(bloomNumb 0)"},
     }},
    {"map_market_6",
     {
         {"0", R"(shadow_alpha 0.5, target_shadow_alpha 0.5)"},
         {"1", R"(bgm_asset_index 35)"},
         {"2-4", R"(move_start_speed 30, move_start_angle 270)"},
         {"5-10", R"(detect_range 300)"},
         {"11", R"(detect_range 600)"},
         {"12-15", R"(detect_range 300)"},
         {"16-19", R"(move_start_speed 30, move_start_angle 270)"},
         {"20", R"(key_numb 0, target_room 58)"},
     }},
    {"map_re_5_market",
     {
         {"0", R"(shadow_alpha 0.5, target_shadow_alpha 0.5)"},
         {"1", R"(bgm_asset_index 27)"},
         {"2", R"(key_numb 0, target_room 11)"},
         {"3", R"(fire true)"},
         {"4", R"(activate_inst_0 109239, activate_inst_1 109240, activate false)"},
         {"5", R"(lock false)"},
         {"6", R"(anim_id "binding", chained true)"},
         {"7", R"(text_key_id "TurnipMarket")"},
     }},
};

TEST(MarketRooms, EveryEntryHoldsItsRowsValuesInTheirKindsAndOrder)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace market_rooms_test
