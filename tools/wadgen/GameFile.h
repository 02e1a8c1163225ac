// GameFile: the game's data file, written from the game's manifest (the text that
// game::GameManifest() makes from the table of the game and its registered rows), and the game
// folder that the game reads beside it.
//
// The data file holds every object type of the table at its index (indices the table leaves
// free hold a placeholder type, so that no index moves), its events bound to the code indices
// of their rows; the script table and the global script files; every room of the table at its
// index with the game's instance layers; and placeholders for the assets the game's code names
// by index: boxes for sprites (and grey maps for the screen passes), short tones for sounds, GLSL
// shaders that declare the uniforms the game sets (pass-through, or the effect that the uniforms'
// names ask for), flat animation curves and empty one-second sequences. The code
// itself is the game's compiled rows: the code count is the game function table's, and the code
// chunk holds no records.
//
// The manifest grammar, one record per line, words separated by one space:
//   manifest 1
//   object <index> <name> <parent|-1> <sprite|-1> <mask|-1> <depth> <visible> <solid> <persistent>
//   room <index> <name>
//   asset <sprite|sound|shader|sequence|curve> <index> <name|->
//   row <code> <E|S|M|G|R|L> <name> <object|-1> <eventType|-1> <eventNumber|-1> <room|-> <entry|-1>
//   script <name> <code>
//   place <room> <object> <id> <pre-creation code|-1> <creation code|-1> [<x> <y> <layer>
//         [<x scale> <y scale>]]
//   size <room> <width> <height>
//   tag <room> <tag>
//   story <room> <object name> <key>
// Rows come in code order (row n has code n). E rows are object events; S scripts, M methods,
// G global script files, R room creation entries ("kfl_RoomCC_<room>_<n>_PreCreate" with event
// type 14, "_Create" with event type 0), L the settings of instances that a room's layout places
// ("kfl_RoomLayout_<room>_<tag>"; an L row with no room is the kit's, which any room's
// instances may run). Script records list the script table in order. Place records
// are the placed instances of the table's rooms, each room's in its creation order: the
// instances that carry the room's entries, the instances that the entries link to by id and
// those of the room's layout (game/core/RoomLayout.h); size records give a laid-out room its
// size. Tag records give a room its asset tags in order (the first names the folder of its story
// texts); story records the story texts that the openers a room places ask for, which the game
// folder holds. A room that a caller adds under a table room's name places the caller's instances
// and carries the caller's tags instead. A placed instance with no position stands on
// "Instances_obj" on a grid from the room's top left.
//
// Used by the wadgen command ("wadgen game OUT") and by the game's test fixture; single-threaded.
#pragma once

