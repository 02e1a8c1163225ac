// The creation entries of the heart lake rooms, first part, row by row as the
// rooms' tables give them: each entry's placed instance holds every value in its kind when the
// room has started, and the entry makes its assignments in the order of the row.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace heart_lake_first_part_test
{

using roomtest::RoomRows;

const RoomRows kRooms[] = {
    {"map_heartLake_1",
     {
         {"0", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1", R"(bgm_asset_index 132, bgm_monsterTheme 100)"},
         {"2", R"(key_numb 1, target_room 37)"},
         {"3", R"(target_shadow_alpha_add -0.4)"},
         {"4-5", R"(target_shadow_alpha_add -0.3)"},
         {"6", R"(activate_inst 110410)"},
         {"7", R"(activate_inst 110409)"},
         {"8", R"(activate_inst 110408)"},
         {"9", R"(shadow_alpha_add 1)"},
         {"10", R"(lock true)"},
         {"11", R"(activate_inst_0 110416)"},
         {"12", R"(context_id "doNotTouch")"},
         {"13", R"(light_color 0xFFCC5A4D, max_light_strangth 0.6, light_scale 2)"},
         {"14", R"(light_color 0xFFCC5A4D, max_light_strangth 0.6, light_scale 4)"},
         {"15", R"(light_color 0xFFCC5A4D, max_light_strangth 0.6, light_scale 2)"},
         {"16", R"(text_key_id "TheHeartLake")"},
     }},
    {"map_heartLake_3",
     {
         {"0", R"(shadow_alpha 0, target_shadow_alpha 0)"},
         {"1", R"(bgm_asset_index 132, bgm_monsterTheme 100)"},
         {"2", R"(key_numb 2, target_room 106)"},
         {"3", R"(wander_range_y 100, wander_range_x 200)"},
         {"4", R"(context_id "text_3", wander_range_y 100, wander_range_x 200)"},
         {"5", R"(context_id "text_2")"},
         {"6", R"(context_id "IProtectHeart_2", wander_range_x 200, wander_range_y 100)"},
         {"7", R"(context_id "IProtectHeart_1", wander_range_x 100, wander_range_y 400)"},
         {"8", R"(context_id "IProtectHeart_3", wander_range_y 100, wander_range_x 200)"},
     }},
    {"map_heartLake_4",
     {
         {"0", R"(shadow_alpha 0, target_shadow_alpha 0)"},
         {"1", R"(bgm_asset_index 132, bgm_monsterTheme 100)"},
         {"2", R"(key_numb 1, target_room 63)"},
         {"3", R"(input_item obj_item_thornSnailShell (271), lock true, item_change_limit 5)"},
         {"4", R"(context_id "text_2_killTheSnail")"},
         {"5", R"(activate_inst_0 111919, activate_inst_1 111923)"},
         {"6", R"(activate_inst_0 111920, activate_inst_1 111925)"},
         {"7", R"(item_name "obj_item_arrow", item_numb 15)"},
     }},
    {"map_heartLake_6",
     {
         {"0", R"(bgm_asset_index 132, bgm_monsterTheme 44)"},
         {"1", R"(shadow_alpha 0, target_shadow_alpha 0)"},
         {"2", R"(key_numb 1, target_room 17)"},
         {"3", R"(activate_inst_0 108024)"},
         {"4", R"(activate_inst_0 108033)"},
         {"5", R"(wander_range_x 400, wander_range_y 200)"},
         {"6", R"(wander_range_y 200, wander_range_x 400)"},
         {"7", R"(wander_range_y 100)"},
         {"8", R"(wander_range_x 800)"},
         {"9-12", R"(bloomNumb 0)"},
         {"13", R"(context_id "text_1", wander_range_x 400, wander_range_y 10)"},
         {"14", R"(wander_range_y 100)"},
         {"15", R"(wander_range_x 400, wander_range_y 200)"},
         {"16-17", R"(bloomNumb 0)"},
         {"18",
          R"(input_item obj_item_paperBox_cat (758), item_change_limit 6, input_item_night obj_item_paperBox_cat (758), lock true)"},
         {"19", R"(fire true)"},
         {"20", R"(fire false)"},
         {"21", R"(context_id "noone")"},
         {"22", R"(fire true)"},
         {"23", R"(activate_inst_0 108076)"},
         {"24",
          R"(input_item obj_item_meat (313), item_change_limit 2, input_item_night obj_item_meat (313), lock true)"},
     }},
    {"map_re_1_heartLake",
     {
         {"0", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1", R"(bgm_asset_index 27)"},
         {"2", R"(key_numb 1, target_room 45)"},
         {"3", R"(light_color 0xFFCC5A4D, max_light_strangth 0.6, light_scale 2)"},
         {"4", R"(light_color 0xFFCC5A4D, max_light_strangth 0.6, light_scale 4)"},
         {"5-7", R"(light_color 0xFFCC5A4D, max_light_strangth 0.6, light_scale 2)"},
         {"8", R"(anim_id "binding", chained true)"},
         {"9", R"(text_key_id "TheHeartLake")"},
     }},
};

TEST(HeartLakeFirstPart, EveryEntryHoldsItsRowsValuesInTheirKindsAndOrder)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace heart_lake_first_part_test
