// Asset names by kind: the name of an asset index and the search of an asset by name.
//
// Each resource table (object types, sprites, rooms, paths, scripts, ...) fills its row here when
// it exists, with a function giving the name of an index and one finding the index of a name;
// the object types, the scripts and the rooms are there from the start: their tables give their
// own rows as the program starts (SetOwnAssetNameTable).
// Kinds without a row answer null and -1, as a lookup of a missing resource does. The tag store
// names the assets it lists through Asset_GetName; the tag built-ins resolve an asset given by
// name through Asset_FindByName.
//
// Thread: main thread only.
#pragma once

namespace runner
{

// Asset kinds.
constexpr int kAssetObject = 0;
constexpr int kAssetSprite = 1;
constexpr int kAssetSound = 2;
constexpr int kAssetRoom = 3;
constexpr int kAssetBackground = 4;  // data files of major version 1
constexpr int kAssetPath = 5;
constexpr int kAssetScript = 6;  // an asset index of this kind is a script id (100000 + index)
constexpr int kAssetFont = 7;
constexpr int kAssetTimeline = 8;
constexpr int kAssetTileset = 9;  // data files of major version 2 or more; the background table
constexpr int kAssetShader = 10;
constexpr int kAssetSequence = 11;
constexpr int kAssetAnimCurve = 12;
constexpr int kAssetKindCount = 13;

// One resource table's lookups.
struct AssetNameTable
{
    // The name of the asset at index, or null when the table holds none there.
    const char* (*getName)(int index) = nullptr;
    // The index of the asset with exactly that name (first match by the table's own rule), or
    // -1 when none.
    int (*findIndex)(const char* name) = nullptr;
};

// The runner's own row of a kind, which the kind's table gives as the program starts and which
// SetAssetNameTable(kind, nullptr) restores; a kind whose table is in use keeps it.
void SetOwnAssetNameTable(int kind, const AssetNameTable* table);

// Sets the table of a kind; null restores the runner's own row (object types, scripts and rooms
// have one, the other kinds none). Kinds 4 and 9 name the same table: setting either sets both. The
// table is not copied and must outlive its use.
void SetAssetNameTable(int kind, const AssetNameTable* table);

// The name of the asset, or null when absent. Kind 2 (sound) and kinds outside 0..12 give null,
// so sounds never appear in name lists.
const char* Asset_GetName(int index, int kind);

// The index of the asset with exactly that name (case-sensitive), and its kind in *kind. The
// tables are searched in a fixed order: objects, sprites, sounds, backgrounds (kind 9 with the
// version-2 flag, else 4), paths, fonts, timelines, scripts, rooms, shaders, sequences, curves;
// the first table with a match decides. Nothing found: -1 and kind -1.
int Asset_FindByName(const char* name, int* kind);

}  // namespace runner
