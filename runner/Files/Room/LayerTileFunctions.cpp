// The legacy tile family of the layer built-ins: tiles that show a rectangle of a sprite's first
// frame on a layer, created, found, destroyed, read and changed from game logic.
//
// Most members report a wrong argument count with their name in double quotes; an id that
// names no tile leaves the member's default without a message. Colours are read as integers,
// so every bit of a 32-bit colour word is kept.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/LayerFunctions.h"
#include "Files/Room/LayerFunctionsShared.h"
#include "Files/Room/RoomTable.h"

#include <cstdint>

namespace runner
{

namespace
{

using Tile = CLayerTileElement;

// QUOTED is the member's name as its count text shows it.
#define RUNNER_TILE_ROW(NAME, QUOTED, ARGS, FALLBACK, ...)                             \
    {                                                                                  \
        NAME,                                                                          \
            [](RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args) { \
                WithElementOf<Tile>(result, argc, args, ARGS,                          \
                                    QUOTED "() - wrong number of arguments", FALLBACK, \
                                    kLayerElementTile, [&](Tile& t) { __VA_ARGS__; }); \
            },                                                                         \
            ARGS                                                                       \
    }
#define RUNNER_QUOTED_TILE_ROW(NAME, ARGS, FALLBACK, ...) \
    RUNNER_TILE_ROW(NAME, "\"" NAME "\"", ARGS, FALLBACK, __VA_ARGS__)

void F_LayerTileCreate(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 8, "layer_tile_create() - wrong number of arguments"))
    {
        return;
    }
    CGameRoom* room = RoomLayers_GetTargetRoom();
    CRoomLayer* layer = LayerArgument(room, args, 0);
    if (layer == nullptr)
    {
        LayerLog("layer_tile_create() - could not find specified layer in current room\n");
        return;
    }
    auto* tile = RoomLayers_Take<Tile>();
    tile->x = GetArgFloat(args, 1);
    tile->y = GetArgFloat(args, 2);
    tile->backgroundIndex = GetArgInt32(args, 3);
    tile->left = GetArgInt32(args, 4);
    tile->top = GetArgInt32(args, 5);
    tile->width = GetArgInt32(args, 6);
    tile->height = GetArgInt32(args, 7);
    tile->visible = true;
    SetRealResult(result, RoomLayers_AddElement(room, layer, tile, room == g_runningRoom));
}

void F_LayerTileDestroy(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (LayerArgCount(argc, 1, "layer_tile_destroy() - wrong number of arguments"))
    {
        RoomLayers_DeleteElement(RoomLayers_GetTargetRoom(), GetArgInt32(args, 0), false, false);
    }
}

// With one argument any element of the room with the id counts; with a layer, only a tile that
// is the layer's first element with the id.
void F_LayerTileExists(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, 0);
    if (argc == 1)
    {
        CGameRoom* room = RoomLayers_GetTargetRoom();
        if (room != nullptr && RoomLayers_FindElement(room, GetArgInt32(args, 0)) != nullptr)
        {
            SetRealResult(result, 1);
        }
        return;
    }
    if (argc != 2)
    {
        RaiseErrorText("layer_tile_exists() - takes one or two parameters");
        return;
    }
    SetRealResult(result, ElementOnLayerIs(args, kLayerElementTile));
}

// [left, top, width, height] of the region, or the real -1 for an id that names no tile.
void F_LayerTileGetRegion(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithElementOf<Tile>(result, argc, args, 1,
                        "layer_tile_get_region() - wrong number of arguments", -1,
                        kLayerElementTile, [&](Tile& t) {
                            const double region[] = {double(t.left), double(t.top), double(t.width),
                                                     double(t.height)};
                            SetRealArrayResult(result, region);
                        });
}

void SetRegion(Tile& t, const RValue* args)
{
    t.left = GetArgInt32(args, 1);
    t.top = GetArgInt32(args, 2);
    t.width = GetArgInt32(args, 3);
    t.height = GetArgInt32(args, 4);
}

// A NaN or any value but 0 shows the tile.
bool VisibleFlag(const RValue* args)
{
    return !(GetArgFloat(args, 1) == 0.0f);
}

const BuiltinRow kTileRows[] = {
    RUNNER_QUOTED_TILE_ROW("layer_tile_alpha", 2, -1, t.alpha = GetArgFloat(args, 1)),
    RUNNER_QUOTED_TILE_ROW("layer_tile_blend", 2, -1,
                           t.blend = static_cast<uint32_t>(GetArgInt64(args, 1))),
    RUNNER_QUOTED_TILE_ROW("layer_tile_change", 2, -1, t.backgroundIndex = GetArgInt32(args, 1)),
    {"layer_tile_create", F_LayerTileCreate, 8},
    {"layer_tile_destroy", F_LayerTileDestroy, 1},
    {"layer_tile_exists", F_LayerTileExists, 2},
    RUNNER_QUOTED_TILE_ROW("layer_tile_get_alpha", 1, 0, SetRealResult(result, t.alpha)),
    RUNNER_QUOTED_TILE_ROW("layer_tile_get_blend", 1, 0, SetRealResult(result, t.blend)),
    {"layer_tile_get_region", F_LayerTileGetRegion, 1},
    RUNNER_QUOTED_TILE_ROW("layer_tile_get_sprite", 1, -1,
                           SetRealResult(result, t.backgroundIndex)),
    RUNNER_QUOTED_TILE_ROW("layer_tile_get_visible", 1, 0, SetRealResult(result, t.visible)),
    RUNNER_QUOTED_TILE_ROW("layer_tile_get_x", 1, 0, SetRealResult(result, t.x)),
    RUNNER_QUOTED_TILE_ROW("layer_tile_get_xscale", 1, 1, SetRealResult(result, t.xscale)),
    RUNNER_QUOTED_TILE_ROW("layer_tile_get_y", 1, 0, SetRealResult(result, t.y)),
    RUNNER_QUOTED_TILE_ROW("layer_tile_get_yscale", 1, 1, SetRealResult(result, t.yscale)),
    RUNNER_TILE_ROW("layer_tile_region", "layer_tile_region", 5, -1, SetRegion(t, args)),
    RUNNER_QUOTED_TILE_ROW("layer_tile_visible", 2, -1, t.visible = VisibleFlag(args)),
    RUNNER_QUOTED_TILE_ROW("layer_tile_x", 2, -1, t.x = GetArgFloat(args, 1)),
    RUNNER_QUOTED_TILE_ROW("layer_tile_xscale", 2, -1, t.xscale = GetArgFloat(args, 1)),
    RUNNER_QUOTED_TILE_ROW("layer_tile_y", 2, -1, t.y = GetArgFloat(args, 1)),
    RUNNER_QUOTED_TILE_ROW("layer_tile_yscale", 2, -1, t.yscale = GetArgFloat(args, 1)),
};

#undef RUNNER_QUOTED_TILE_ROW
#undef RUNNER_TILE_ROW

}  // namespace

std::span<const BuiltinRow> LayerTileRows()
{
    return kTileRows;
}

}  // namespace runner
