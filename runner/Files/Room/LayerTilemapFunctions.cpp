// The tilemap family of the layer built-ins: creating and finding tilemaps, cells by cell and by
// room pixel, tilemap properties and masks, the tile-word functions, and immediate drawing.
//
// A tile data word: bits 0-18 the tile index (0 is an empty cell), bit 28 mirror, bit 29 flip,
// bit 30 rotate; the other bits are carried along. Stored words come back unsigned, the words
// the tile_set_* functions make come back as signed 32-bit numbers.
#include "Files/Background/Background.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/LayerFunctions.h"
#include "Files/Room/LayerFunctionsShared.h"
#include "Files/Room/RoomDrawLayers.h"
#include "Files/Room/RoomTable.h"
#include "Files/Room/RoomTilemaps.h"
#include "Platform/Console.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace runner
{

namespace
{

using Tilemap = CLayerTilemapElement;

// Argument 0 names the tilemap, and it is looked up in the target room, which need not be the
// running one. Null means that no tilemap was found, and callers test for it before touching the
// element. onLayer is handed to the shared lookup; tilemap_clear and the pixel members pass true,
// the others leave it false.
Tilemap* TilemapArg(const RValue* args, bool onLayer = false)
{
    return ElementArgumentOf<Tilemap>(RoomLayers_GetTargetRoom(), args, 0, kLayerElementTilemap,
                                      onLayer);
}

// ---------------------------------------------------------------------------------------------
// Creating and finding
// ---------------------------------------------------------------------------------------------

void F_LayerTilemapCreate(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Arguments: layer, x, y, tileset, width and height in cells. The -1 stands for every refusal
    // below and is replaced only once the element has been added.
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 6, "layer_tilemap_create() - wrong number of arguments"))
    {
        return;
    }
    CGameRoom* room = RoomLayers_GetTargetRoom();
    CRoomLayer* layer = LayerArgument(room, args, 0);
    if (layer == nullptr)
    {
        RaiseErrorText("layer_tilemap_create() - could not find specified layer in current room\n");
        return;
    }
    const int32_t width = GetArgInt32(args, 4);
    const int32_t height = GetArgInt32(args, 5);
    // The size is checked before an element is taken and before the grid is allocated, so a
    // refused size costs nothing and changes nothing.
    if (!Tilemap_SizeFits(width, height))
    {
        RaiseErrorText("layer_tilemap_create() - tilemap size out of range");
        return;
    }
    auto* tilemap = RoomLayers_Take<Tilemap>();
    tilemap->tilesetIndex = GetArgInt32(args, 3);
    tilemap->x = GetArgFloat(args, 1);
    tilemap->y = GetArgFloat(args, 2);
    tilemap->width = width;
    tilemap->height = height;
    // The grid holds width * height words, row after row, all starting as 0, the empty cell. Both
    // factors are widened first so that the product is not computed in 32 bits. The cell members
    // rely on this size when they turn a cell into an index.
    tilemap->tiles.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    // The null test keeps a missing room from counting as the running room when g_runningRoom is
    // null too.
    SetRealResult(result, RoomLayers_AddElement(room, layer, tilemap,
                                                room != nullptr && room == g_runningRoom));
}

// The result is -1 whether or not an element was deleted.
void F_LayerTilemapDestroy(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 1, "layer_tilemap_destroy() - wrong number of arguments"))
    {
        return;
    }
    RoomLayers_DeleteElement(RoomLayers_GetTargetRoom(), GetArgInt32(args, 0), false, false);
}

void F_LayerTilemapExists(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, 0);
    if (!LayerArgCount(argc, 2, "layer_tilemap_exists() - wrong number of arguments"))
    {
        return;
    }
    // This lookup only serves to log a missing layer; the real answer comes from ElementOnLayerIs,
    // which gets the same arguments.
    if (LayerArgument(RoomLayers_GetTargetRoom(), args, 0) == nullptr)
    {
        LayerLog("layer_tilemap_exists() - specified tilemap not found\n");
        return;
    }
    SetRealResult(result, ElementOnLayerIs(args, kLayerElementTilemap));
}

