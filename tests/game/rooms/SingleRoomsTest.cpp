// The creation entries of the title, language select, ending and other single rooms, row by row as
// the rooms' tables give them: each entry's placed instance holds every value in its kind when the
// room has started, and the entry makes its assignments in the order of the row.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace single_rooms_test
{

using roomtest::RoomRows;

const RoomRows kRooms[] = {
    {"map_title",
     {
         {"0", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1",
          R"(image_blend 0xFFFF4C5E, toggle_duration 4, max_light_strangth 1, light_wiggle_range 0.2)"},
         {"2", R"(bgm_asset_index 113)"},
     }},
    {"map_demoLanguageSelect",
     {
         {"0", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1",
          R"(image_blend 0xFFFF4C5E, toggle_duration 4, max_light_strangth 1, light_wiggle_range 0.1)"},
         {"2", R"(language "en", target_room 83, key_numb 0)"},
         {"3", R"(key_numb 0, target_room 83)"},
         {"4",
          R"(image_blend 0xFFFF4C5E, toggle_duration 4, max_light_strangth 1, light_wiggle_range 0.1)"},
         {"5", R"(activate_inst 100898)"},
         {"6", R"(text_key_id "move")"},
     }},
    {"map_loader",
     {
         {"0", R"(target_room 49)"},
     }},
    {"map_to_alice",
     {
         {"0 (Create)", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1", R"(target_shadow_alpha 1, shadow_alpha 1)"},
         {"2", R"(triger_inst 101760, target_room 8)"},
         {"3", R"(time_add -6)"},
         {"4", R"(time_add -9)"},
         {"5", R"(time_add -2)"},
         {"6", R"(time_add -16)"},
         {"7", R"(time_add -4)"},
         {"8", R"(time_add -6)"},
         {"9", R"(time_add -16)"},
         {"10", R"(time_add -2)"},
         {"11", R"(time_add -16)"},
         {"12",
          R"(toggle_duration 2, light_wiggle_range 0.1, max_light_strangth 0.2, image_blend 0xFFFF0560)"},
         {"13",
          R"(toggle_duration 4, light_wiggle_range 0.05, max_light_strangth 0.1, image_blend 0xFFFF0560)"},
         {"14",
          R"(toggle_duration 2, light_wiggle_range 0.9, max_light_strangth 0.9, image_blend 0xFFFF0560, triger_inst 101781)"},
         {"15", R"(spr_face "spr_face_inPain", ghost_alpha 1, triger_inst 101785)"},
         {"16", R"(spr_face "spr_face_panic", anim_id "run", triger_inst 101781)"},
         {"17", R"(spr_face "spr_face_panic", anim_id "run", triger_inst 101782)"},
         {"18", R"(spr_face "spr_face_panic", anim_id "run", triger_inst 101783)"},
         {"19", R"(spr_face "spr_face_panic", anim_id "run", triger_inst 101784)"},
         {"20",
          R"(toggle_duration 2, light_wiggle_range 0.9, max_light_strangth 0.9, image_blend 0xFFFF0560, triger_inst 101782)"},
         {"21",
          R"(toggle_duration 2, light_wiggle_range 0.9, max_light_strangth 0.9, image_blend 0xFFFF0560, triger_inst 101783)"},
         {"22",
          R"(toggle_duration 2, light_wiggle_range 0.5, max_light_strangth 0.9, image_blend 0xFFFF0560, triger_inst 101784)"},
         {"23",
          R"(toggle_duration 2, light_wiggle_range 0.9, max_light_strangth 0.9, image_blend 0xFFFF0560, triger_inst 101785)"},
         {"24", R"(context_id "text_2")"},
         {"25", R"(context_id "text_3")"},
     }},
    {"map_needSoul",
     {
         {"0 (Create)", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1", R"(target_shadow_alpha 1, shadow_alpha 1)"},
         {"2", R"(light_wiggle_range 0.2, max_light_strangth 1, light_scale 2)"},
         {"3", R"(light_scale 3)"},
         {"4", R"(item_display_spr 611)"},
         {"5", R"(item_display_spr 605)"},
         {"6", R"(context_id "text_2")"},
         {"7", R"(context_id "text_3")"},
         {"8", R"(key_numb 0, target_room 38)"},
         {"9-10", R"(light_scale 3, triger_inst 105055, max_light_strangth 0.5)"},
     }},
    {"map_gameOver",
     {
         {"0 (Create)", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1", R"(target_shadow_alpha 1, shadow_alpha 1)"},
         {"2", R"(activate_inst 106981, interaction_obj obj_player_dead (647))"},
         {"3", R"(text_key_id "game_over", gui_y_secgment_numb 3)"},
         {"4", R"(key_numb 0, target_room global saved_room)"},
         {"5",
          R"(light_wiggle_range 0.1, toggle_duration 4, max_light_strangth 1, triger_inst 106998, image_blend 0xFFFF3262)"},
         {"6", R"(interaction_obj obj_player (497))"},
     }},
    {"map_endingPart_1",
     {
         {"0", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1",
          R"(image_blend 0xFFFF4C5E, toggle_duration 4, max_light_strangth 1, light_wiggle_range 0.05)"},
         {"2", R"(bgm_asset_index 113)"},
         {"3", R"(sfx_name 107)"},
     }},
    {"map_endingCredits",
     {
         {"0", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1",
          R"(image_blend 0xFFFF4C5E, toggle_duration 4, max_light_strangth 1, light_wiggle_range 0.05)"},
         {"2", R"(bgm_asset_index 113)"},
     }},
};

TEST(SingleRooms, EveryEntryHoldsItsRowsValuesInTheirKindsAndOrder)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace single_rooms_test
