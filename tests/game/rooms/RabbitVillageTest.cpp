// The creation entries of the rabbit village rooms, row by row as the rooms' tables give them: each
// entry's placed instance holds every value in its kind when the room has started, and the
// entry makes its assignments in the order of the row.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace rabbit_village_test
{

using roomtest::RoomRows;

const RoomRows kRooms[] = {
    {"map_rabbitVill_3",
     {
         {"0", R"(lock true)"},
         {"1", R"(key_numb 3, target_room 31)"},
         {"2", R"(item_obj_index obj_nightButton (675))"},
         {"3", R"(key_numb 3)"},
         {"4-5", R"(key_numb 2)"},
         {"6", R"(lock true, input_item obj_item_turnip (43))"},
     }},
    {"map_rabbitVill_3_1",
     {
         {"0", R"(key_numb 1, target_room 110)"},
         {"1", R"(key_numb 2)"},
         {"2", R"(key_numb 3)"},
         {"3-4", R"(key_numb 4)"},
         {"5", R"(light_scale 2, max_light_strangth 0.6)"},
         {"6", R"(light_wiggle_range 0.2, max_light_strangth 0.1)"},
         {"7", R"(max_light_strangth 0.4, light_scale 3)"},
         {"8", R"(spr_face "spr_face_sour")"},
         {"9", R"(spr_face "spr_face_cry_1")"},
         {"10", R"(context_id "text_3_notEatFlower")"},
     }},
    {"map_rabbitVill_4",
     {
         {"0", R"(target_room 6, key_numb 4)"},
         {"1",
          R"(input_item obj_item_carrot (558), return_item obj_item_hammer (631), item_change_limit 3, wander_range_x 400, wander_range_y 600, context_id "text_2_1")"},
         {"2", R"(context_id "text_2")"},
         {"3", R"(key_numb 2)"},
         {"4", R"(key_numb 3)"},
         {"5",
          R"(input_item obj_item_carrot (558), return_item obj_item_key (153), item_change_limit 2)"},
         {"6", R"(lock true, item_change_limit 3)"},
         {"7", R"(key_numb 3)"},
         {"8-11", R"(key_numb 1)"},
         {"12-13", R"(key_numb 2)"},
         {"14", R"(key_numb 3)"},
         {"15", R"(item_obj_index obj_item_key (153))"},
         {"16", R"(input_item obj_item_meat (313), lock true, item_change_limit 1)"},
         {"17", R"(item_obj_index obj_bloodFlower (765))"},
         {"18-26", R"(light_scale 1.6)"},
         {"27-29", R"(max_light_strangth 0.6, light_scale 2)"},
         {"30", R"(max_light_strangth 0.3, light_scale 1)"},
         {"31", R"(light_scale 1)"},
     }},
    {"map_rabbitVill_4_1",
     {
         {"0", R"(shadow_alpha 0.6, target_shadow_alpha 0.8)"},
         {"1", R"(target_room 88)"},
         {"2-4", R"(key_numb 3)"},
         {"5-7", R"(key_numb 2)"},
         {"8", R"(light_scale 1.6)"},
         {"9", R"(light_scale 2)"},
         {"10", R"(light_scale 1.6, max_light_strangth 0.6, light_wiggle_range 0.1)"},
         {"11", R"(light_scale 1.2)"},
         {"12", R"(key_numb 2)"},
         {"13", R"(item_numb 2, item_name "obj_item_hammer")"},
         {"14", R"(context_id_night "bookAboutHunger_night")"},
     }},
    {"map_rabbitVill_4_3",
     {
         {"0", R"(shadow_alpha 0.5, target_shadow_alpha 0.5)"},
         {"1", R"(key_numb 2, target_room 111)"},
         {"2", R"(monster_index obj_npc_rabbit_babyMonster (220))"},
         {"3", R"(item_name obj_item_carrot (558))"},
         {"4", R"(item_name obj_item_hammer (631))"},
         {"5-6", R"(monster_index obj_npc_rabbitWalker (191))"},
         {"7", R"(key_numb 2)"},
         {"8-10", R"(item_name obj_item_legholdTrap (72), key_numb 2)"},
         {"11", R"(item_name obj_item_carrot (558))"},
         {"12", R"(item_name obj_item_hammer (631))"},
         {"13", R"(max_light_strangth 0.5, light_scale 1.2)"},
         {"14", R"(max_light_strangth 0.5, light_scale 2)"},
         {"15-16", R"(max_light_strangth 0.5, light_scale 1.2)"},
     }},
    {"map_re_6_rabbitVill",
     {
         {"0", R"(bgm_asset_index 27)"},
         {"1", R"(key_numb 0, target_room 91)"},
         {"2", R"(text_key_id "HoppingVill")"},
         {"3", R"(anim_id "binding", chained true)"},
     }},
};

TEST(RabbitVillage, EveryEntryHoldsItsRowsValuesInTheirKindsAndOrder)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace rabbit_village_test