// Takes only a layer: the tilemap is found by the layer's own name. On a layer named "Walls" the
// element named "Walls" is looked up, and its id is returned if it is a tilemap. A tilemap with
// another name is not found this way.
void F_LayerTilemapGetId(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 1, "layer_tilemap_get_id() - wrong number of arguments"))
    {
        return;
    }
    const CRoomLayer* layer = LayerArgument(RoomLayers_GetTargetRoom(), args, 0);
    if (layer == nullptr)
    {
        LayerLog("layer_tilemap_get_id() - specified tilemap not found\n");
        return;
    }
    // The name is optional and is dereferenced below, so a layer without one has to leave here
    // with -1.
    if (!layer->name)
    {
        return;
    }
    const CLayerElement* e = LayerElementNamed(*layer, *layer->name);
    if (e != nullptr && e->type == kLayerElementTilemap)
    {
        SetRealResult(result, e->id);
    }
}

// ---------------------------------------------------------------------------------------------
// Cells
// ---------------------------------------------------------------------------------------------

// The index a word names under the element's and the global mask.
uint32_t MaskedIndex(const Tilemap& tilemap, uint32_t word)
{
    // A cleared bit in either mask removes that bit from the index. With an element mask of 0xFF
    // and a global mask that keeps all index bits, the word 0x10000105 gives 5. The result is used
    // only for range checks; the setters store the word unmasked.
    return word & tilemap.mask & g_layers.tileMask & kTileIndexMask;
}

void F_TilemapGet(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 3, "tilemap_get() - wrong number of arguments"))
    {
        return;
    }
    const Tilemap* tilemap = TilemapArg(args);
    if (tilemap == nullptr)
    {
        LayerLog("tilemap_get() - couldn't find specified tilemap\n");
        return;
    }
    // An empty grid raises an error here, while tilemap_set only logs it.
    if (tilemap->tiles.empty())
    {
        RaiseErrorText("tilemap_get() - tilemap element corrupted");
        return;
    }
    const int32_t cx = GetArgInt32(args, 1);
    const int32_t cy = GetArgInt32(args, 2);
    // A cell outside the grid is not reported: the result stays -1. Both lower bounds matter,
    // since a negative value cast to size_t would become a huge index.
    if (cx >= 0 && cx < tilemap->width && cy >= 0 && cy < tilemap->height)
    {
        // Cells are stored row by row: in a tilemap 10 cells wide, cell (3, 2) is word 2 * 10 + 3
        // = 23. The word is returned whole, flags included and without either mask.
        SetRealResult(result, tilemap->tiles[size_t(cy) * size_t(tilemap->width) + size_t(cx)]);
    }
}

// The word comes first and the cell after it, so the cell is in arguments 2 and 3 here but in 1
// and 2 for tilemap_get. The result is true only when a word was stored.
void F_TilemapSet(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetBoolResult(result, false);
    if (!LayerArgCount(argc, 4, "tilemap_set() - wrong number of arguments\n"))
    {
        return;
    }
    Tilemap* tilemap = TilemapArg(args);
    if (tilemap == nullptr)
    {
        LayerLog("tilemap_set() - couldn't find specified tilemap\n");
        return;
    }
    if (tilemap->tiles.empty())
    {
        LayerLog("tilemap_set() - tilemap is 0 by 0, not setting anything\n");
        return;
    }
    const uint32_t word = static_cast<uint32_t>(GetArgInt32(args, 1));
    const int32_t cx = GetArgInt32(args, 2);
    const int32_t cy = GetArgInt32(args, 3);
    // The cell is tested before the word, so a cell outside the grid answers false without a log
    // line, even if the word is bad as well.
    if (cx < 0 || cx >= tilemap->width || cy < 0 || cy >= tilemap->height)
    {
        return;
    }
    const CBackground* tileset = Background_Get(tilemap->tilesetIndex);
    // Without a tileset there is no count to compare with, and the word is stored unchecked.
    // Otherwise valid indices run from 0 to tileCount - 1. The max turns a negative count into 0,
    // because cast directly it would become a huge unsigned limit that lets every index pass. With
    // a count of 0 even the empty word is refused.
    if (tileset != nullptr &&
        MaskedIndex(*tilemap, word) >= uint32_t(std::max(0, tileset->tileCount)))
    {
        LayerLog("tilemap_set() - tile index outside tile set size\n");
        return;
    }
    tilemap->tiles[size_t(cy) * size_t(tilemap->width) + size_t(cx)] = word;
    SetBoolResult(result, true);
}

