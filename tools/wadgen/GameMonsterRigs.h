// GameMonsterRigs: the sprites of the night creatures in the game's data file that are more than
// a placeholder box: the skeleton rigs of the fox monsters, the lamp guard and the rabbit
// monsters, with the animations their state machines play and the event keys that time their
// attacks, footsteps and cries; and the boxes with an origin that give their bodies, hit boxes,
// searchlight area and hand a collision mask. GameFile asks for each sprite of the table by name.
//
// Every rig has a root bone carrying a 100 x 200 body and the bones "body" (150 px up), "eye"
// (300 px up) and "stick_glow" (60 px forward, 250 px up). Its event keys, by animation (times in
// seconds; each animation loops and lasts the time of its last key):
//   fox biter   "run", "run_chase": "event_footSteps" "run"; "run_chase" also "event_scream";
//               "attack" (0.5 s): "event_attack" "ready" 0.05, "hit_start" 0.15, "hit" 0.2,
//               "end" 0.4
//   fox police  "run": "event_footSteps" "run"; "attack" as the biter's
//   fox witch   "attack" (0.5 s): "event_attack" "ready" 0.05, "spin" 0.2, "hit" 0.3, "end" 0.4
//   screamer    "idle": "event_search"; "attack" (0.6 s): "event_attack" "attack_ready" 0.05,
//               "attack_start" 0.1, "attack_fly" 0.2, "attack_sit" 0.4, "attack_end" 0.5
//   lamp guard  "run": "event_footSteps" "walk", "event_sound" "rust"; "search":
//               "event_sound" "scream"
//   rabbit      "run": "event_footSteps" "run" (integer 5); "attack" (1 s, 60 frames a second):
//   monster     "event_mouth" "open" 0.3, "close" 0.5
//   walker      "run": "event_footSteps" "jump" (integer 5); "attack" (0.5 s): "event_mouth"
//               "open" 0.1, "close" 0.2, "end" 0.4
// The rigs play 30 frames a second, the rabbit monster's 60 (so that its attack shows frame
// position 35 on a step of its own).
#pragma once

#include "wadgen/ChunkSprt.h"

#include <optional>
#include <string_view>

namespace wadgen
{

// The names of those sprites in the table of the game.
inline constexpr const char* kGameFoxBiterRig = "spr_npc_foxBiter_skeleton";
inline constexpr const char* kGameFoxPoliceRig = "spr_npc_foxPolice_skeleton";
inline constexpr const char* kGameFoxWitchRig = "spr_npc_foxWitch_skeleton";
inline constexpr const char* kGameFoxScreamerRig = "spr_npc_foxScreamer_skeleton";
inline constexpr const char* kGameLampGuardRig = "spr_foxPolice_lamp_night_skeleton";
inline constexpr const char* kGameRabbitMonsterRig = "spr_npc_rabbit_monster_skeleton";
inline constexpr const char* kGameRabbitWalkerRig = "spr_npc_rabbitWalker_skeleton";
// Masks: a 100 x 200 body standing on its origin; a 16 x 16 hit box, hand and alert marker
// centred on it; a 64 x 32 searchlight floor spot centred on it.
inline constexpr const char* kGameMonsterBodyMask = "spr_npc_monster_mask_100x200";
inline constexpr const char* kGameMonsterHitBox = "spr_npc_monster_hitBox";
inline constexpr const char* kGameLampSearchArea = "spr_foxPolice_lamp_searchArea_64x32";

// The sprites whose asset name ends in "_rig" are the living lamps' night forms: a 16 x 16 region
// on the bone "eye", 300 above the origin, which the looping animation "idle" (2 s) moves 40
// across and 20 down and back.
// The sprite named name when it is one of the above, else nothing (a placeholder box).
std::optional<SpriteData> gameMonsterSprite(std::string_view name);

}  // namespace wadgen
