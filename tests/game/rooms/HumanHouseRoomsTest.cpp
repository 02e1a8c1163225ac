// The creation entries of the human house lobbies and the two states of the player's room, row by
// row as the rooms' tables give them: each entry's placed instance holds every value in its kind
// when the room has started, and the entry makes its assignments in the order of the row.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace human_house_rooms_test
{

using roomtest::RoomRows;

const RoomRows kRooms[] = {
    {"map_humanHouse_loby_meat",
     {
         {"0", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1", R"(triger_inst 107704)"},
         {"2", R"(triger_inst 107704, light_color 0xFF0000E5)"},
         {"3",
          R"(max_light_strangth 0.5, toggle_duration 4, light_wiggle_range 0.09, image_blend 0xFF0000FF)"},
         {"4-5", R"(triger_inst 107704, light_color 0xFF0000E5)"},
         {"6",
          R"(image_blend 0xFF0000FF, light_wiggle_range 0.1, toggle_duration 4, max_light_strangth 0.6)"},
         {"7-8", R"(light_color 0xFF0000E5, triger_inst 107704)"},
         {"9", R"(text_key_id "give_flower_2")"},
     }},
    {"map_humanHouse_loby_skull",
     {
         {"0", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1-2", R"(triger_inst 112410, light_color 0xFF0000E5)"},
         {"3",
          R"(max_light_strangth 0.5, toggle_duration 4, light_wiggle_range 0.09, image_blend 0xFF0000FF)"},
         {"4-5", R"(triger_inst 112410, light_color 0xFF0000E5)"},
         {"6",
          R"(light_strangth 0.9, light_color 0xFF0000FF, light_wiggle_range 0.1, triger_inst 112408)"},
         {"7",
          R"(image_blend 0xFF0000FF, light_wiggle_range 0.1, toggle_duration 4, max_light_strangth 0.6)"},
         {"8-9", R"(light_color 0xFF0000E5, triger_inst 112410)"},
         {"10",
          R"(light_strangth 0.6, light_color 0xFF0000FF, light_wiggle_range 0.2, triger_inst 112408)"},
         {"11",
          R"(light_strangth 1, light_color 0xFF0000FF, light_wiggle_range 0.1, triger_inst 112409)"},
         {"12",
          R"(light_strangth 1, light_color 0xFF0000FF, light_wiggle_range 0.06, triger_inst 112409)"},
         {"13", R"(key_numb 2, target_room 21)"},
         {"14",
          R"(image_blend 0xFF0000FF, toggle_duration 16, light_wiggle_range 0.09, max_light_strangth 1, triger_inst 112408)"},
         {"15",
          R"(image_blend 0xFF0000FF, toggle_duration 16, light_wiggle_range 0.09, max_light_strangth 0.5, triger_inst 112408)"},
         {"16",
          R"(image_blend 0xFF0000FF, toggle_duration 16, light_wiggle_range 0.09, max_light_strangth 0.5, triger_inst 112409)"},
         {"17",
          R"(image_blend 0xFF0000FF, triger_inst 112409, max_light_strangth 0.6, toggle_duration 4, light_wiggle_range 0.1)"},
         {"18", R"(text_key_id "give_flower_1")"},
     }},
    {"map_humanHouse_myRoom_1",
     {
         {"0", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1", R"(light_strangth 0.7, light_color 0xFF65B2FF, light_wiggle_range 0.03)"},
         {"2", R"(light_strangth 0.6, light_wiggle_range 0.04, light_color 0xFF00C7FF)"},
         {"3", R"(light_strangth 1, light_wiggle_range 0.03, light_color 0xFF47ACFF)"},
         {"4",
          R"(image_blend 0xFF99A3FF, light_wiggle_range 0.05, toggle_duration 1, max_light_strangth 0.7)"},
         {"5",
          R"(light_wiggle_range 0.04, toggle_duration 1, max_light_strangth 0.5, image_blend 0xFF82E1FF)"},
         {"6", R"(light_strangth 0.6, light_wiggle_range 0.04, light_color 0xFF00C7FF)"},
         {"7",
          R"(max_light_strangth 0.8, toggle_duration 4, light_wiggle_range 0.05, image_blend 0xFFFFD454, triger_inst 109652)"},
         {"8",
          R"(light_wiggle_range 0.1, max_light_strangth 0.7, image_blend 0xFFB2B223, triger_inst 109652, toggle_duration 4)"},
         {"9",
          R"(light_wiggle_range 0.1, max_light_strangth 1, image_blend 0xFFB2B223, triger_inst 109653, toggle_duration 4)"},
         {"10",
          R"(max_light_strangth 1, toggle_duration 4, light_wiggle_range 0.05, image_blend 0xFFFFD454, triger_inst 109653)"},
         {"11", R"(triger_inst 109654, target_room 35)"},
         {"12", R"(activate_inst 109634)"},
         {"13", R"(text_key_id "move", keyboard_guide_id "move")"},
         {"14", R"(activate_inst 109635)"},
         {"15", R"(text_key_id "interact", keyboard_guide_id "interact")"},
         {"16", R"(activate_inst 109636)"},
         {"17", R"(activate_inst 109638)"},
         {"18", R"(activate_inst 109637)"},
         {"19-21", R"(text_key_id "interact", keyboard_guide_id "interact")"},
     }},
    {"map_humanHouse_myRoom_2",
     {
         {"0", R"(shadow_alpha 0.4, target_shadow_alpha 0.4)"},
         {"1", R"(bgm_asset_index 113)"},
         {"2", R"(light_strangth 0.1, light_wiggle_range 0.04, light_color 0xFF00C7FF)"},
         {"3", R"(image_blend 0xFF99A3FF, toggle_duration 1, max_light_strangth 0.4)"},
         {"4", R"(toggle_duration 1, max_light_strangth 0.4, image_blend 0xFF82A2FF)"},
         {"5", R"(light_strangth 0.3, light_wiggle_range 0.04, light_color 0xFF00C7FF)"},
         {"6", R"(triger_inst 108788, target_room 59)"},
         {"7", R"(spr_face "spr_face_sour")"},
         {"8", R"(spr_face "spr_face_cry_1")"},
         {"9", R"(time_add 2)"},
         {"10", R"(time_add 3)"},
         {"11", R"(time_add 4)"},
         {"12", R"(time_add 5)"},
         {"13", R"(time_add 7)"},
         {"14", R"(time_add 8)"},
         {"15", R"(time_add 9)"},
         {"16", R"(time_add 10)"},
         {"17", R"(time_add 11)"},
         {"18", R"(time_add 12)"},
         {"19", R"(target_shadow_alpha_add 1)"},
         {"20", R"(activate_inst 108830)"},
         {"21", R"(activate_inst 108831)"},
         {"22", R"(activate_inst 108832)"},
         {"23-25",
          R"(image_blend 0xFFFF693F, toggle_duration 2, max_light_strangth 0.9, light_wiggle_range 0.2)"},
         {"26", R"(time_add 14)"},
         {"27", R"(time_add 13)"},
         {"28", R"(time_add 16)"},
         {"29", R"(time_add 15)"},
         {"30", R"(context_id "text_parentsTalk")"},
         {"31",
          R"(image_blend 0xFFFF693F, toggle_duration 2, max_light_strangth 0.9, light_wiggle_range 0.2)"},
     }},
};

TEST(HumanHouseRooms, EveryEntryHoldsItsRowsValuesInTheirKindsAndOrder)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace human_house_rooms_test
