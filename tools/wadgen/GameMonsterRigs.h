// GameMonsterRigs: the sprites of the night creatures in the game's data file that are more than
// a placeholder box: the skeleton rigs of the fox monsters, the lamp guard and the rabbit
// monsters, with the animations their state machines play and the event keys that time their
// attacks, footsteps and cries; and the boxes with an origin that give their bodies, hit boxes,
// searchlight area and hand a collision mask. GameFile asks for each sprite of the table by name.
//
// Every rig has a root bone carrying a 100 x 200 body and the bones "body" (150 px up), "eye"
// (300 px up) and "stick_glow" (60 px forward, 250 px up), and besides its default skin the
// rabbit family's three looks "skin_default_1" to "skin_default_3". Its event keys, by animation
// (times in seconds; each animation loops and lasts the time of its last key):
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
//   archer      "run": "event_footSteps" "run" (integer 5)
//   baby monster "attack" (1 s): "event_attack" "attack" 0.5
//   teeth       "run": "event_footSteps" "run"
//   cat biter   "run", "run_chase": "event_footSteps"; "attack" (0.5 s): "event_attack" "hit" 0.2,
//               "end" 0.4
//   franken     "run": "event_footsteps"; "jump_thorn" (1 s): "event_attack_jump"
//               "attack_ready" 0.05, "attack_start" 0.2, "attack_fly" 0.4, "attack_sit" 0.7,
//               "attack_end" 0.9
//   thorn snail "attack" (1 s), flesh monsters "jump" (1 s): "event_jump" "jump_start" 0.2,
//               "jump_sit" 0.6
//   corn teeth  "attack" (1 s): "event_attack" "attack_ready" 0.2, "attack" 0.5, "end" 0.8
//   fish monster "run", "run_chasing": "event_footSteps" "" (integer 5); "run_chasing" also
//               "event_scream"; "attack" (0.5 s): "event_mouth" "open" 0.1, "close" at its
//               bite's step, "end" 0.4
//   undertaker  "run": "event_footSteps" "run" (integer 5); "attack" (0.5 s): "event_attack"
//               "fire_ready" 0.1, "fire" 0.2, "end" 0.4
//   water mouth "chase": "event_chase"; "attack" (0.5 s): "event_mouth" "open" 0.1, "close"
//               0.2, "end" 0.4
//   villager    "run", "run_chase", "dance": "event_footSteps"; also "idle", "idle_sit", "hide"
//   cat guard   "run", "run_angry": "event_footSteps"; "attack" (0.5 s): "event_attack"
//               "ready" 0.05, "jump" 0.1, "hit_start" 0.15, "hit" at its slash's step, "end" 0.4
// and animations without keys: the sick franken's "sick", the spawner's "idle" and "explode"
// (0.5 s), the corn teeth's "shrink", the saw human's "idle" and "run", the saw trap's "run". The
// first animation of a rig is the one it plays until told otherwise. A bone "target" (150 px up)
// is the archer's aim.
// The rigs play 30 frames a second, the rabbit monster's 60 (so that its attack shows frame
// position 35 on a step of its own). A key "at a blow's step" lies where the attack animation is
// drawn in the step of the attack that the creature's blow (game/core/Creatures.h) names, its `at`
// (12 steps, 0.2 s, for the fish monster's bite and the cat guard's slash).
// The fish in flesh's rig has the one animation "idle", without keys.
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
inline constexpr const char* kGameRabbitArcherRig = "spr_npc_rabbitArcher_skeleton";
inline constexpr const char* kGameBabyMonsterRig = "spr_npc_rabbit_babyMonster_skeleton";
inline constexpr const char* kGameTeethMonsterRig = "spr_npc_monster_teeth_skeleton";
inline constexpr const char* kGameCatBiterRig = "spr_npc_catBiter_skeleton";
inline constexpr const char* kGameFrankenRig = "spr_npc_franken_skeleton";
inline constexpr const char* kGameSickFrankenRig = "spr_npc_franken_sick_skeleton";
inline constexpr const char* kGameThornSnailRig = "spr_npc_thornSnail_skeleton";
inline constexpr const char* kGameFleshMonsterRig = "spr_npc_fleshMonster_skeleton";
inline constexpr const char* kGameFleshSpawnerRig = "spr_npc_fleshMonster_spowner_skeleton";
inline constexpr const char* kGameCornTeethRig = "spr_npc_corn_teeth_skeleton";
inline constexpr const char* kGameSawHumanRig = "spr_npc_sawHuman_skeleton";
inline constexpr const char* kGameSawTrapRig = "spr_npc_sawTrap_skeleton";
inline constexpr const char* kGameFishMonsterRig = "spr_npc_fishMonster_skeleton";
inline constexpr const char* kGameShipUndertakerRig = "spr_npc_shipUndertaker_skeleton";
inline constexpr const char* kGameFishInFleshRig = "spr_npc_fish_inFlesh_skeleton";
inline constexpr const char* kGameWaterMouthRig = "spr_npc_waterMouth_skeleton";
// The animal villagers' rigs: the villager family's and the cat guard's.
inline constexpr const char* kGameVillagerRig = "spr_npc_rabbit_skeleton";
inline constexpr const char* kGameCatGuardRig = "spr_npc_catGuard_skeleton";
// Masks: a 100 x 200 body standing on its origin; a 16 x 16 hit box, hand and alert marker
// centred on it; a 64 x 32 searchlight floor spot centred on it.
inline constexpr const char* kGameMonsterBodyMask = "spr_npc_monster_mask_100x200";
inline constexpr const char* kGameMonsterHitBox = "spr_npc_monster_hitBox";
inline constexpr const char* kGameLampSearchArea = "spr_foxPolice_lamp_searchArea_64x32";
// The grass crab's hiding cover (sprite asset 740), a 16 x 16 box centred on the crab's feet.
inline constexpr const char* kGameCrabCover = "740";
// The hit boxes whose creators place them where a 16 x 16 box cannot meet the player's hit band
// (60 wide, from 80 to 10 pixels above its feet) have masks of their own, each sized in
// GameMonsterRigs.cpp to reach what its creature hits at the positions and scales it gives:
// the fox biter's bite, the fox police's slash, the rabbit monster's and walker's bite, the cat
// biter's turning sweep, the fish monster's bite, the fox witch's burst, the thorn snail's and
// flesh monsters' landing, the franken's landing, the saw (of the saw human, the saw trap and the
// thrown weapons), the cat guard's slash, the flying tooth's hit box and the teeth blast (of the
// teeth monster and the ship undertaker's head bomb).
inline constexpr const char* kGameRabbitBiteMask = "spr_npc_rabbit_monster_attack_mask";
inline constexpr const char* kGameFoxBiteMask = "spr_npc_foxBiter_attack_mask";
inline constexpr const char* kGameFoxSlashMask = "spr_npc_foxPolice_attack_mask";
inline constexpr const char* kGameCatBiterSweepMask = "spr_npc_catBiter_attack_mask";
inline constexpr const char* kGameFishBiteMask = "spr_npc_fishMonster_attack_mask";
inline constexpr const char* kGameWitchBurstMask = "spr_npc_foxWitch_attack_mask";
inline constexpr const char* kGameLandingMask = "spr_npc_jumper_attack_mask";
inline constexpr const char* kGameFrankenLandingMask = "spr_npc_franken_attack_mask";
inline constexpr const char* kGameSawMask = "spr_npc_saw_hitBox";
// The saw's box is a square this many pixels a side about its middle, as the game's saws scale it.
inline constexpr int kGameSawSide = 64;
inline constexpr const char* kGameCatGuardSlashMask = "spr_npc_catGuard_attack_mask";
inline constexpr const char* kGameToothHitBoxMask = "spr_teeth_projectile_hitBox";
inline constexpr const char* kGameTeethBlastMask = "spr_npc_teethMonster_hitBox";
// Two walls with a look of their own stand on their origin, sized in GameMonsterRigs.cpp by what
// is made on them: the stove (out and burning) and the house shrine.
inline constexpr const char* kGameStoveOut = "spr_prop_stove_out";
inline constexpr const char* kGameStoveBurning = "spr_prop_stove_burning";
inline constexpr const char* kGameHouseShrine = "spr_prop_humanHouse_shrine";
// The leaves of the sliding house doors (the rabbit and human houses' and the fish house's day
// and night pictures), walls that the door slides apart: each reaches from its origin, the
// leaf's inner edge in the middle of the doorway, 120 outwards and 10 above and below it, so that
// the two closed leaves cover the doorway the door blocks on the grids and the two open ones
// stand beside it.
inline constexpr const char* kGameHouseDoorLeaf = "spr_houseDoor_leaf";
inline constexpr const char* kGameFishDoorDayLeaf = "spr_fishHouse_door_day";
inline constexpr const char* kGameFishDoorNightLeaf = "spr_fishHouse_door_night";

// The sprites whose asset name ends in "_rig" are the living lamps' night forms: a 16 x 16 region
// on the bone "eye", 300 above the origin, which the looping animation "idle" (2 s) moves 40
// across and 20 down and back.
// The sprite named name when it is one of the above, else nothing (a placeholder box). A box
// (kind 0) gives its size and origin.
std::optional<SpriteData> gameMonsterSprite(std::string_view name);

// The creatures' rigs carry their label in a slot of its own, which shows the label's twin in
// its place while the rig faces left (GameLooks.h): the slot, and its two attachments.
inline constexpr const char* kGameRigLabelSlot = "label";
inline constexpr const char* kGameRigLabel = "label";
inline constexpr const char* kGameRigLabelTwin = "label_mirrored";
// Whether the rig of that name has a label that a mirror turns (which its twin then shows).
bool gameRigLabelNeedsTwin(std::string_view name);

}  // namespace wadgen
