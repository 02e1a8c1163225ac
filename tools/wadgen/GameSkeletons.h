// GameSkeletons: the sprites of the game's data file that are more than a placeholder box: the
// skeleton rigs of the player, of the second controllable character and of the dead player's
// body, and the boxes with an origin that give the player its collision mask and its detection
// volume. GameFile asks for each sprite of the table by its name.
//
// The player's rig has the animations "idle", "idle_crouch", "run" and "run_crouch", the skins
// "skin_default" and "skin_rabbit", and footstep event keys "event_footSteps" whose integer is the
// step's loudness (see kGameFootsteps). The second character's rig adds "idle_binding" and
// "run_binding"; the body's has "death_start" and "death_end". The player's mask is a 40 x 20
// box standing on its origin; its detection volume 140 x 320, from 300 above its origin to 20
// below it (half of it, which a crouch in the open leaves, as tall as the hunters' sight rays are
// apart).
#pragma once

#include "wadgen/ChunkSprt.h"

#include <optional>
#include <string_view>

namespace wadgen
{

// The names of those sprites in the table of the game.
inline constexpr const char* kGamePlayerRig = "spr_player_skeleton";
inline constexpr const char* kGameSecondRig = "spr_player_alice_skeleton";
inline constexpr const char* kGameDeadRig = "spr_player_dead_skeleton";
inline constexpr const char* kGamePlayerMask = "spr_player_mask";
inline constexpr const char* kGamePlayerVolume = "spr_player_collision";
// The toggle flower's rig, with the animations "activate" and "deactivate".
inline constexpr const char* kGameToggleFlowerRig = "spr_toggleFlower_skeleton";

// A footstep key of an animation: its time in seconds and its loudness.
struct GameFootstep
{
    const char* animation;
    float time;
    int loudness;
};
// The footstep keys of the walking animations; "run" and "run_binding" last 0.5 s and
// "run_crouch" 0.7 s, all looping.
inline constexpr GameFootstep kGameFootsteps[] = {
    {"run", 0.1f, 6},          {"run", 0.35f, 4},       {"run_binding", 0.1f, 6},
    {"run_binding", 0.35f, 4}, {"run_crouch", 0.2f, 2}, {"run_crouch", 0.55f, 2},
};

// The sprite named name when it is one of the above, else nothing (a placeholder box).
std::optional<SpriteData> gameSpecialSprite(std::string_view name);

}  // namespace wadgen