// Gives every cell the same word, flags included; 0 empties the map. The word is not compared with
// the tileset's count, a tilemap that is not found is not logged, and the result is -1 even after
// a successful fill.
void F_TilemapClear(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 2, "tilemap_clear() - wrong number of arguments"))
    {
        return;
    }
    Tilemap* tilemap = TilemapArg(args, true);
    if (tilemap == nullptr)
    {
        return;
    }
    if (tilemap->tiles.empty())
    {
        RaiseErrorText("tilemap_clear() - tilemap element corrupted");
        return;
    }
    std::fill(tilemap->tiles.begin(), tilemap->tiles.end(),
              static_cast<uint32_t>(GetArgInt32(args, 1)));
}

// ---------------------------------------------------------------------------------------------
// Cells by room pixel
// ---------------------------------------------------------------------------------------------

struct PixelCell
{
    // Null marks a failed lookup. When it is set, tileset is set too and the grid is not empty, so
    // callers need only this one test before using either.
    Tilemap* tilemap = nullptr;
    const CBackground* tileset = nullptr;
    // False both after a failed lookup and for a pixel outside the map; only tilemap tells the two
    // apart.
    bool inside = false;
    // These mean something only while inside is true.
    int32_t cx = -1;
    int32_t cy = -1;
};

// The pixel members' lookup in their order of checks; null tilemap when one failed (reported).
// name is the member's own name for its texts; lineEnd is "\n" where its error texts end so.
PixelCell FindPixelCell(const RValue* args, int xArg, const char* name, const char* lineEnd)
{
    PixelCell out;
    // The texts are short enough to fit, and snprintf would cut a longer one and still end it with
    // a zero.
    char text[160];
    Tilemap* tilemap = TilemapArg(args, true);
    if (tilemap == nullptr)
    {
        std::snprintf(text, sizeof text, "%s() - couldn't find specified tilemap\n", name);
        LayerLog(text);
        return out;
    }
    // The grid is checked before the tileset, so a map that lacks both reports only the empty
    // grid.
    if (tilemap->tiles.empty())
    {
        std::snprintf(text, sizeof text, "%s() - tilemap element corrupted%s", name, lineEnd);
        RaiseErrorText(text);
        return out;
    }
    const CBackground* tileset = Background_Get(tilemap->tilesetIndex);
    if (tileset == nullptr)
    {
        std::snprintf(text, sizeof text, "%s() - could not find tileset for this map%s", name,
                      lineEnd);
        RaiseErrorText(text);
        return out;
    }
    // The fields are filled only after the last check, which is why every earlier return hands
    // back a null tilemap.
    out.tilemap = tilemap;
    out.tileset = tileset;
    // The pixel takes two arguments in a row starting at xArg: 1 for the getters, 2 for
    // tilemap_set_at_pixel, whose argument 1 is the word.
    const Tilemap_PixelCell cell = Tilemap_CellAtPixel(*tilemap, *tileset, GetArgFloat(args, xArg),
                                                       GetArgFloat(args, xArg + 1));
    out.inside = cell.inside;
    out.cx = cell.cx;
    out.cy = cell.cy;
    return out;
}

void F_TilemapGetAtPixel(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 3, "tilemap_get_at_pixel() - wrong number of arguments"))
    {
        return;
    }
    const PixelCell c = FindPixelCell(args, 1, "tilemap_get_at_pixel", "");
    // A pixel outside the map answers -1 without a message, whereas a failed lookup has already
    // been reported by FindPixelCell.
    if (c.tilemap == nullptr || !c.inside)
    {
        return;
    }
    // The clamp keeps the index within the grid whatever cell was reported. It needs a width and
    // height of at least 1, which follows from the grid being non-empty and holding width * height
    // words.
    const int32_t cx = std::clamp(c.cx, 0, c.tilemap->width - 1);
    const int32_t cy = std::clamp(c.cy, 0, c.tilemap->height - 1);
    SetRealResult(result, c.tilemap->tiles[size_t(cy) * size_t(c.tilemap->width) + size_t(cx)]);
}

