// The creation entries of the market hospital rooms, row by row as the
// rooms' tables give them: each entry's placed instance holds every value in its kind when the
// room has started, and the entry makes its assignments in the order of the row.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace market_hospital_rooms_test
{

using roomtest::RoomRows;

const RoomRows kRooms[] = {
    {"map_market_hospital_2",
     {
         {"0", R"(shadow_alpha 0.5, target_shadow_alpha 0.5)"},
         {"1", R"(bgm_asset_index 60)"},
         {"2", R"(light_scale 2, max_light_strangth 0.4)"},
         {"3", R"(move_start_speed 6)"},
         {"4-12", R"(move_start_angle 270)"},
         {"13", R"(activate_inst_0 111550, activate_inst_1 111551)"},
         {"14", R"(move_start_angle 90)"},
         {"15", R"(target_room 99, key_numb 0)"},
         {"16-20", R"(light_scale 2, max_light_strangth 0.4)"},
         {"21-22", R"(max_light_strangth 0.1)"},
     }},
    {"map_market_hospital_2_1",
     {
         {"0", R"(shadow_alpha 0.5, target_shadow_alpha 0.5)"},
         {"1", R"(bgm_asset_index 60)"},
         {"2", R"(target_room 108, key_numb 0)"},
         {"3-6", R"(light_scale 2, max_light_strangth 0.4)"},
         {"7", R"(parent_id 111085)"},
         {"8", R"(context_id "text_2")"},
         {"9", R"(context_id "text_3")"},
         {"10", R"(context_id "text_4")"},
         {"11", R"(spr_face "spr_face_worry")"},
         {"12", R"(context_id "sheDoNotNeedNeuterYet")"},
         {"13", R"(light_scale 0.4, max_light_strangth 1, light_wiggle_range 0.24)"},
         {"14", R"(max_light_strangth 0.4)"},
         {"15", R"(light_scale 0.4, max_light_strangth 1)"},
         {"16", R"(activate_inst_0 111102)"},
         {"17", R"(item obj_item_arrow (376), activate_limit 1, item_numb 7)"},
     }},
    {"map_market_hospital_2_2",
     {
         {"0", R"(shadow_alpha 0.6, target_shadow_alpha 0.6)"},
         {"1", R"(bgm_asset_index 60)"},
         {"2", R"(target_room 53, key_numb 1)"},
         {"3", R"(light_scale 2, max_light_strangth 0.2, light_wiggle_range 0.1)"},
         {"4", R"(activate_inst_0 112182)"},
         {"5", R"(item obj_item_knife (211), item_numb 2, activate_limit 1)"},
         {"6", R"(light_scale 2, max_light_strangth 0.4)"},
         {"7", R"(activate_inst_0 112187, activate_inst_1 112189)"},
         {"8", R"(light_scale 3, max_light_strangth 0.3)"},
         {"9", R"(activate_limit 2)"},
         {"10", R"(item obj_item_arrow (376), item_numb 20, activate_limit 1)"},
         {"11", R"(activate_inst_0 112194, activate_inst_1 112189)"},
         {"12", R"(light_scale 4, max_light_strangth 0.3, light_wiggle_range 0.05)"},
         {"13-15", R"(activate_limit 2)"},
     }},
    {"map_market_hospital_3",
     {
         {"0", R"(shadow_alpha 0.5, target_shadow_alpha 0.5)"},
         {"1", R"(bgm_asset_index 60)"},
         {"2",
          R"(activate_inst_0 110541, activate_inst_1 110542, activate_inst_2 110544, activate_inst_3 110543)"},
         {"3", R"(key_numb 1, target_room 81)"},
         {"4-7", R"(move_start_angle 180, move_start_speed 7)"},
         {"8-14", R"(move_start_angle 180)"},
         {"15-20", R"(move_start_angle 90, move_start_speed 15)"},
         {"21-23", R"(move_start_speed 7)"},
         {"24-26", R"(move_start_angle 180, move_start_speed 7)"},
         {"27-29", R"(move_start_speed 7)"},
         {"30-32", R"(move_start_angle 180, move_start_speed 7)"},
         {"33-35", R"(move_start_speed 7)"},
         {"36-38", R"(move_start_angle 180, move_start_speed 7)"},
         {"39-41", R"(move_start_speed 7)"},
         {"42-44", R"(move_start_angle 180, move_start_speed 7)"},
         {"45",
          R"(light_color 0xFA0000FF, light_wiggle_range 0.24, max_light_strangth 0.8, light_scale 0.1)"},
     }},
    {"map_market_hospital_4",
     {
         {"0", R"(shadow_alpha 0.1, target_shadow_alpha 0.1)"},
         {"1", R"(bgm_asset_index 60)"},
         {"2", R"(activate_inst_0 109356)"},
         {"3", R"(activate_inst_0 109355)"},
         {"4", R"(activate_inst_0 109357)"},
         {"5", R"(anim_id "brainWash_ready")"},
         {"6",
          R"(input_inst_0 109352, input_inst_1 109353, input_inst_2 109354, activate_inst 109360)"},
         {"7", R"(target_room 29)"},
         {"8",
          R"(triger_inst 109359, toggle_duration 32, light_wiggle_range 0.2, max_light_strangth 1)"},
         {"9", R"(lock true)"},
         {"10", R"(max_light_strangth 0.9, light_scale 0.6)"},
         {"11", R"(max_light_strangth 0.3, light_scale 3)"},
         {"12", R"(item_name obj_item_key (153), key_numb 2)"},
         {"13", R"(move_start_angle 270, move_start_speed 12)"},
         {"14", R"(activate_inst_0 109366, activate_inst_1 109373)"},
         {"15", R"(activate_inst_0 109367, activate_inst_1 109374)"},
         {"16", R"(item_obj_index obj_nightButton (675))"},
         {"17", R"(activate true)"},
         {"18", R"(activate false)"},
         {"19", R"(activate_inst_0 109365, activate_inst_1 109372)"},
         {"20",
          R"(input_inst_0 109372, input_inst_1 109373, input_inst_2 109374, activate_inst 109371)"},
         {"21", R"(activate_inst_0 109363)"},
         {"22", R"(activate_inst_0 109382)"},
         {"23", R"(key_numb 2)"},
         {"24", R"(spr_face "spr_face_worry")"},
         {"25", R"(context_id "hollySheepRoom")"},
         {"26", R"(context_id "talkWithDoctor")"},
         {"27", R"(context_id "brainWashRoom")"},
     }},
};

TEST(MarketHospitalRooms, EveryEntryHoldsItsRowsValuesInTheirKindsAndOrder)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace market_hospital_rooms_test
