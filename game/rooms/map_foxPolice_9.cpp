// The creation entries of map_foxPolice_9, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

// Builds a room of thirty-eight customised instances, numbered 0 to 37, dominated by ghosts in two
// fixed poses. Sixteen ghosts pair the panic face with the panic animation and a toggle duration
// of 8, and six pair the pain face with idle and 2. Day lamps add a wiggle range to the usual
// light keys, and this first one also names a trigger instance. The flesh walls hold target ids
// that appear again in the link declaration at the end, so both places have to be kept in step.
GAME_ROOM_OVERRIDE(map_foxPolice_9, 0, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5751}}, {"max_light_strangth"_v, 0.7},
                   {"light_wiggle_range"_v, 0.2}, {"light_scale"_v, 1.3},
                   {"triger_inst"_v, 107473});
// Has no triger_inst, and neither do the later lamps, so lamp 0 is the only one here tied to
// another instance. Lamp 37 repeats these light values exactly.
GAME_ROOM_OVERRIDE(map_foxPolice_9, 1, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3},
                   {"light_color"_v, RoomColour{0xFFCC5751}}, {"light_wiggle_range"_v, 0.05},
                   {"light_scale"_v, 3});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 2, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 3, obj_filed_bgm, {"bgm_asset_index"_v, 137},
                   {"bgm_monsterTheme"_v, 100});
// The panic pose consists of three values that go together: face, animation and 8. Changing only
// the face would give a mix that no other ghost in the room has.
GAME_ROOM_OVERRIDE(map_foxPolice_9, 4, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
// The second pose: the pain face on the idle animation, with a toggle duration of 2, a quarter of
// the 8 used for panic. The keys also come in another order, which matters when searching for
// text.
GAME_ROOM_OVERRIDE(map_foxPolice_9, 5, obj_npc_ghost_skel, {"anim_id"_v, "idle"},
                   {"spr_face"_v, "spr_face_pain"}, {"toggle_duration"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 6, obj_npc_ghost_skel, {"anim_id"_v, "idle"},
                   {"spr_face"_v, "spr_face_pain"}, {"toggle_duration"_v, 2});
// The self-talk texts do not follow the instance numbers: instance 7 uses text_8, while 12, 16 and
// 17 use text_5, text_6 and text_7.
GAME_ROOM_OVERRIDE(map_foxPolice_9, 7, obj_text_selfTalk_1, {"context_id"_v, "text_8"});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 8, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 9, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 10, obj_npc_ghost_skel, {"anim_id"_v, "idle"},
                   {"spr_face"_v, "spr_face_pain"}, {"toggle_duration"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 11, obj_npc_ghost_skel, {"anim_id"_v, "idle"},
                   {"spr_face"_v, "spr_face_pain"}, {"toggle_duration"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 12, obj_text_selfTalk_1, {"context_id"_v, "text_5"});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 13, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 14, obj_npc_ghost_skel, {"anim_id"_v, "idle"},
                   {"spr_face"_v, "spr_face_pain"}, {"toggle_duration"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 15, obj_npc_ghost_skel, {"anim_id"_v, "idle"},
                   {"spr_face"_v, "spr_face_pain"}, {"toggle_duration"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 16, obj_text_selfTalk_1, {"context_id"_v, "text_6"});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 17, obj_text_selfTalk_1, {"context_id"_v, "text_7"});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 18, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
// From the entry before this one up to number 29, twelve ghosts in a row have the panic values. No
// idle ghost comes after number 15.
GAME_ROOM_OVERRIDE(map_foxPolice_9, 19, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 20, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 21, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 22, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 23, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 24, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 25, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 26, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 27, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 28, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 29, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
// The largest scale in the room, 4, with strength 0.4 and wiggle 0.1. Lamp 0 has the highest
// strength and wiggle, 0.7 and 0.2, but a scale of only 1.3.
GAME_ROOM_OVERRIDE(map_foxPolice_9, 30, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.4},
                   {"light_color"_v, RoomColour{0xFFCC5751}}, {"light_wiggle_range"_v, 0.1},
                   {"light_scale"_v, 4});
// Each flesh wall has its own target. The three ids 107553, 107574 and 107575 are listed again in
// GAME_ROOM_LINKS_UNSPECIFIED below, so an id changed here has to be changed there too.
GAME_ROOM_OVERRIDE(map_foxPolice_9, 31, obj_fleshWall, {"target_id"_v, 107553});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 32, obj_fleshWall, {"target_id"_v, 107574});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 33, obj_fleshWall, {"target_id"_v, 107575});
// Takes a bare object identifier, so the compiler checks the name, which it cannot do for the
// quoted face and animation names of the ghosts.
GAME_ROOM_OVERRIDE(map_foxPolice_9, 34, obj_woodBox, {"item_obj_index"_v, obj_item_syringe_empty});
// Matches lamp 1 except for the strength, 0.2 instead of 0.3.
GAME_ROOM_OVERRIDE(map_foxPolice_9, 35, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.2},
                   {"light_color"_v, RoomColour{0xFFCC5751}}, {"light_wiggle_range"_v, 0.05},
                   {"light_scale"_v, 3});
// Matches lamp 1 except for the scale, 1 instead of 3. The last three lamps therefore look alike
// in code but differ in one value or another.
GAME_ROOM_OVERRIDE(map_foxPolice_9, 36, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3},
                   {"light_color"_v, RoomColour{0xFFCC5751}}, {"light_wiggle_range"_v, 0.05},
                   {"light_scale"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_9, 37, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3},
                   {"light_color"_v, RoomColour{0xFFCC5751}}, {"light_wiggle_range"_v, 0.05},
                   {"light_scale"_v, 3});

// Not told by the room's data: what the flesh walls are bound to.
GAME_ROOM_LINKS_UNSPECIFIED(map_foxPolice_9, 107553, 107574, 107575);

}  // namespace game