#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/ChunkSeqn.h"
#include "wadgen/DataFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wadgen
{

// The game's manifest as the wadgen command carries it; defined only in the command (a source
// file that tools/gamemanifest writes from the linked game logic).
const char* GameManifestText();

// The game's name in the header: the save folder is $XDG_DATA_HOME/<this>/.
inline constexpr const char* kGameName = "game";
// The window and the GUI space of the game.
inline constexpr int32_t kGameWidth = 1920;
inline constexpr int32_t kGameHeight = 1080;
inline constexpr int32_t kGameSpeed = 60;

// The wave of a water shader (0 surface water, 7 underwater). At the texture coordinate (u, v)
// of the layer image drawn through it, the shader samples the image at
//   u + shiftX * Texel.x * sin(2 pi * rowWaves * (v + yOffset) + rowSpeed * Time)
//   v + shiftY * Texel.y * sin(2 pi * columnWaves * (u + xOffset) + columnSpeed * Time)
// and multiplies it by the draw colour: each row moves across by up to shiftX pixels, each
// column up or down by up to shiftY pixels, fixed to the world through the offsets (the camera
// centre in view sizes) and moving with Time (milliseconds).
struct GameWave
{
    double rowWaves = 0;     // waves over the view's height
    double rowSpeed = 0;     // radians per millisecond
    double shiftX = 0;       // pixels
    double columnWaves = 0;  // waves over the view's width
    double columnSpeed = 0;
    double shiftY = 0;
};
// The wave of shader index; no wave for any other shader.
GameWave gameWave(int32_t shader);

// Labels that read right whichever way an instance faces: after the table's sprites and the own
// sprites of GameLooks.h come the twins of the sprites whose looks a mirror would turn (named
// "<sprite>_mirrored", on a texture page of their own), and the data file gives the types that
// stand on such a sprite and draw as the runner does without a Draw event a Draw of bytecode
// that shows the twin in the sprite's place while the instance is mirrored; a creature's rig
// whose label a mirror would turn shows the label's twin while it faces left, set by an Animation
// Update event of bytecode (GameMonsterRigs.h). This code follows every code index the game's
// rows and the caller's use. A type that has the event in its line, or below it, keeps its own.
//
// The maps of the screen passes, sprites of kGameMapSize x kGameMapSize grey levels, each alone
// on a texture page of its own, so that a shader sampling the sprite's texture over the screen
// reads the map itself: sprite 491 steers the depth of field (0 in the middle half of the height,
// rising to 1 at the top and bottom edges), sprite 566 the vignette (0 within 0.3 of the centre,
// rising to 1 at 0.7, in texture coordinates).
inline constexpr int32_t kGameDofMapSprite = 491;
inline constexpr int32_t kGameVignetteMapSprite = 566;
inline constexpr int kGameMapSize = 128;
// The level 0..1 of a map sprite at the texture coordinate (u, v); -1 for any other sprite.
double gameMapLevel(int32_t sprite, double u, double v);

// The placeholder box of a sprite: 16 x 16 with one frame, unless its asset name ends in
// "_<width>x<height>" (that size) or "_<width>x<height>x<frames>" (that size and that many frames,
// up to kGameMaxSpriteFrames). Frame k of sprite i has the box colour of i + k, so the frames of a
// sprite tell apart in pixels.
struct GameSpriteShape
{
    int width = 16;
    int height = 16;
    int frames = 1;
};
inline constexpr int kGameMaxSpriteFrames = 16;
GameSpriteShape gameSpriteShape(std::string_view name);
// The shape a sprite of that name is written with: its placeholder look's size where the look
// table gives one, and two frames for a look with a lit second frame.
GameSpriteShape gameLookShape(std::string_view name, GameSpriteShape shape);

// An instance layer of a room, by name, with its depth.
struct GameLayer
{
    std::string name;
    int32_t depth = 0;
};

// The instance layers every room of the game has, front to back: "Instances_gui",
// "Instances_light", "Instances_effect", "Instances_obj", "Instances_handle". Their depths lie
// within the camera manager's depth range (its eye stands 10 in front of depth 0 and sees 10,000
// deep), so nothing the game draws on them is clipped.
const std::vector<GameLayer>& gameInstanceLayers();

// View 0 of every room of the game: visible, the whole 1920 x 1080 window. A room lists it
// (views stay disabled until the game enables them, as the camera manager does); a room given
// no views gets it.
RoomView gameWholeWindowView();

// A placed instance of a room.
struct GamePlacedInstance
{
    int32_t object = 0;
    int32_t x = 0;
    int32_t y = 0;
    std::string layer = "Instances_obj";
    // The room's creation entry n (its rows "kfl_RoomCC_<room>_<n>_PreCreate" and "_Create" become
    // the instance's pre-creation and creation code); -1 for none.
    int32_t entry = -1;
    // Code indices run as the instance's pre-creation and creation code (the rows of a test's own
    // table); -1 for none. They win over the entry's rows.
    int32_t preCreationCode = -1;
    int32_t creationCode = -1;
    // The instance id; -1: the generator's, counted past every id the game's rooms place.
    int32_t id = -1;
    // The stretch of its sprite and mask.
    float xScale = 1.0f;
    float yScale = 1.0f;
};

// A room a caller adds. A room named like a room of the table takes that room's index and
// replaces it; any other room goes after the table's rooms, in the order given.
struct GameRoom
{
    std::string name;
    int32_t width = kGameWidth;
    int32_t height = kGameHeight;
    int32_t speed = kGameSpeed;
    bool persistent = false;
    uint32_t backgroundColour = 0x000000;  // 0xBBGGRR
    // Layers by name (instance layers); empty: the game's instance layers.
    std::vector<GameLayer> layers;
    std::vector<GamePlacedInstance> instances;
    // Views; the room enables views when the caller gives any. None: view 0 of the whole
    // window, which the game enables when it wants it (gameWholeWindowView).
    std::vector<RoomView> views;
    // The room's asset tags, in order (asset_get_tags of the room's name gives them back).
    std::vector<std::string> tags;
};

// An object type a caller adds, at an index the table leaves free or past its last index.
struct GameObjectType
{
    int32_t index = 0;
    std::string name;
    int32_t parent = -1;
    int32_t sprite = -1;
    int32_t mask = -1;
    int32_t depth = 0;
    bool visible = true;
    bool solid = false;
    bool persistent = false;
    std::vector<ObjectEvent> events;  // code indices of the caller's rows
};

struct GameFileOptions
{
    std::vector<GameObjectType> objects;
    std::vector<GameRoom> rooms;
    // The room the game starts in, by name. None: the first of the caller's rooms; without rooms
    // of the caller's, a test room after the table's that holds one obj_game_manager, one
    // obj_camera_manager, one obj_depth_sorter and the player (obj_player, in the middle) on
    // "Instances_obj", with view 0 showing the whole window.
    std::optional<std::string> firstRoom;
    // Animation curves a caller adds after the game's placeholders, found by their names.
    std::vector<CurveData> curves = {};
    // Instances placed in rooms of the table before the ones their entries place: the room and
    // the object type by name (of the table or the caller's own), the instance's layer and the
    // code index run as its creation code (-1 for none).
    struct TablePlace
    {
        std::string room;
        std::string object;
        std::string layer = "Instances_obj";
        int32_t creationCode = -1;
    };
    std::vector<TablePlace> tablePlaces = {};
};

// The options of the game as a player starts it: in map_title, as the room's layout has it.
GameFileOptions titleStartOptions();

// The data file of the game described by the manifest; a malformed manifest (or options that
// contradict it) gives no bytes and an error naming the line or the record.
Built buildGameFile(std::string_view manifest, const GameFileOptions& options = {});

// Writes the files the game reads beside its data file into folder (made when missing): the
// fonts "NotoSansCJKkr-Regular.ttf" and "Mus_B.ttf" (links to the regular and the bold face of
// Debian's package fonts-noto-cjk) and the text tables "text_gui/buttonName.csv",
// "text_title/title.csv" and "text_tuto/tutorial.csv", and under "text_story/" the story text
// files of the rooms tagged "map_test", of the all-map folder and of every story record of the
// manifest (a page that names the room and the key in each language). False, with *error set,
// when the manifest is malformed, a font is not installed or a file cannot be written.
bool writeGameFolder(const std::filesystem::path& folder, std::string_view manifest,
                     std::string* error);

}  // namespace wadgen
