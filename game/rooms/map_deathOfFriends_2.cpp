// The creation entries of map_deathOfFriends_2, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets up a room built around shared trigger instances: ghosts and lights that name the same
// triger_inst number form one group. The groups are 111490, 111487, 111488 and 111489, and each
// holds at least one ghost and a pair of coloured lights. Ghosts that only get a colour name no
// trigger here. The shadow value starts at 0.3 with a target of 0.8. A trigger number that changes
// has to change in every entry of its group, or the group splits.
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 0, obj_light_manager, {"shadow_alpha"_v, 0.3},
                   {"target_shadow_alpha"_v, 0.8});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 1, obj_filed_bgm, {"bgm_asset_index"_v, 27});
// Belongs to group 111490 with lights 3, 4, 20 and 21; unlike the other triggered ghosts it is
// given no toggle duration.
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 2, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_worry"},
                   {"triger_inst"_v, 111490});
// This light and the next set the trigger alone, so colour, strength and wiggle are not customised
// here, while lights 20 to 27 set them all.
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 3, obj_light_preset, {"triger_inst"_v, 111490});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 4, obj_light_preset, {"triger_inst"_v, 111490});
// Key number 1, as for the door of map_deathOfFriends_1.
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 5, obj_nightDoor, {"key_numb"_v, 1},
                   {"target_room"_v, 12});
// Entries 6 and 7 carry the same four values in a different order: two running, panicking ghosts
// of group 111487.
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 6, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "run"}, {"triger_inst"_v, 111487}, {"toggle_duration"_v, 2});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 7, obj_npc_ghost_skel, {"anim_id"_v, "run"},
                   {"spr_face"_v, "spr_face_panic"}, {"toggle_duration"_v, 2},
                   {"triger_inst"_v, 111487});
// Third ghost of group 111487, with the same toggle duration of 2 as the two runners but its own
// animation and face.
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 8, obj_npc_ghost_skel, {"anim_id"_v, "inPain"},
                   {"spr_face"_v, "spr_face_pain"}, {"triger_inst"_v, 111487},
                   {"toggle_duration"_v, 2});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 9, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
// Same animation, face and duration as entry 8, but tied to 111488, so it goes with lights 24 and
// 25 instead.
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 10, obj_npc_ghost_skel, {"anim_id"_v, "inPain"},
                   {"spr_face"_v, "spr_face_pain"}, {"triger_inst"_v, 111488},
                   {"toggle_duration"_v, 2});
// The toggle duration is 8, four times the 2 of the other ghosts that set one; lights 26 and 27
// share its trigger.
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 11, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"triger_inst"_v, 111489}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 12, obj_text_selfTalk_1, {"context_id"_v, "text_3"});
// Entries 13 to 18 set a colour and nothing else: three ghosts with 0xFF4C3426, then three with
// 0xFF332319. Each of the three lower bytes of the second is about two thirds of the first, for
// example 0x33 against 0x4C, or 51 against 76.
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 13, obj_npc_ghost_skel,
                   {"ghost_color"_v, RoomColour{0xFF4C3426}});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 14, obj_npc_ghost_skel,
                   {"ghost_color"_v, RoomColour{0xFF4C3426}});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 15, obj_npc_ghost_skel,
                   {"ghost_color"_v, RoomColour{0xFF4C3426}});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 16, obj_npc_ghost_skel,
                   {"ghost_color"_v, RoomColour{0xFF332319}});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 17, obj_npc_ghost_skel,
                   {"ghost_color"_v, RoomColour{0xFF332319}});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 18, obj_npc_ghost_skel,
                   {"ghost_color"_v, RoomColour{0xFF332319}});
// Has the colour of ghosts 16 to 18, but also an animation and the trigger 111487, which makes it
// the fourth ghost of that group.
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 19, obj_npc_ghost_skel, {"anim_id"_v, "attack"},
                   {"ghost_color"_v, RoomColour{0xFF332319}}, {"toggle_duration"_v, 2},
                   {"triger_inst"_v, 111487});