// Shares the pixel lookup with the getters but needs a tileset, where tilemap_set can store a word
// without one. The result is true only when the word was stored.
void F_TilemapSetAtPixel(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetBoolResult(result, false);
    if (!LayerArgCount(argc, 4, "tilemap_set_at_pixel() - wrong number of arguments"))
    {
        return;
    }
    const PixelCell c = FindPixelCell(args, 2, "tilemap_set_at_pixel", "\n");
    if (c.tilemap == nullptr || !c.inside)
    {
        return;
    }
    const uint32_t word = static_cast<uint32_t>(GetArgInt32(args, 1));
    // FindPixelCell guarantees the tileset, so no null test is needed. As in tilemap_set, the
    // masked index is what gets compared, and a negative count is treated as 0.
    if (MaskedIndex(*c.tilemap, word) >= uint32_t(std::max(0, c.tileset->tileCount)))
    {
        LayerLog("tilemap_set_at_pixel() - tile index outside tile set count\n");
        return;
    }
    const int32_t cx = std::clamp(c.cx, 0, c.tilemap->width - 1);
    const int32_t cy = std::clamp(c.cy, 0, c.tilemap->height - 1);
    // The whole word is stored, including any bits the masks hide, so a later change of mask can
    // bring them back into the index.
    c.tilemap->tiles[size_t(cy) * size_t(c.tilemap->width) + size_t(cx)] = word;
    SetBoolResult(result, true);
}

// One body for both members: true answers the column, false the row. The cell is returned as the
// lookup gives it, without the clamp used where a cell indexes the grid.
template <bool Column>
void F_TilemapGetCellAtPixel(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const char* name = Column ? "tilemap_get_cell_x_at_pixel" : "tilemap_get_cell_y_at_pixel";
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 3,
                       Column ? "tilemap_get_cell_x_at_pixel() - wrong number of arguments"
                              : "tilemap_get_cell_y_at_pixel() - wrong number of arguments"))
    {
        return;
    }
    const PixelCell c = FindPixelCell(args, 1, name, "");
    if (c.tilemap != nullptr && c.inside)
    {
        SetRealResult(result, Column ? c.cx : c.cy);
    }
}

// ---------------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------------

// A getter or setter of one tilemap value: the count check, the lookup, then the action.
template <typename Action>
void WithTilemap(RValue* result, int argc, RValue* args, int want, const char* countText,
                 Action action, const char* notFound = nullptr)
{
    // Set before any check, so a wrong count and a missing tilemap both answer -1. Getters
    // overwrite it inside their action; setters do not, so they answer -1 on success as well.
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, want, countText))
    {
        return;
    }
    Tilemap* tilemap = TilemapArg(args);
    if (tilemap == nullptr)
    {
        // A tilemap that is not found is logged only for members that pass a text; for the rest,
        // -1 is the only sign.
        if (notFound != nullptr)
        {
            LayerLog(notFound);
        }
        return;
    }
    action(*tilemap);
}

// The action sees the tilemap as t and may use result and args. No text for a missing tilemap is
// passed on, so members that log one call WithTilemap directly in the table.
#define RUNNER_TILEMAP_ROW(NAME, ARGS, ...)                                                  \
    {                                                                                        \
        NAME,                                                                                \
            [](RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args) {       \
                WithTilemap(result, argc, args, ARGS, NAME "() - wrong number of arguments", \
                            [&](Tilemap& t) { __VA_ARGS__; });                               \
            },                                                                               \
            ARGS                                                                             \
    }

// Changes one side and passes the other on as it is: for a 20 by 15 tilemap, tilemap_set_width
// with 30 asks for 30 by 15. The result is -1 whether the resize worked or not; only the log shows
// a refusal.
void ResizeRow(RValue* result, int argc, RValue* args, bool width)
{
    WithTilemap(
        result, argc, args, 2,
        width ? "tilemap_set_width() - wrong number of arguments"
              : "tilemap_set_height() - wrong number of arguments",
        [&](Tilemap& t) {
            const int32_t value = GetArgInt32(args, 1);
            // The resize goes through RoomLayers_ResizeTilemap instead of writing width or height
            // directly, because the grid has to keep matching both for the cell index to hold.
            if (!RoomLayers_ResizeTilemap(&t, width ? value : t.width, width ? t.height : value))
            {
                LayerLog(width ? "tilemap_set_width() - tilemap size out of range\n"
                               : "tilemap_set_height() - tilemap size out of range\n");
            }
        });
}

