// The creation entries of the heart lake rooms, second part, row by row as the
// rooms' tables give them: each entry's placed instance holds every value in its kind when the
// room has started, and the entry makes its assignments in the order of the row.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace heart_lake_second_part_test
{

using roomtest::RoomRows;

const RoomRows kRooms[] = {
    {"map_heartLake_7_2",
     {
         {"0", R"(bgm_asset_index 132, bgm_monsterTheme 44)"},
         {"1", R"(shadow_alpha 0.5, target_shadow_alpha 0.5)"},
         {"2", R"(key_numb 0, target_room 109)"},
         {"3", R"(key_numb 1)"},
         {"4-6", R"(wander_range_y 100, wander_range_x 200, angry true)"},
         {"7",
          R"(context_id "text_1", return_item obj_item_paperBox (44), input_item obj_item_corn_popCorn (63), item_change_limit 5)"},
         {"8", R"(context_id "dontEnter_1", wander_range_x 200, wander_range_y 100)"},
         {"9", R"(context_id "dontEnter_2", wander_range_x 200, wander_range_y 100)"},
         {"10", R"(key_numb 1)"},
         {"11", R"(activate_inst_0 111700, activate_inst_1 111701)"},
         {"12", R"(fire true)"},
         {"13",
          R"(context_id "text_2", return_item obj_item_boomerang (553), input_item obj_item_earthworm (405), item_change_limit 3)"},
         {"14",
          R"(protect_permanent false, create_obj obj_cutScene_screamingAlice_1 (41), context_id "text_3")"},
     }},
    {"map_heartLake_8",
     {
         {"0", R"(bgm_asset_index 132, bgm_monsterTheme 44)"},
         {"1", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"2", R"(key_numb 0, target_room 74)"},
         {"3", R"(protect_permanent false, create_obj obj_cutScene_screamingAlice_2 (48))"},
         {"4",
          R"(protect_permanent false, create_obj obj_cutScene_runningAlice (202), context_id "noone")"},
         {"5", R"(key_numb 2)"},
         {"6", R"(activate_inst_0 112305, activate_inst_1 112306)"},
         {"7",
          R"(input_inst_0 112307, input_inst_1 112308, input_inst_2 112309, activate_inst 112310)"},
         {"8",
          R"(input_inst_0 112307, input_inst_1 112308, input_inst_2 112309, activate_inst 112312)"},
         {"9-10", R"(light_scale 9, max_light_strangth 0.4)"},
         {"11", R"(item_name "obj_item_boomerang", item_numb 3)"},
         {"12", R"(light_scale 13)"},
         {"13", R"(move_start_angle 180)"},
         {"14", R"(activate_flowerNumb 2)"},
         {"15", R"(move_start_angle 90)"},
         {"16", R"(activate_flowerNumb 2, difficulty_destroy true)"},
         {"17", R"(activate_flowerNumb 2)"},
         {"18", R"(move_start_angle 180)"},
         {"19-20", R"(key_numb 2)"},
         {"21", R"(move_start_angle 0)"},
         {"22", R"(move_start_angle 90)"},
         {"23-24", R"(light_scale 13)"},
     }},
    {"map_heartLake_8_1",
     {
         {"0", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1", R"(bgm_asset_index 132, bgm_monsterTheme 44)"},
         {"2", R"(key_numb 1, target_room 107)"},
         {"3-4", R"(protect_permanent false, context_id "noone")"},
         {"5", R"(light_scale 5)"},
         {"6", R"(protect_permanent false, context_id "noone")"},
         {"7", R"(light_scale 16)"},
         {"8", R"(light_scale 8)"},
         {"9", R"(light_scale 16)"},
         {"10", R"(light_scale 8)"},
         {"11-12", R"(key_numb 3)"},
         {"13", R"(move_start_angle 270)"},
         {"14", R"(twist_angle 180)"},
         {"15", R"(twist_angle 270)"},
         {"16", R"(move_start_angle 270)"},
         {"17-18", R"(target_id 108677, difficulty_destroy true)"},
         {"19", R"(target_id 108679)"},
         {"20", R"(twist_angle 180)"},
         {"21", R"(item_name "obj_item_boomerang", item_numb 3)"},
         {"22", R"(light_scale 8)"},
     }},
    {"map_heartLake_9",
     {
         {"0", R"(target_shadow_alpha 1, shadow_alpha 1)"},
         {"1", R"(bgm_asset_index 132, bgm_monsterTheme 44)"},
         {"2-3", R"(difficulty_destroy true)"},
         {"4", R"(key_numb 2, target_room 10)"},
         {"5", R"(key_numb 3)"},
         {"6-8",
          R"(protect_permanent false, create_obj obj_cutScene_runningAlice (202), context_id "noone")"},
         {"9", R"(target_id 112078)"},
         {"10", R"(target_id 112079, difficulty_destroy true)"},
         {"11", R"(target_id 112077, difficulty_destroy true)"},
         {"12", R"(target_id 112079)"},
         {"13", R"(item_name "obj_item_boomerang", item_numb 3)"},
         {"14", R"(target_id 112079)"},
         {"15-16", R"(move_start_angle 90)"},
     }},
};

TEST(HeartLakeSecondPart, EveryEntryHoldsItsRowsValuesInTheirKindsAndOrder)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace heart_lake_second_part_test
