// The creation entries of the rabbit village rooms and the road to the village, row by row as the
// rooms' tables give them: each entry's placed instance holds every value in its kind when the
// room has started, and the entry makes its assignments in the order of the row.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace rabbit_village_rooms_test
{

using roomtest::RoomRows;

const RoomRows kRooms[] = {
    {"map_rabbitVill_1",
     {
         {"0", R"(text_key_id "item_get", keyboard_guide_id "interact")"},
         {"1", R"(text_key_id "item_throw", keyboard_guide_id "mouse_leftClick")"},
         {"2", R"(activate_inst 109708)"},
         {"3", R"(activate_inst 109709)"},
         {"4", R"(activate_inst 109710)"},
         {"5", R"(lock true)"},
         {"6", R"(key_numb 0, target_room 85)"},
         {"7", R"(text_key_id "HoppingVill")"},
         {"8", R"(text_key_id "crouch", keyboard_guide_id "crouch")"},
         {"9", R"(context_id "text_1_playWithBall")"},
     }},
    {"map_rabbitVill_2",
     {
         {"0", R"(key_numb 1, target_room 1)"},
         {"1", R"(lock true)"},
         {"2", R"(item_name "obj_item_key")"},
         {"3", R"(activate_inst 109763)"},
         {"4", R"(text_key_id "item_change", keyboard_guide_id "mouse_wheel")"},
         {"5", R"(activate_inst 109764)"},
         {"6", R"(text_key_id "use_hammer")"},
         {"7", R"(context_id "text_2_playWithBall2")"},
         {"8", R"(item_numb 3)"},
         {"9", R"(context_id "text_1")"},
     }},
    {"map_rabbitVill_4_2",
     {
         {"0", R"(shadow_alpha 0.4, target_shadow_alpha 1)"},
         {"1", R"(key_numb 3)"},
         {"2", R"(target_room 16, key_numb 2)"},
         {"3", R"(key_numb 3)"},
         {"4", R"(item_obj_index obj_bloodFlower (765))"},
         {"5-6", R"(item_obj_index obj_npc_rabbitWalker (191))"},
         {"7-8", R"(item_obj_index obj_bloodFlower (765))"},
         {"9", R"(max_light_strangth 0.2, light_wiggle_range 0.08)"},
         {"10", R"(light_scale 2, max_light_strangth 0.3)"},
         {"11", R"(light_scale 3, max_light_strangth 0.4)"},
         {"12", R"(max_light_strangth 0.4, light_scale 2)"},
         {"13", R"(max_light_strangth 0.1)"},
         {"14", R"(max_light_strangth 0.4, light_scale 3)"},
         {"15", R"(light_scale 2, max_light_strangth 0.6)"},
         {"16", R"(item_obj_index obj_npc_rabbit_monster (133))"},
         {"17", R"(item_obj_index obj_nightButton (675))"},
         {"18", R"(max_light_strangth 0.2, light_wiggle_range 0.08, light_scale 3)"},
         {"19-21", R"(item_obj_index obj_item_hammer (631))"},
         {"22", R"(max_light_strangth 0.4, light_scale 3)"},
         {"23-24", R"(light_scale 1.6, light_wiggle_range 0.2)"},
         {"25", R"(item_obj_index obj_npc_rabbit_monster (133))"},
         {"26", R"(light_scale 4, max_light_strangth 0.2, light_wiggle_range 0.06)"},
     }},
    {"map_rabbitVill_5",
     {
         {"0", R"(shadow_alpha 0, target_shadow_alpha 0.4)"},
         {"1", R"(key_numb 3, target_room 66)"},
         {"2", R"(triger_inst 112504, max_light_strangth 0.5, light_scale 2.2)"},
         {"3", R"(triger_inst 112504)"},
         {"4", R"(triger_inst 112504, light_scale 2.6, max_light_strangth 0.6)"},
         {"5", R"(triger_inst 112503, light_scale 2.2, max_light_strangth 0.5)"},
         {"6", R"(triger_inst 112506, light_scale 2.9, max_light_strangth 0.5)"},
         {"7", R"(triger_inst 112503, light_scale 0.7, max_light_strangth 0.6)"},
         {"8", R"(triger_inst 112505)"},
         {"9", R"(triger_inst 112506)"},
         {"10-11", R"(triger_inst 112504)"},
         {"12", R"(lock true)"},
         {"13", R"(context_id "text_3")"},
         {"14", R"(context_id "text_5")"},
         {"15", R"(triger_inst 112506)"},
         {"16", R"(item_obj_index obj_item_key (153))"},
         {"17-20", R"(key_numb 3)"},
         {"21", R"(item_obj_index obj_nightButton (675))"},
         {"22", R"(input_item obj_item_meat (313), item_change_limit 4, lock true)"},
         {"23-25", R"(key_numb 3)"},
         {"26",
          R"(triger_inst 112505, light_scale 1.7, max_light_strangth 0.4, light_wiggle_range 0.24)"},
         {"27-31", R"(light_scale 1.6)"},
         {"32-33", R"(item_name "obj_item_hammer")"},
         {"34", R"(item_obj_index obj_nightButton (675))"},
         {"35-40", R"(monster_index obj_npc_rabbitWalker (191))"},
         {"41", R"(item_obj_index obj_item_hammer (631))"},
         {"42", R"(item_obj_index obj_nightButton (675))"},
         {"43-46", R"(key_numb 3)"},
         {"47", R"(triger_inst 112503, light_scale 1.8, max_light_strangth 0.6)"},
         {"48", R"(triger_inst 112505, light_scale 2.4, max_light_strangth 0.7)"},
         {"49", R"(triger_inst 112504)"},
         {"50", R"(item_index obj_item_legholdTrap (72), item_numb 3)"},
         {"51", R"(context_id "text_4", difficulty_destroy true)"},
     }},
    {"map_to_rabbitVill",
     {
         {"0 (Create)", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1", R"(target_shadow_alpha 1, shadow_alpha 1)"},
         {"2-3", R"(max_light_strangth 0.5)"},
         {"4", R"(max_light_strangth 0.3)"},
         {"5", R"(max_light_strangth 0.6)"},
         {"6-7", R"(max_light_strangth 0.3)"},
         {"8", R"(key_numb 1, target_room 84)"},
         {"9", R"(activate_inst 111321)"},
         {"10", R"(text_key_id "run", keyboard_guide_id "run")"},
         {"11", R"(spr_face "spr_face_glitch", triger_inst 111352)"},
         {"12", R"(context_id "IWillRevenge")"},
         {"13",
          R"(image_blend 0xFFFF9D82, max_light_strangth 1, toggle_duration 4, light_wiggle_range 0.1, triger_inst 111352)"},
         {"14",
          R"(image_blend 0xFFFF9000, triger_inst 111352, max_light_strangth 0.7, toggle_duration 2, light_wiggle_range 0.1)"},
     }},
};

TEST(RabbitVillageRooms, EveryEntryHoldsItsRowsValuesInTheirKindsAndOrder)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace rabbit_village_rooms_test