// The size belongs to the tileset, not to the tilemap, so assigning another tileset can change the
// answer. A missing tileset raises an error and leaves the -1 set by WithTilemap.
void TileSizeRow(RValue* result, int argc, RValue* args, bool width)
{
    WithTilemap(result, argc, args, 1,
                width ? "tilemap_get_tile_width() - wrong number of arguments"
                      : "tilemap_get_tile_height() - wrong number of arguments",
                [&](Tilemap& t) {
                    const CBackground* tileset = Background_Get(t.tilesetIndex);
                    if (tileset == nullptr)
                    {
                        RaiseErrorText(
                            width ? "tilemap_get_tile_width() - could not find tileset for this map"
                                  : "tilemap_get_tile_height() - could not find tileset for this "
                                    "map");
                        return;
                    }
                    SetRealResult(result, width ? tileset->tileWidth : tileset->tileHeight);
                });
}

// ---------------------------------------------------------------------------------------------
// Tile words
// ---------------------------------------------------------------------------------------------

double SignedWord(uint32_t word)
{
    // Words with bit 31 set come out negative: 0x80000005 becomes -2147483643. GetArgInt32
    // followed by a cast to uint32_t turns that number back into the same bits.
    return static_cast<int32_t>(word);
}

// Bit is one of the three flag bits. The texts test for mirror and flip, and anything else gets
// the rotate text, so a fourth flag would need its own branch here and in F_TileGetFlag.
template <uint32_t Bit>
void F_TileSetFlag(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const char* text = Bit == kTileMirrorBit ? "tile_set_mirror() - wrong number of arguments"
                       : Bit == kTileFlipBit ? "tile_set_flip() - wrong number of arguments"
                                             : "tile_set_rotate() - wrong number of arguments";
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 2, text))
    {
        return;
    }
    uint32_t word = static_cast<uint32_t>(GetArgInt32(args, 0));
    // Above 0.5 sets the bit; 0.5 itself, lower values and NaN clear it. Word 5 with mirror on
    // gives 0x10000005, or 268435461, and turning mirror off again gives 5. All other bits are
    // kept.
    word = GetArgFloat(args, 1) > 0.5f ? word | Bit : word & ~Bit;
    SetRealResult(result, SignedWord(word));
}

// Works on a word passed by value, not on a cell, so no tilemap is looked up. The answer is 1 or
// 0, never the bit's own value; -1 means a wrong count.
template <uint32_t Bit>
void F_TileGetFlag(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const char* text =
        Bit == kTileMirrorBit ? "tilemap_tile_get_mirror() - wrong number of arguments"
        : Bit == kTileFlipBit ? "tilemap_tile_get_flip() - wrong number of arguments"
                              : "tilemap_tile_get_rotate() - wrong number of arguments";
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 1, text))
    {
        return;
    }
    SetRealResult(result, (static_cast<uint32_t>(GetArgInt32(args, 0)) & Bit) != 0 ? 1 : 0);
}

void F_TileSetEmpty(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (LayerArgCount(argc, 1, "tile_set_empty() - wrong number of arguments"))
    {
        // Only the index bits are cleared, so mirror, flip and rotate survive: 0x10000005 becomes
        // 0x10000000, which tile_get_empty reports as empty.
        SetRealResult(result,
                      SignedWord(static_cast<uint32_t>(GetArgInt32(args, 0)) & ~kTileIndexMask));
    }
}

void F_TileSetIndex(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (LayerArgCount(argc, 2, "tile_set_index() - wrong number of arguments"))
    {
        // The old index has to be cleared before the new one is put in, or the bits of both would
        // mix: 5 | 2 would give 7. Flags are kept, so 0x10000005 with index 7 becomes 0x10000007.
        const uint32_t word = static_cast<uint32_t>(GetArgInt32(args, 0)) & ~kTileIndexMask;
        SetRealResult(result, SignedWord(word | static_cast<uint32_t>(GetArgInt32(args, 1))));
    }
}

