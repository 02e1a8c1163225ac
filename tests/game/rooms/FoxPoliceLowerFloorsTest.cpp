// The creation entries of the fox police department rooms of floors 3 to 6, row by row as the
// rooms' tables give them: each entry's placed instance holds every value in its kind when the
// room has started, and the entry makes its assignments in the order of the row.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace fox_police_lower_floors_test
{

using roomtest::RoomRows;

const RoomRows kRooms[] = {
    {"map_foxPolice_3",
     {
         {"0", R"(shadow_alpha 0.6, target_shadow_alpha 1)"},
         {"1", R"(bgm_asset_index 131, bgm_monsterTheme 100)"},
         {"2", R"(key_numb 1, target_room 68)"},
         {"3-4", R"(light_scale 2.2, max_light_strangth 0.3, light_wiggle_range 0.02)"},
     }},
    {"map_foxPolice_3_1",
     {
         {"0", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1", R"(bgm_asset_index 131, bgm_monsterTheme 100)"},
         {"2", R"(light_scale 3, max_light_strangth 0.2)"},
         {"3", R"(max_light_strangth 0.8, light_scale 0.2, light_wiggle_range 0.3)"},
         {"4", R"(max_light_strangth 0.4, light_scale 2)"},
         {"5", R"(light_scale 3, max_light_strangth 0.2)"},
         {"6", R"(light_scale 5, max_light_strangth 0.2)"},
         {"7-8", R"(light_scale 3, max_light_strangth 0.2)"},
         {"9", R"(light_scale 0.9)"},
         {"10", R"(light_scale 0.9, max_light_strangth 0.2, light_wiggle_range 0.2)"},
         {"11", R"(max_light_strangth 0.3)"},
         {"12", R"(target_room 13, key_numb 1)"},
         {"13", R"(max_light_strangth 0.8, light_scale 0.5, light_wiggle_range 0.1)"},
         {"14", R"(max_light_strangth 0.4, light_scale 2)"},
         {"15", R"(key_numb 1)"},
         {"16",
          R"(activate_inst_1 107888, activate_inst_0 107887, activate_inst_2 107907, activate_inst_3 107908)"},
         {"17-18", R"(key_numb 2)"},
         {"19", R"(wander_range_y 400, wander_range_x 1500)"},
         {"20", R"(light_wiggle_range 0.1, max_light_strangth 0.3)"},
         {"21", R"(activate_inst_0 107905)"},
         {"22",
          R"(activate_inst_0 107913, activate_inst_1 107912, activate_inst_2 107910, activate_inst_3 107911)"},
         {"23-24", R"(item_name obj_npc_fleshMonster_small (646))"},
         {"25-26", R"(item_name obj_item_knife (211))"},
         {"27-30", R"(obj_monster_name obj_npc_fleshMonster_small (646))"},
         {"31", R"(light_scale 0.9)"},
         {"32-35", R"(obj_monster_name obj_npc_fleshMonster_small (646))"},
         {"36", R"(activate_inst_0 107905)"},
     }},
    {"map_foxPolice_5_3",
     {
         {"0", R"(shadow_alpha 0, target_shadow_alpha 0)"},
         {"1", R"(bgm_asset_index 131, bgm_monsterTheme 100)"},
         {"2", R"(input_item obj_item_key (153), lock true)"},
         {"3", R"(item_change_limit_0 2, item_change_limit_1 2)"},
         {"4", R"(activate_flowerNumb 2)"},
         {"5",
          R"(input_inst_0 108162, input_inst_1 108163, input_inst_2 108164, activate_inst 108161)"},
         {"6", R"(target_room 2, key_numb 1)"},
         {"7", R"(light_wiggle_range 0)"},
         {"8",
          R"(return_item obj_item_plask_blue (274), input_item obj_item_plask_yellow (275), item_change_limit 2)"},
         {"9", R"(difficulty_destroy true)"},
         {"10", R"(activate_buttonNumb 1)"},
         {"11", R"(activate_buttonNumb 1, activate_flowerNumb 1)"},
         {"12-13", R"(target_id 108173)"},
         {"14", R"(activate_inst_1 108162)"},
         {"15", R"(activate_inst_1 108163)"},
         {"16", R"(activate_inst_1 108164)"},
         {"17", R"(item_name "obj_item_syringe_empty", item_numb 3)"},
         {"18", R"(input_item obj_item_meat (313), item_change_limit 4)"},
         {"19", R"(activate_buttonNumb 1, difficulty_destroy true)"},
         {"20", R"(item_name "obj_item_knife", item_numb 1)"},
         {"21-22", R"(target_id 108173)"},
         {"23-26", R"(activate_flowerNumb 2)"},
     }},
    {"map_foxPolice_6",
     {
         {"0", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1", R"(bgm_asset_index 131)"},
         {"2", R"(key_numb 0, target_room 25)"},
         {"3", R"(light_scale 3, max_light_strangth 0.2, light_color 0xFFFFBFC5)"},
         {"4",
          R"(max_light_strangth 1, toggle_duration 4, light_wiggle_range 0.1, image_blend 0xFFFFBFC5)"},
         {"5", R"(light_scale 3, light_color 0xFFFFBFC5, max_light_strangth 0.2)"},
         {"6", R"(light_color 0xFFFFBFC5)"},
         {"7", R"(light_scale 2, max_light_strangth 0.2, light_color 0xFFFFBFC5)"},
         {"8", R"(spr_face "spr_face_panic", anim_id "panic", toggle_duration 8)"},
         {"9-10", R"(anim_id "idle", spr_face "spr_face_pain", toggle_duration 2)"},
     }},
};

TEST(FoxPoliceLowerFloors, EveryEntryHoldsItsRowsValuesInTheirKindsAndOrder)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace fox_police_lower_floors_test
