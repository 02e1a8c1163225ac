// GameLooks: the pictures of the game's placeholder boxes that a player can tell apart. One table
// gives the box sprites of the game's families (exit gate, door, lever, switch, chest, key,
// flower, item, villager, monster, hazard, wall, light) a colour, a shape and a short label per
// frame, written into the box with a small built-in bitmap font; a sprite the table leaves out
// stays a plain box of its index's colour. Only the pixels change: every sprite keeps its size,
// origin, frames and mask, but for the lights' shapes, whose looks give their size and put their
// origin where they shine from.
//
// The title's picture is a sprite of the data file's own after the table's sprites: the game's
// name and the prompt to press a key, white on clear.
//
// A label reads right whichever way its instance faces: a look whose label a mirror would turn
// has a twin (its shape mirrored, its label as it is) that a mirrored instance shows in its
// place (GameFile.h), and a creature's rig a twin of its label.
#pragma once

#include <cstdint>
#include <span>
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
    Glow,     // a soft disc of the colour, opaque in its middle and clear at its rim: a light
    Beam,     // a soft wedge of the colour from the middle of the left edge along x: a light cone
    Flower,   // a bloom on a stem that stands on the bottom edge
    Item,     // a disc ringed in white under a white band across it that carries the label in black
    Bubble,   // a light speech bubble, its tail at the bottom pointing down to who speaks
    Spikes,   // a burst of spikes in stripes of the colour and black, its label on a black plate
    // What breaks: a box with a jagged crack down it; the wood box, a crate of planks braced
    // across, cracked too.
    Cracked,
    Crate,
    Flesh,  // a box of flesh, veined
    // The creatures' bodies, by their families' outlines: long ears, pointed ears, a fox's tall
    // ears over its snout, a fish with its tail, a mouth of teeth, a head on shoulders, a lump,
    // and a saw's toothed blade about its hub.
    Rabbit,
    Cat,
    Fox,
    Fish,
    Teeth,
    Human,
    Lump,
    Saw,
};

// Where a look's origin lies in its box; a look that leaves it lets its sprite keep its own.
enum class GameLookOrigin : uint8_t
{
    Kept,
    Centre,      // a light shines around the point it is drawn at
    LeftMiddle,  // a light cone starts at the point it is drawn at and turns about it
    Bottom,      // the middle of its bottom edge: it stands on the point it is drawn at
    Given,       // the look's own originX, originY
};

struct GameLook
{
    const char* sprite;  // the sprite's asset name
    uint32_t colour;     // 0xAABBGGRR
    GameLookShape shape;
    // The label of each frame (the last one for later frames); nullptr: none.
    const char* labels[2];
    // The size of the look's box, 0 x 0 for the size its sprite's name gives, and its origin.
    int width = 0;
    int height = 0;
    GameLookOrigin origin = GameLookOrigin::Kept;
    // The first frame darker than the second: an icon that lights up.
    bool litSecond = false;
    // The origin of GameLookOrigin::Given.
    int originX = 0;
    int originY = 0;
    // The shape of the frames after the first, when it differs from the first frame's.
    GameLookShape laterShape = GameLookShape::Box;
    bool laterShapeDiffers = false;
};

// The origin of a look of width x height, when it places one.
struct GameLookPoint
{
    int x, y;
};
GameLookPoint gameLookOrigin(const GameLook& look, int width, int height);

// The look of a sprite by its asset name; null when it has none.
const GameLook* findGameLook(std::string_view sprite);

// Paints a frame of a look into an RGBA image of width x height (4 bytes a pixel, rows of width).
// Mirrored, the look's shape is painted mirrored left to right and its label as ever: the twin
// of the frame, which shows what the frame drawn with a negative x scale shows, but with its
// label reading the right way.
void paintGameLook(const GameLook& look, int frame, int width, int height, uint8_t* rgba,
                   bool mirrored = false);
// Whether a frame of the look reads the same drawn mirrored as its twin shows it (a look without
// a label, or with one such as "!" that a mirror leaves as it is).
bool gameLookReadsMirrored(const GameLook& look, int frame, int width, int height);
// Whether any of the first frames of a look of width x height needs a twin: an instance that
// shows it mirrored (facing left) shows the twin in its place, so that its label reads right.
bool gameLookNeedsTwin(const GameLook& look, int width, int height, int frames);

