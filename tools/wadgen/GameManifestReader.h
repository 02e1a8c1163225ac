// GameManifestReader: reads the game's manifest (GameFile.h gives the grammar) into records, and
// checks that they hold together: indices and names unique, parents, event objects, rooms and
// script codes that name records of the manifest, rows numbered in order, placed instances of
// rooms and object types of the manifest with ids unique and codes that are entries of the room.
// Texts are views into the manifest text, which must outlive the records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wadgen
{

enum class ManifestAssetKind : uint8_t
{
    Sprite,
    Sound,
    Shader,
    Sequence,
    Curve,
};

struct ManifestObject
{
    int32_t index = 0;
    std::string_view name;
    int32_t parent = -1;
    int32_t sprite = -1;
    int32_t mask = -1;
    int32_t depth = 0;
    bool visible = true;
    bool solid = false;
    bool persistent = false;
};

struct ManifestRoom
{
    int32_t index = 0;
    std::string_view name;
};

struct ManifestAsset
{
    ManifestAssetKind kind = ManifestAssetKind::Sprite;
    int32_t index = 0;
    std::string_view name;  // empty for "-"
};

struct ManifestRow
{
    int32_t code = 0;
    char kind = 'E';  // E, S, M, G or R
    std::string_view name;
    int32_t object = -1;
    int32_t eventType = -1;
    int32_t eventNumber = -1;
    std::string_view room;  // R rows; empty otherwise
    int32_t entry = -1;
};

struct ManifestScript
{
    std::string_view name;
    int32_t code = 0;
};

// A placed instance of a room of the table: object type, instance id and the rows run as its
// pre-creation and creation code (-1: none), and where the room's layout puts it (unplaced: on a
// grid), stretched by whole x and y scales.
struct ManifestPlace
{
    std::string_view room;
    int32_t object = 0;
    int32_t id = 0;
    int32_t preCreationCode = -1;
    int32_t creationCode = -1;
    bool placed = false;
    int32_t x = 0;
    int32_t y = 0;
    std::string_view layer;
    int32_t xscale = 1;
    int32_t yscale = 1;
};

// The size a room's layout gives it.
struct ManifestRoomSize
{
    std::string_view room;
    int32_t width = 0;
    int32_t height = 0;
};

// An asset tag of a room, in the order of the room's tags.
struct ManifestRoomTag
{
    std::string_view room;
    std::string_view tag;
};

// A story text that the openers a room places ask for: the opener's object type name and the key
// (the file "text_story/<the room's first tag>/<object>/<key>.csv").
struct ManifestStory
{
    std::string_view room;
    std::string_view object;
    std::string_view key;
};

struct GameManifestRecords
{
    std::vector<ManifestObject> objects;
    std::vector<ManifestRoom> rooms;
    std::vector<ManifestAsset> assets;
    std::vector<ManifestRow> rows;  // row i has code i
    std::vector<ManifestScript> scripts;
    std::vector<ManifestPlace> places;  // each room's in its creation order
    std::vector<ManifestRoomSize> sizes;
    std::vector<ManifestRoomTag> tags;
    std::vector<ManifestStory> stories;
};

// The records of the manifest; false with *error naming the line (or the record) and what is
// wrong with it.
bool readGameManifest(std::string_view text, GameManifestRecords* out, std::string* error);

}  // namespace wadgen
