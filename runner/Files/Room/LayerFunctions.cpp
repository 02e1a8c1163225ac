/*
 * Provides the lookups that the layer built-in families share, and registers those families
 * together with three tileset queries. A typical built-in checks its argument count, resolves a
 * layer or element argument against the target room and then acts on what it found. A failed
 * lookup comes back as null without a message, so the caller chooses the default answer and
 * whether to log or raise an error. The lookups keep no state of their own here; they read the
 * lists of the room or layer passed in.
 */
#include "Files/Room/LayerFunctions.h"

#include "Files/Background/Background.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/LayerFunctionsShared.h"
#include "Files/Room/RoomTable.h"
#include "Platform/Console.h"

#include <algorithm>
#include <cstdint>

namespace runner
{

void LayerLog(const char* text)
{
    WriteDebugConsole(text);
}

bool LayerArgCount(int argc, int want, const char* text)
{
    // The count must match exactly. A caller has to return on false, because the code after the
    // check reads arguments that may not have been passed.
    if (argc == want)
    {
        return true;
    }
    RaiseErrorText(text);
    return false;
}

CRoomLayer* LayerArgument(CGameRoom* room, const RValue* args, int i)
{
    if (room == nullptr)
    {
        return nullptr;
    }
    // The kind of the value decides, not its content: the string "3" looks for a layer named 3,
    // while the number 3 looks for the layer with id 3.
    if (GetValueKind(&args[i]) == kKindString)
    {
        return RoomLayers_FindLayerByName(room, GetArgString(args, i));
    }
    return RoomLayers_FindLayer(room, GetArgInt32(args, i));
}

CLayerElement* ElementArgument(CGameRoom* room, const RValue* args, int i, int32_t type,
                               bool onLayer)
{
    if (room == nullptr)
    {
        return nullptr;
    }
    CLayerElement* element = RoomLayers_FindElement(room, GetArgInt32(args, i));
    // The type test is what makes the static_cast in ElementArgumentOf valid, so it must stay
    // ahead of every return of an element.
    if (element == nullptr || element->type != type || (onLayer && element->layer == nullptr))
    {
        return nullptr;
    }
    return element;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    // With both end iterators given, texts of different length compare unequal instead of reading
    // past the shorter one. Only A to Z are folded; all other bytes must match exactly.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

const CLayerElement* LayerElementWithId(const CRoomLayer& layer, int32_t id)
{
    for (const CLayerElement* e = layer.firstElement; e != nullptr; e = e->next)
    {
        if (e->id == id)
        {
            return e;
        }
    }
    return nullptr;
}

const CLayerElement* LayerElementNamed(const CRoomLayer& layer, const std::string& name)
{
    for (const CLayerElement* e = layer.firstElement; e != nullptr; e = e->next)
    {
        if (e->name && SameNameIgnoringCase(*e->name, name))
        {
            return e;
        }
    }
    return nullptr;
}

double ElementOnLayerIs(const RValue* args, int32_t type)
{
    const CRoomLayer* layer = LayerArgument(RoomLayers_GetTargetRoom(), args, 0);
    if (layer == nullptr)
    {
        return 0;
    }
    const CLayerElement* element = LayerElementWithId(*layer, GetArgInt32(args, 1));
    return element != nullptr && element->type == type ? 1 : 0;
}

namespace
{

// ---------------------------------------------------------------------------------------------
// Tilesets
// ---------------------------------------------------------------------------------------------

const CBackground* TilesetArgument(RValue* args)
{
    // Both callers return on null without touching the result, after the error has been reported
    // here.
    const CBackground* tileset = Background_Get(GetArgInt32(args, 0));
    if (tileset == nullptr)
    {
        ReportRuntimeError("Trying to get texture from non-existing background.");
    }
    return tileset;
}

void F_TilesetGetTexture(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CBackground* tileset = TilesetArgument(args);
    if (tileset == nullptr)
    {
        return;
    }
    // The old content is released before the fields are overwritten by hand. The texture number is
    // then carried in the pointer field, and the kind is written to match it.
    FreeValue(result);
    result->ptr = reinterpret_cast<void*>(static_cast<intptr_t>(tileset->GetTexture()));
    result->flags = 0;
    result->kind = kKindPtr;
}

void F_TilesetGetUvs(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CBackground* tileset = TilesetArgument(args);
    if (tileset == nullptr)
    {
        return;
    }
    SetRealArrayResult(result, Texture_GetUvs(tileset->GetTexture()));
}

void F_TilesetGetName(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, Background_GetName(GetArgInt32(args, 0)));
}

constexpr BuiltinRow kTilesetFunctions[] = {
    {"tileset_get_uvs", F_TilesetGetUvs, 1},
    {"tileset_get_texture", F_TilesetGetTexture, 1},
    {"tileset_get_name", F_TilesetGetName, 1},
};

}  // namespace

// A family's rows become callable only through this list, so a new family needs its own line here.
void InitLayerFunctions()
{
    RegisterBuiltinRows(LayerGeneralRows());
    RegisterBuiltinRows(LayerBackgroundRows());
    RegisterBuiltinRows(LayerSpriteRows());
    RegisterBuiltinRows(LayerSequenceRows());
    RegisterBuiltinRows(LayerTileRows());
    RegisterBuiltinRows(LayerTilemapRows());
    RegisterBuiltinRows(kTilesetFunctions);
}

}  // namespace runner
