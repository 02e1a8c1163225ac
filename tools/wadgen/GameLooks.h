// GameLooks: the pictures of the game's placeholder boxes that a player can tell apart. One table
// gives the box sprites of the game's families (exit gate, door, lever, switch, chest, key,
// flower, item, villager, monster, hazard, wall, light) a colour, a shape and a short label per
// frame, written into the box with a small built-in bitmap font; a sprite the table leaves out
// stays a plain box of its index's colour. Only the pixels change: every sprite keeps its size,
// origin, frames and mask.
//
// The title's picture is a sprite of the data file's own after the table's sprites: the game's
// name and the prompt to press a key, white on clear.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace wadgen
{

enum class GameLookShape : uint8_t
{
    Box,      // filled, with a darker frame
    Outline,  // a thick frame of the colour around a dim, half-clear inside
    Disc,     // a filled circle on clear
    Diamond,  // a filled diamond on clear
    Stripes,  // diagonal stripes of the colour and black: a hazard
};

struct GameLook
{
    const char* sprite;  // the sprite's asset name
    uint32_t colour;     // 0xAABBGGRR
    GameLookShape shape;
    // The label of each frame (the last one for later frames); nullptr: none.
    const char* labels[2];
};

// The look of a sprite by its asset name; null when it has none.
const GameLook* findGameLook(std::string_view sprite);

// Paints a frame of a look into an RGBA image of width x height (4 bytes a pixel, rows of width).
void paintGameLook(const GameLook& look, int frame, int width, int height, uint8_t* rgba);

// Writes text in the built-in font into the RGBA image with its top left at (x, y), each font
// pixel `scale` pixels large, in the colour 0xAABBGGRR; pixels outside the image are left out.
// Letters are drawn in capitals; a character the font lacks is a blank.
void drawGameText(std::string_view text, int x, int y, int scale, uint32_t colour, int width,
                  int height, uint8_t* rgba);
// The width and height in pixels that drawGameText gives text at a scale.
int gameTextWidth(std::string_view text, int scale);
int gameTextHeight(int scale);

// The title's picture: the sprite's name, its size and its origin (its centre).
inline constexpr const char* kGameTitleSprite = "spr_title_name";
inline constexpr int kGameTitleWidth = 1200;
inline constexpr int kGameTitleHeight = 400;

// The sprites of the data file's own, after the table's, in this order: the title's picture,
// then the looks of families that share a table sprite with others (the walls the table leaves
// without a sprite, the trigger boxes, the key) on boxes of the same size, origin and mask as
// theirs, the levers' and the candles' (which the table leaves without one: a post standing on
// its origin, under the lever's handle, and a candle as tall as its flame stands above its origin),
// and the room exit's outline, which the room jumps draw centred on themselves.
struct GameOwnSprite
{
    const char* name;
    int width;
    int height;
    int originX;
    int originY;
};
inline constexpr const char* kGameWallLook = "spr_wall_64x64";
inline constexpr const char* kGameExitLook = "spr_room_exit_128x128";
inline constexpr GameOwnSprite kGameOwnSprites[] = {
    {kGameTitleSprite, kGameTitleWidth, kGameTitleHeight, kGameTitleWidth / 2,
     kGameTitleHeight / 2},
    {kGameWallLook, 64, 64, 0, 0},
    {"spr_trigger_64x64", 64, 64, 0, 0},
    {"spr_key_64x64", 64, 64, 0, 0},
    {"spr_lever_48x96", 48, 96, 24, 96},
    {"spr_candle_24x130", 24, 130, 12, 130},
    {"spr_candle_24x60", 24, 60, 12, 60},
    {kGameExitLook, 128, 128, 64, 64},
};
// The object types that stand on an own sprite in place of the table's.
struct GameLookType
{
    const char* object;
    const char* sprite;
    // Placed where all of the look would not stand below the room's top edge wall, the instance
    // stands lower until it does (a candle, whose flame would burn above the wall).
    bool belowTheTopWall = false;
};
inline constexpr GameLookType kGameLookTypes[] = {
    {"obj_trigerBox", "spr_trigger_64x64"},
    {"obj_trigerBox_onece_multi", "spr_trigger_64x64"},
    {"obj_item_key", "spr_key_64x64"},
    {"obj_lever", "spr_lever_48x96"},
    {"obj_lever_stupid", "spr_lever_48x96"},
    {"obj_humanHouse_candle_1", "spr_candle_24x130", true},
    {"obj_humanHouse_candle_3", "spr_candle_24x60", true},
};
// The game's name as the title shows it, and the prompt under it.
inline constexpr const char* kGameTitleName = "NIGHT FLOWERS";
inline constexpr const char* kGameTitlePrompt = "PRESS ANY KEY";
std::vector<uint8_t> gameTitlePicture();

// The picture of a creature's rig, width x height RGBA stretched over its body: a villager's
// green with "NPC", every other creature's red with "!".
inline constexpr int kGameRigPictureWidth = 32;
inline constexpr int kGameRigPictureHeight = 64;
std::vector<uint8_t> gameRigPicture(bool villager);

// How far the own look of an object type reaches above its origin (its origin's y); 0 for a type
// without one.
int gameLookStanding(std::string_view object);
// Where an instance of the type placed at y stands: lower, when its look asks to stand below the
// room's top edge wall (of the given height) and would reach into it; else at y.
int gameLookBelowTopWall(std::string_view object, int y, int wallHeight);

}  // namespace wadgen