void F_TileGetEmpty(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (LayerArgCount(argc, 1, "tilemap_tile_get_empty() - wrong number of arguments"))
    {
        // Flags do not count: a word with only the mirror bit set is still empty.
        SetRealResult(result, (static_cast<uint32_t>(GetArgInt32(args, 0)) & kTileIndexMask) == 0);
    }
}

void F_TileGetIndex(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (LayerArgCount(argc, 1, "tilemap_tile_get_index() - wrong number of arguments"))
    {
        // The mask keeps bits 0 to 18, so the answer lies between 0 and 524287. Neither the
        // tilemap masks nor the global mask applies, as the word belongs to no tilemap.
        SetRealResult(result, static_cast<uint32_t>(GetArgInt32(args, 0)) & kTileIndexMask);
    }
}

// ---------------------------------------------------------------------------------------------
// Immediate drawing
// ---------------------------------------------------------------------------------------------

float CallerDepth(VKObjectBase* self)
{
    // Self need not be an instance; without one, drawing happens at depth 0. An instance is given
    // the current draw depth and answers with the depth to use.
    const CInstance* instance = InstanceOf(self);
    return instance != nullptr ? static_cast<float>(instance->GetDrawDepth(GR_GetDrawDepth()))
                               : 0.0f;
}

void F_DrawTile(RValue* result, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 5, "draw_tile() - wrong number of arguments"))
    {
        return;
    }
    // Argument 0 is a tileset index, not a tilemap id, so this draws without any layer or element.
    const CBackground* tileset = Background_Get(GetArgInt32(args, 0));
    if (tileset == nullptr)
    {
        LayerLog("draw_tile() - couldn't find specified tilemap\n");
        return;
    }
    const uint32_t word = static_cast<uint32_t>(GetArgInt32(args, 1));
    // Only the plain index mask applies here, unlike tilemap_set, because there is no element
    // whose mask could be used.
    if ((word & kTileIndexMask) >= uint32_t(std::max(0, tileset->tileCount)))
    {
        LayerLog("draw_tile() - tile index outside tile set count\n");
        return;
    }
    // The word goes on with its flag bits intact. The result stays -1 after a successful draw too.
    Tile_Draw(nullptr, tileset, word, GetArgInt32(args, 2), GetArgFloat(args, 3),
              GetArgFloat(args, 4), CallerDepth(self));
}

void F_DrawTilemap(RValue* result, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 3, "draw_tilemap() - wrong number of arguments"))
    {
        return;
    }
    const Tilemap* tilemap = TilemapArg(args);
    if (tilemap == nullptr)
    {
        LayerLog("draw_tilemap() - couldn't find specified tilemap\n");
        return;
    }
    if (tilemap->tiles.empty())
    {
        RaiseErrorText("draw_tilemap() - tilemap element corrupted");
        return;
    }
    // The cull rectangle is fetched at the time of the call, so it reflects the view being drawn
    // at that moment.
    const CullRect rect = GR_GetCullRect();
    // The two coordinates come from arguments 1 and 2; the element's own x and y are not read
    // here.
    Tilemap_Draw(rect, nullptr, tilemap, GetArgFloat(args, 1), GetArgFloat(args, 2),
                 CallerDepth(self));
}

