// The creation entries of the story and event rooms, row by row as the
// rooms' tables give them: each entry's placed instance holds every value in its kind when the
// room has started, and the entry makes its assignments in the order of the row.
#include "game/rooms/RoomRows.h"

#include <gtest/gtest.h>

namespace story_rooms_test
{

using roomtest::RoomRows;

const RoomRows kRooms[] = {
    {"map_callOfFriends",
     {
         {"0", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1", R"(target_room 79)"},
         {"2-3",
          R"(image_blend 0xFFFF7400, light_wiggle_range 0.2, toggle_duration 1, max_light_strangth 1)"},
         {"4-5", R"(spr_face "spr_face_worry")"},
         {"6",
          R"(image_blend 0xFFFF7400, light_wiggle_range 0.1, toggle_duration 1, max_light_strangth 0.2)"},
         {"7",
          R"(light_wiggle_range 0.1, toggle_duration 1, max_light_strangth 0.8, image_blend 0xFFFF7400)"},
         {"8",
          R"(image_blend 0xFFFF7400, light_wiggle_range 0.1, toggle_duration 1, max_light_strangth 0.8)"},
         {"9", R"(spr_face "spr_face_worry")"},
         {"10", R"(context_id "text_2")"},
     }},
    {"map_endingCredits_LisaRoom",
     {
         {"0", R"(shadow_alpha 0.5, target_shadow_alpha 0.5)"},
         {"1",
          R"(image_blend 0xFFFF4C5E, toggle_duration 4, max_light_strangth 1, light_wiggle_range 0.05)"},
         {"2", R"(sfx_name 106)"},
         {"3", R"(triger_y 300)"},
         {"4", R"(triger_y 600)"},
         {"5", R"(bgm_asset_index 121)"},
     }},
    {"map_stage2_end",
     {
         {"0", R"(text_key_id "You Survived")"},
         {"1", R"(target_shadow_alpha 1, shadow_alpha 1)"},
         {"2", R"(activate_inst 110115, interaction_obj obj_player (497))"},
     }},
    {"map_re_7_makeAlice",
     {
         {"0 (Create)", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1", R"(target_shadow_alpha 1, shadow_alpha 1)"},
         {"2", R"(light_scale 2)"},
         {"3", R"(key_numb 1, target_room 27)"},
         {"4-5", R"(light_scale 3, triger_inst 110357, max_light_strangth 0.5)"},
         {"6", R"(light_scale 1.6)"},
         {"7", R"(light_scale 1.2)"},
         {"8", R"(anim_id "binding", chained true)"},
     }},
    {"map_makeFlesh",
     {
         {"0 (Create)", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1", R"(target_shadow_alpha 1, shadow_alpha 1)"},
         {"2", R"(light_scale 2)"},
         {"3", R"(key_numb 1, target_room 92)"},
         {"4-5", R"(light_scale 3, triger_inst 105055, max_light_strangth 0.5)"},
         {"6", R"(light_scale 1.6)"},
         {"7", R"(light_scale 1.2)"},
     }},
    {"map_demoTitle",
     {
         {"0", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1",
          R"(image_blend 0xFFFF4C5E, toggle_duration 4, max_light_strangth 1, light_wiggle_range 0.3)"},
     }},
    {"map_forget_2",
     {
         {"0", R"(shadow_alpha 1, target_shadow_alpha 1)"},
         {"1", R"(bgm_asset_index 113)"},
         {"2-4", R"(activate true)"},
         {"5", R"(lock true, input_item obj_item_butterfly (702), item_change_limit 5)"},
         {"6", R"(max_light_strangth 0.9, light_scale 0.6)"},
         {"7", R"(max_light_strangth 0.3, light_scale 3)"},
         {"8", R"(anim_id "run", ghost_color 0xFF7F7FFF, toggle_duration 1)"},
         {"9",
          R"(anim_id "run_binding", chained true, target_obj 110857, spr_face "spr_face_panic")"},
         {"10", R"(triger_inst 110883, target_room 33)"},
     }},
    {"map_deathOfFriends_2",
     {
         {"0", R"(shadow_alpha 0.3, target_shadow_alpha 0.8)"},
         {"1", R"(bgm_asset_index 27)"},
         {"2", R"(spr_face "spr_face_worry", triger_inst 111490)"},
         {"3-4", R"(triger_inst 111490)"},
         {"5", R"(key_numb 1, target_room 12)"},
         {"6",
          R"(spr_face "spr_face_panic", anim_id "run", triger_inst 111487, toggle_duration 2)"},
         {"7",
          R"(anim_id "run", spr_face "spr_face_panic", toggle_duration 2, triger_inst 111487)"},
         {"8",
          R"(anim_id "inPain", spr_face "spr_face_pain", triger_inst 111487, toggle_duration 2)"},
         {"9", R"(context_id "text_2")"},
         {"10",
          R"(anim_id "inPain", spr_face "spr_face_pain", triger_inst 111488, toggle_duration 2)"},
         {"11",
          R"(spr_face "spr_face_panic", anim_id "panic", triger_inst 111489, toggle_duration 8)"},
         {"12", R"(context_id "text_3")"},
         {"13-15", R"(ghost_color 0xFF4C3426)"},
         {"16-18", R"(ghost_color 0xFF332319)"},
         {"19",
          R"(anim_id "attack", ghost_color 0xFF332319, toggle_duration 2, triger_inst 111487)"},
         {"20",
          R"(triger_inst 111490, image_blend 0xFFFF324A, toggle_duration 4, max_light_strangth 0.9, light_wiggle_range 0.1, glow_strangth 0.8)"},
         {"21",
          R"(image_blend 0xFFFF5532, light_wiggle_range 0.05, toggle_duration 2, max_light_strangth 0.9, triger_inst 111490, glow_strangth 1)"},
         {"22",
          R"(triger_inst 111487, image_blend 0xFFFF324A, toggle_duration 4, max_light_strangth 0.6, light_wiggle_range 0.2, glow_strangth 1.5)"},
         {"23",
          R"(image_blend 0xFFFF5532, light_wiggle_range 0.05, toggle_duration 2, max_light_strangth 0.6, triger_inst 111487, glow_strangth 1.5)"},
         {"24",
          R"(triger_inst 111488, image_blend 0xFFFF324A, toggle_duration 4, max_light_strangth 0.6, light_wiggle_range 0.2, glow_strangth 1.5)"},
         {"25",
          R"(image_blend 0xFFFF5532, light_wiggle_range 0.05, toggle_duration 2, max_light_strangth 0.6, triger_inst 111488, glow_strangth 1.2)"},
         {"26",
          R"(triger_inst 111489, image_blend 0xFFFF324A, toggle_duration 4, max_light_strangth 0.6, light_wiggle_range 0.2, glow_strangth 1.2)"},
         {"27",
          R"(image_blend 0xFFFF5532, light_wiggle_range 0.05, toggle_duration 2, max_light_strangth 0.6, triger_inst 111489, glow_strangth 1.2)"},
         {"28", R"(triger_inst 111497, target_shadow_alpha_add 1)"},
         {"29", R"(ghost_color 0xFF332319)"},
         {"30-33", R"(ghost_color 0xFF4C3426)"},
     }},
};

TEST(StoryRooms, EveryEntryHoldsItsRowsValuesInTheirKindsAndOrder)
{
    roomtest::CheckRooms(kRooms);
}

}  // namespace story_rooms_test
