// The creation entries of the friends' rooms, row by row as the rooms' tables give them: each
// entry's placed instance holds every value in its kind when the room has started, and the
// entry makes its assignments in the order of the row.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace friends_rooms_test
{

using roomtest::RoomRows;

const RoomRows kRooms[] = {
    {"map_meetFriend_1_eatFriend",
     {
         {"0-1", R"(key_numb 5)"},
         {"2", R"(key_numb 2)"},
         {"3", R"(key_numb 3)"},
         {"4", R"(light_scale 2, max_light_strangth 0.6)"},
         {"5", R"(light_wiggle_range 0.2, max_light_strangth 0.1)"},
         {"6", R"(max_light_strangth 0.4, light_scale 3)"},
         {"7", R"(spr_face "spr_face_sour")"},
         {"8", R"(spr_face "spr_face_cry_1")"},
         {"9", R"(target_room 77)"},
     }},
    {"map_deathOfFriends_1",
     {
         {"0", R"(shadow_alpha 0.7, target_shadow_alpha 0)"},
         {"1-3", R"(spr_face "spr_face_worry")"},
         {"4", R"(spr_face "spr_face_happy")"},
         {"5", R"(key_numb 1, target_room 102)"},
         {"6", R"(spr_face "spr_face_worry")"},
         {"7", R"(spr_face "spr_face_happy")"},
         {"8", R"(anim_id "run")"},
         {"9", R"(spr_face "spr_face_cry_1")"},
         {"10", R"(context_id "text_2")"},
         {"11", R"(context_id "text_3")"},
         {"12", R"(context_id "text_4")"},
         {"13", R"(context_id "text_5")"},
     }},
    {"map_deathOfFriends_3",
     {
         {"0", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1", R"(bgm_asset_index 27)"},
         {"2", R"(key_numb 0, target_room 87)"},
         {"3", R"(anim_id "faint")"},
         {"4",
          R"(image_blend 0xFFCC4528, light_wiggle_range 0.04, toggle_duration 2, max_light_strangth 0.8)"},
         {"5", R"(max_light_strangth 0.3, light_scale 2, light_wiggle_range 0)"},
         {"6", R"(spr_face "spr_face_worry")"},
         {"7", R"(context_id "IWillTakeYou")"},
         {"8-10", R"(max_light_strangth 0.3)"},
         {"11", R"(max_light_strangth 0.5)"},
         {"12", R"(max_light_strangth 0.4)"},
     }},
    {"map_forget_1",
     {
         {"0", R"(shadow_alpha 0.2, target_shadow_alpha 0.2)"},
         {"1", R"(bgm_asset_index 113)"},
         {"2-3", R"(anim_id "run")"},
         {"4-5", R"(anim_id "jump")"},
         {"6", R"(spr_face "spr_face_stupid")"},
         {"7-8", R"(light_scale 2, max_light_strangth 0.4)"},
         {"9", R"(spr_face "spr_face_panic", toggle_duration 1)"},
         {"10-12", R"(anim_id "possessed", ghost_color 0xFF7F7FFF, toggle_duration 1)"},
         {"13-14", R"(light_strangth 0.3, light_wiggle_range 0.04, light_color 0xFF00C7FF)"},
         {"15", R"(light_strangth 0.3, light_wiggle_range 0.04, light_color 0xFF0D00FF)"},
         {"16", R"(item_change_limit 9, lock true, input_item obj_item_butterfly (702))"},
         {"17", R"(item_change_limit 8, lock true, input_item obj_item_butterfly (702))"},
         {"18", R"(triger_inst 103088, target_room 97)"},
     }},
    {"map_forgetAndBeHappy",
     {
         {"0", R"(shadow_alpha 0.2, target_shadow_alpha 0.2)"},
         {"1", R"(bgm_asset_index 113)"},
         {"2", R"(key_numb 0, target_room 75)"},
         {"3", R"(activate_inst_0 103321)"},
         {"4", R"(activate_inst_0 103320)"},
         {"5", R"(activate_inst_0 103322)"},
         {"6-7", R"(anim_id "run")"},
         {"8-9", R"(anim_id "jump")"},
         {"10", R"(spr_face "spr_face_stupid")"},
         {"11",
          R"(input_inst_0 103320, input_inst_1 103321, input_inst_2 103322, activate_inst 103319)"},
         {"12", R"(context_id "text_mushiroom")"},
         {"13", R"(context_id "text_3")"},
         {"14", R"(context_id "text_2")"},
         {"15-16", R"(light_scale 2, max_light_strangth 0.4)"},
     }},
    {"map_forget_3",
     {
         {"0", R"(shadow_alpha 0.7, target_shadow_alpha 0)"},
         {"1", R"(bgm_asset_index 113)"},
         {"2", R"(triger_inst 103782, target_room 24)"},
         {"3-4", R"(anim_id "run", toggle_duration 1)"},
         {"5", R"(spr_face "spr_face_happy", target_obj 103790)"},
         {"6", R"(spr_face "spr_face_happy", target_obj 103791)"},
         {"7", R"(anim_id "run", toggle_duration 1)"},
         {"8", R"(spr_face "spr_face_happy", target_obj 103795)"},
     }},
};

TEST(FriendsRooms, EveryEntryHoldsItsRowsValuesInTheirKindsAndOrder)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace friends_rooms_test