// Writes text in the built-in font into the RGBA image with its top left at (x, y), each font
// pixel `scale` pixels large, in the colour 0xAABBGGRR; pixels outside the image are left out.
// Letters are drawn in capitals; a character the font lacks is a blank.
void drawGameText(std::string_view text, int x, int y, int scale, uint32_t colour, int width,
                  int height, uint8_t* rgba);
// The same with font pixels scaleX wide and scaleY high.
void drawGameText(std::string_view text, int x, int y, int scaleX, int scaleY, uint32_t colour,
                  int width, int height, uint8_t* rgba);
// The width and height in pixels that drawGameText gives text at a scale.
int gameTextWidth(std::string_view text, int scale);
int gameTextHeight(int scale);

// The title's picture: the sprite's name, its size and its origin (its centre).
inline constexpr const char* kGameTitleSprite = "spr_title_name";
inline constexpr int kGameTitleWidth = 1200;
inline constexpr int kGameTitleHeight = 400;

// The sprites of the data file's own, after the table's, in this order: the title's picture,
// then the looks of families that share a table sprite with others (the walls the table leaves
// without a sprite, the trigger boxes) on boxes of the same size, origin and mask as
// theirs, the levers' and the candles' (which the table leaves without one: a post standing on
// its origin, under the lever's handle, and a candle as tall as its flame stands above its origin),
// the room exit's outline, which the room jumps draw centred on themselves, the look of a night
// gate that ends the game in play for a new one (which the gate draws standing on its origin), the
// blood flowers' (which the table leaves without one: a bloom on a stem that stands on its origin,
// the flower's light and handle in the bloom, and the withered flower it leaves), and the night
// flower's bud, the open flower (a bloom on a stem under its floating crystal, its handle in the
// bloom) and the withered flower it leaves.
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
inline constexpr const char* kGameNewGameGateLook = "spr_nightDoor_newGame_128x128";
inline constexpr const char* kGameTitleGateLook = "spr_nightDoor_title_128x128";
// A toggle door's body: two boxes high about the point its controller puts it at.
inline constexpr const char* kGameToggleDoorLook = "spr_toggleDoor_64x128";
inline constexpr GameOwnSprite kGameOwnSprites[] = {
    {kGameTitleSprite, kGameTitleWidth, kGameTitleHeight, kGameTitleWidth / 2,
     kGameTitleHeight / 2},
    {kGameWallLook, 64, 64, 0, 0},
    {"spr_trigger_64x64", 64, 64, 0, 0},
    {"spr_lever_48x96", 48, 96, 24, 96},
    {"spr_candle_24x130", 24, 130, 12, 130},
    {"spr_candle_24x60", 24, 60, 12, 60},
    {kGameExitLook, 128, 128, 64, 64},
    {kGameNewGameGateLook, 128, 128, 64, 128},
    {kGameTitleGateLook, 128, 128, 64, 128},
    {"spr_bloodFlower_64x128", 64, 128, 32, 128},
    {"spr_bloodFlower_dead_48x48", 48, 48, 24, 48},
    {"spr_nightFlower_bud_48x64", 48, 64, 24, 64},
    {"spr_nightFlower_64x128", 64, 128, 32, 128},
    {"spr_nightFlower_dead_48x48", 48, 48, 24, 48},
    {kGameToggleDoorLook, 64, 128, 0, 64},
};
// The object types that stand on an own sprite in place of the table's, or lower where they
// would show in the room's top wall.
struct GameLookType
{
    const char* object;
    const char* sprite;  // nullptr: the type keeps the table's
    // Placed where all of the look would not stand below the room's top edge wall, the instance
    // stands lower until it does (a candle, whose flame would burn above the wall; a lever or a
    // flower, whose handle's prompt would show in it).
    bool belowTheTopWall = false;
    // How far above its origin the type shows more than its look, 0 for nothing: the top of its
    // handle's prompt (the handle 100 above the origin, the prompt of the handle in reach 46
    // around it).
    int above = 0;
    // An own sprite for its mask alone (it draws no look), nullptr: the table's.
    const char* mask = nullptr;
};
inline constexpr int kGameHandlePromptTop = 100 + 46;
inline constexpr GameLookType kGameLookTypes[] = {
    {"obj_trigerBox", "spr_trigger_64x64"},
    {"obj_toggleDoor_h", kGameToggleDoorLook},
    {"obj_toggleDoor_v", kGameToggleDoorLook},
    {"obj_toggleDoor_h_controller", nullptr, false, 0, kGameToggleDoorLook},
    {"obj_toggleDoor_v_controller", nullptr, false, 0, kGameToggleDoorLook},
    {"obj_trigerBox_onece_multi", "spr_trigger_64x64"},
    {"obj_lever", "spr_lever_48x96", true, kGameHandlePromptTop},
    {"obj_lever_stupid", "spr_lever_48x96", true, kGameHandlePromptTop},
    {"obj_humanHouse_candle_1", "spr_candle_24x130", true},
    {"obj_humanHouse_candle_3", "spr_candle_24x60", true},
    {"obj_bloodFlower", "spr_bloodFlower_64x128", true, kGameHandlePromptTop},
    {"obj_bloodFlower_deco", "spr_bloodFlower_64x128", true},
    {"obj_bloodFlower_dead", "spr_bloodFlower_dead_48x48"},
    {"obj_nightFlower", "spr_nightFlower_64x128", true, kGameHandlePromptTop},
    {"obj_nightFlower_realDead", "spr_nightFlower_dead_48x48"},
    {"obj_nightFlower_dead", "spr_nightFlower_bud_48x64", true, kGameHandlePromptTop},
    {"obj_heart", nullptr, true, kGameHandlePromptTop},
    // The gate stands on its origin, its row of keys over it, 100 above its origin.
    {"obj_nightDoor", nullptr, false, 128},
};
// The pieces a player uses that share the table's one prop box with others, each on a look of
// its own: a box of the same size, origin and mask (64 x 64 from its top left), named
// "spr_piece_" and its object type, after the data file's own sprites. What breaks shows a crack;
// the wood box is a cracked crate that may hold something; what never breaks keeps the table's
// plain prop box.
struct GamePieceLook
{
    const char* object;
    GameLook look;
};
inline constexpr int kGamePieceSize = 64;
std::span<const GamePieceLook> gamePieceLooks();