// The last field of each row repeats the count its function checks. The macro rows keep the two
// equal by themselves; in the rows written out by hand, both places must be changed together.
const BuiltinRow kTilemapRows[] = {
    {"draw_tile", F_DrawTile, 5},
    {"draw_tilemap", F_DrawTilemap, 3},
    {"layer_tilemap_create", F_LayerTilemapCreate, 6},
    {"layer_tilemap_destroy", F_LayerTilemapDestroy, 1},
    {"layer_tilemap_exists", F_LayerTilemapExists, 2},
    {"layer_tilemap_get_id", F_LayerTilemapGetId, 1},
    {"tile_get_empty", F_TileGetEmpty, 1},
    {"tile_get_flip", F_TileGetFlag<kTileFlipBit>, 1},
    {"tile_get_index", F_TileGetIndex, 1},
    {"tile_get_mirror", F_TileGetFlag<kTileMirrorBit>, 1},
    {"tile_get_rotate", F_TileGetFlag<kTileRotateBit>, 1},
    {"tile_set_empty", F_TileSetEmpty, 1},
    {"tile_set_flip", F_TileSetFlag<kTileFlipBit>, 2},
    {"tile_set_index", F_TileSetIndex, 2},
    {"tile_set_mirror", F_TileSetFlag<kTileMirrorBit>, 2},
    {"tile_set_rotate", F_TileSetFlag<kTileRotateBit>, 2},
    {"tilemap_clear", F_TilemapClear, 2},
    {"tilemap_get", F_TilemapGet, 3},
    {"tilemap_get_at_pixel", F_TilemapGetAtPixel, 3},
    {"tilemap_get_cell_x_at_pixel", F_TilemapGetCellAtPixel<true>, 3},
    {"tilemap_get_cell_y_at_pixel", F_TilemapGetCellAtPixel<false>, 3},
    {"tilemap_get_frame",
     [](RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args) {
         // Calls WithTilemap directly because this member logs a missing tilemap, which the macro
         // has no parameter for.
         WithTilemap(
             result, argc, args, 1, "tilemap_get_frame() - wrong number of arguments",
             [&](Tilemap& t) { SetRealResult(result, t.frame); },
             "tilemap_get_frame() - couldn't find specified tilemap\n");
     },
     1},
    {"tilemap_get_global_mask",
     [](RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*) {
         // The argument count is ignored, so this member cannot fail. The answer is the mask
         // shared by all tilemaps.
         SetRealResult(result, g_layers.tileMask);
     },
     0},
    RUNNER_TILEMAP_ROW("tilemap_get_height", 1, SetRealResult(result, t.height)),
    RUNNER_TILEMAP_ROW("tilemap_get_mask", 1, SetRealResult(result, t.mask)),
    {"tilemap_get_tile_height",
     [](RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args) {
         TileSizeRow(result, argc, args, false);
     },
     1},
    {"tilemap_get_tile_width",
     [](RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args) {
         TileSizeRow(result, argc, args, true);
     },
     1},
    RUNNER_TILEMAP_ROW("tilemap_get_tileset", 1, SetRealResult(result, t.tilesetIndex)),
    RUNNER_TILEMAP_ROW("tilemap_get_width", 1, SetRealResult(result, t.width)),
    RUNNER_TILEMAP_ROW("tilemap_get_x", 1, SetRealResult(result, t.x)),
    RUNNER_TILEMAP_ROW("tilemap_get_y", 1, SetRealResult(result, t.y)),
    {"tilemap_set", F_TilemapSet, 4},
    {"tilemap_set_at_pixel", F_TilemapSetAtPixel, 4},
    {"tilemap_set_global_mask",
     [](RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args) {
         SetRealResult(result, -1);
         if (LayerArgCount(argc, 1, "tilemap_set_global_mask() - wrong number of arguments"))
         {
             // Takes effect on every tilemap at once through MaskedIndex. Stored words are not
             // rewritten, so restoring the old mask restores the old indices.
             g_layers.tileMask = GetArgUInt32(args, 0);
         }
     },
     1},
    {"tilemap_set_height",
     [](RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args) {
         ResizeRow(result, argc, args, false);
     },
     1},
    {"tilemap_set_mask",
     [](RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args) {
         // Written out for its own text on a missing tilemap. The mask is stored as given and
         // leaves the words in the grid alone.
         WithTilemap(
             result, argc, args, 2, "tilemap_set_mask() - wrong number of arguments",
             [&](Tilemap& t) { t.mask = GetArgUInt32(args, 1); },
             "tilemap_set_mask() - couldn't find specified tilemap\n");
     },
     2},
    {"tilemap_set_width",
     [](RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args) {
         ResizeRow(result, argc, args, true);
     },
     1},
    RUNNER_TILEMAP_ROW("tilemap_tileset", 2, t.tilesetIndex = GetArgInt32(args, 1)),
    RUNNER_TILEMAP_ROW("tilemap_x", 2, t.x = GetArgFloat(args, 1)),
    RUNNER_TILEMAP_ROW("tilemap_y", 2, t.y = GetArgFloat(args, 1)),
};

#undef RUNNER_TILEMAP_ROW

}  // namespace

// The rows live in static storage, so the span stays valid after the call.
std::span<const BuiltinRow> LayerTilemapRows()
{
    return kTilemapRows;
}

}  // namespace runner