// Entries 20 to 27 are four pairs of lights, one pair for each trigger. In a pair, the first light
// has colour 0xFFFF324A and toggle duration 4, the second 0xFFFF5532, duration 2 and a wiggle
// range of 0.05. Both have the same maximum strength, so a change to one light of a pair usually
// concerns the other. This first pair is the strongest, at 0.9 against 0.6 for the rest.
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 20, obj_light_preset, {"triger_inst"_v, 111490},
                   {"image_blend"_v, RoomColour{0xFFFF324A}}, {"toggle_duration"_v, 4},
                   {"max_light_strangth"_v, 0.9}, {"light_wiggle_range"_v, 0.1},
                   {"glow_strangth"_v, 0.8});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 21, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF5532}}, {"light_wiggle_range"_v, 0.05},
                   {"toggle_duration"_v, 2}, {"max_light_strangth"_v, 0.9},
                   {"triger_inst"_v, 111490}, {"glow_strangth"_v, 1});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 22, obj_light_preset, {"triger_inst"_v, 111487},
                   {"image_blend"_v, RoomColour{0xFFFF324A}}, {"toggle_duration"_v, 4},
                   {"max_light_strangth"_v, 0.6}, {"light_wiggle_range"_v, 0.2},
                   {"glow_strangth"_v, 1.5});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 23, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF5532}}, {"light_wiggle_range"_v, 0.05},
                   {"toggle_duration"_v, 2}, {"max_light_strangth"_v, 0.6},
                   {"triger_inst"_v, 111487}, {"glow_strangth"_v, 1.5});
// Pair of group 111488, beside ghost 10; here the glow differs inside the pair, 1.5 for this light
// and 1.2 for the next.
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 24, obj_light_preset, {"triger_inst"_v, 111488},
                   {"image_blend"_v, RoomColour{0xFFFF324A}}, {"toggle_duration"_v, 4},
                   {"max_light_strangth"_v, 0.6}, {"light_wiggle_range"_v, 0.2},
                   {"glow_strangth"_v, 1.5});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 25, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF5532}}, {"light_wiggle_range"_v, 0.05},
                   {"toggle_duration"_v, 2}, {"max_light_strangth"_v, 0.6},
                   {"triger_inst"_v, 111488}, {"glow_strangth"_v, 1.2});
// Pair of group 111489, beside ghost 11; both glow at 1.2.
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 26, obj_light_preset, {"triger_inst"_v, 111489},
                   {"image_blend"_v, RoomColour{0xFFFF324A}}, {"toggle_duration"_v, 4},
                   {"max_light_strangth"_v, 0.6}, {"light_wiggle_range"_v, 0.2},
                   {"glow_strangth"_v, 1.2});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 27, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF5532}}, {"light_wiggle_range"_v, 0.05},
                   {"toggle_duration"_v, 2}, {"max_light_strangth"_v, 0.6},
                   {"triger_inst"_v, 111489}, {"glow_strangth"_v, 1.2});
// Names a trigger that no other entry of this room uses. Its value goes under
// target_shadow_alpha_add, a different key from the target_shadow_alpha of entry 0, so this entry
// does not itself replace the 0.8 set there.
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 28, obj_shadow_triger, {"triger_inst"_v, 111497},
                   {"target_shadow_alpha_add"_v, 1});
// The last five ghosts again get a colour only: this one 0xFF332319, entries 30 to 33 the other
// value, 0xFF4C3426.
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 29, obj_npc_ghost_skel,
                   {"ghost_color"_v, RoomColour{0xFF332319}});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 30, obj_npc_ghost_skel,
                   {"ghost_color"_v, RoomColour{0xFF4C3426}});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 31, obj_npc_ghost_skel,
                   {"ghost_color"_v, RoomColour{0xFF4C3426}});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 32, obj_npc_ghost_skel,
                   {"ghost_color"_v, RoomColour{0xFF4C3426}});
GAME_ROOM_OVERRIDE(map_deathOfFriends_2, 33, obj_npc_ghost_skel,
                   {"ghost_color"_v, RoomColour{0xFF4C3426}});

}  // namespace game