// The game's name as the title shows it, and the prompt under it.
inline constexpr const char* kGameTitleName = "NIGHT FLOWERS";
inline constexpr const char* kGameTitlePrompt = "PRESS ANY KEY";
std::vector<uint8_t> gameTitlePicture();

// The look of each creature's rig, by the rig's sprite name: its family's outline, its own
// colour (the villagers' greens, the harmless archer's pale, the hunters' reds and the saws'
// hazard orange) and its name.
struct GameRigLook
{
    const char* rig;
    GameLook look;
};
std::span<const GameRigLook> gameRigLooks();
// The pictures of a creature's rig: the body, width x height RGBA stretched over it, in its
// kind's outline and colour; and its label (its kind's name), labelWidth x kGameRigLabelHeight
// RGBA (the text on a plate of the body's darker colour, and a margin of kGameRigLabelMargin
// either side) over the middle of the body, at the body's stretch, with its twin, the label
// mirrored, which the rig shows in its place while it faces left (its skeleton drawn mirrored),
// so that the label reads right whichever way the creature faces. A label that a mirror leaves
// as it is needs no twin. A rig the table leaves out shows a hunter's red "!".
inline constexpr int kGameRigPictureWidth = 32;
inline constexpr int kGameRigPictureHeight = 64;
inline constexpr int kGameRigLabelHeight = 14;
inline constexpr int kGameRigLabelMargin = 2;
struct GameRigPictures
{
    std::vector<uint8_t> body;
    int labelWidth = 0;
    std::vector<uint8_t> label;
    std::vector<uint8_t> labelMirrored;
    bool labelNeedsTwin = false;
};
GameRigPictures gameRigPictures(std::string_view rig);

// How far the own look of an object type, or its handle's prompt, reaches above its origin (its
// origin's y, or the prompt's top); 0 for a type without one.
int gameLookStanding(std::string_view object);
// Where an instance of the type placed at y stands: lower, when its look asks to stand below the
// room's top edge wall (of the given height) and would reach into it; else at y.
int gameLookBelowTopWall(std::string_view object, int y, int wallHeight);

}  // namespace wadgen
