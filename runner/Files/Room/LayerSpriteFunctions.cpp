// The sprite element family of the layer built-ins: creating, finding and destroying the sprite
// elements of layers, and reading and changing their frame, speed, scale, angle, colour and
// position.
//
// Values are stored as given, without range checks. An id that names no sprite element leaves
// the member's default without a message.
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

using Sprite = CLayerSpriteElement;

// NAME must be a string literal, because it is joined to the count text at compile time. ARGS
// feeds both the count check and the row's last field, so the two cannot drift apart. The action
// in __VA_ARGS__ runs inside the inner lambda and uses the names s, result and args, so renaming
// one of them here breaks the rows below. The outer lambda captures nothing and can therefore
// convert to a plain function pointer, like the F_ functions in the same table.
#define RUNNER_SPRITE_ROW(NAME, ARGS, FALLBACK, ...)                                         \
    {                                                                                        \
        NAME,                                                                                \
            [](RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args) {       \
                WithElementOf<Sprite>(result, argc, args, ARGS,                              \
                                      NAME "() - wrong number of arguments", FALLBACK,       \
                                      kLayerElementSprite, [&](Sprite& s) { __VA_ARGS__; }); \
            },                                                                               \
            ARGS                                                                             \
    }

// Arguments: layer, x, y, sprite index. The result is -1 until the element has been added, so both
// early returns answer -1.
void F_LayerSpriteCreate(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 4, "layer_sprite_create() - wrong number of arguments"))
    {
        return;
    }
    CGameRoom* room = RoomLayers_GetTargetRoom();
    CRoomLayer* layer = LayerArgument(room, args, 0);
    // The layer is resolved before an element is taken, so a failed lookup leaves no element
    // without a layer.
    if (layer == nullptr)
    {
        RaiseErrorText("layer_sprite_create() - could not find specified layer in current room\n");
        return;
    }
    auto* element = RoomLayers_Take<Sprite>();
    // Only these three members are set here; the scale, angle, alpha, blend, frame and speed keep
    // the values the element arrives with.
    element->spriteIndex = GetArgInt32(args, 3);
    element->x = GetArgFloat(args, 1);
    element->y = GetArgFloat(args, 2);
    SetRealResult(result, RoomLayers_AddElement(room, layer, element, room == g_runningRoom));
}

// The result stays -1 even after a deletion, so a caller cannot tell from it whether an element
// was removed.
void F_LayerSpriteDestroy(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (LayerArgCount(argc, 1, "layer_sprite_destroy() - wrong number of arguments"))
    {
        RoomLayers_DeleteElement(RoomLayers_GetTargetRoom(), GetArgInt32(args, 0), true, false);
    }
}

// A wrong count answers 0, the same as an element that is not there.
void F_LayerSpriteExists(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, 0);
    if (LayerArgCount(argc, 2, "layer_sprite_exists() - wrong number of arguments"))
    {
        SetRealResult(result, ElementOnLayerIs(args, kLayerElementSprite));
    }
}

// The first element of the layer with that name decides, whatever its type.
void F_LayerSpriteGetId(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 2, "layer_sprite_get_id() - wrong number of arguments"))
    {
        return;
    }
    // Unlike layer_sprite_create, a missing layer is no error here; the answer is simply -1.
    const CRoomLayer* layer = LayerArgument(RoomLayers_GetTargetRoom(), args, 0);
    if (layer == nullptr)
    {
        return;
    }
    const CLayerElement* e = LayerElementNamed(*layer, GetArgString(args, 1));
    // With a tile named "hero" ahead of a sprite named "hero", the lookup returns the tile, the
    // type test fails and the result stays -1.
    if (e != nullptr && e->type == kLayerElementSprite)
    {
        SetRealResult(result, e->id);
    }
}

// The scale getters answer -1 for a wrong count and 1 for an id that names no sprite element.
template <float Sprite::*Scale>
void F_LayerSpriteGetScale(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The member pointer is a template argument, so one body serves both axes and this comparison
    // picks the matching name for the count text.
    const char* text = Scale == &Sprite::xscale
                           ? "layer_sprite_get_xscale() - wrong number of arguments"
                           : "layer_sprite_get_yscale() - wrong number of arguments";
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 1, text))
    {
        return;
    }
    // This must follow the count check: it replaces the -1 of a wrong count with 1, the factor
    // that leaves a size unchanged, before the lookup can fail.
    SetRealResult(result, 1);
    if (const Sprite* s =
            ElementArgumentOf<Sprite>(RoomLayers_GetTargetRoom(), args, 0, kLayerElementSprite))
    {
        SetRealResult(result, s->*Scale);
    }
}

// Two kinds of index meet in these rows: layer_sprite_change and layer_sprite_get_sprite use
// spriteIndex, while layer_sprite_index and layer_sprite_get_index use imageIndex, the frame.
// Changing the sprite does not touch the frame. The blend setter reads a signed integer and casts
// it, so -1 becomes 4294967295. layer_sprite_index is the one macro row with a fallback of 0
// instead of -1.
const BuiltinRow kSpriteRows[] = {
    RUNNER_SPRITE_ROW("layer_sprite_alpha", 2, -1, s.alpha = GetArgFloat(args, 1)),
    RUNNER_SPRITE_ROW("layer_sprite_angle", 2, -1, s.angle = GetArgFloat(args, 1)),
    RUNNER_SPRITE_ROW("layer_sprite_blend", 2, -1,
                      s.blend = static_cast<uint32_t>(GetArgInt32(args, 1))),
    RUNNER_SPRITE_ROW("layer_sprite_change", 2, -1, s.spriteIndex = GetArgInt32(args, 1)),
    {"layer_sprite_create", F_LayerSpriteCreate, 4},
    {"layer_sprite_destroy", F_LayerSpriteDestroy, 1},
    {"layer_sprite_exists", F_LayerSpriteExists, 2},
    RUNNER_SPRITE_ROW("layer_sprite_get_alpha", 1, -1, SetRealResult(result, s.alpha)),
    RUNNER_SPRITE_ROW("layer_sprite_get_angle", 1, -1, SetRealResult(result, s.angle)),
    RUNNER_SPRITE_ROW("layer_sprite_get_blend", 1, -1, SetRealResult(result, s.blend)),
    {"layer_sprite_get_id", F_LayerSpriteGetId, 2},
    RUNNER_SPRITE_ROW("layer_sprite_get_index", 1, -1, SetRealResult(result, s.imageIndex)),
    RUNNER_SPRITE_ROW("layer_sprite_get_speed", 1, -1, SetRealResult(result, s.imageSpeed)),
    RUNNER_SPRITE_ROW("layer_sprite_get_sprite", 1, -1, SetRealResult(result, s.spriteIndex)),
    RUNNER_SPRITE_ROW("layer_sprite_get_x", 1, -1, SetRealResult(result, s.x)),
    {"layer_sprite_get_xscale", F_LayerSpriteGetScale<&Sprite::xscale>, 1},
    RUNNER_SPRITE_ROW("layer_sprite_get_y", 1, -1, SetRealResult(result, s.y)),
    {"layer_sprite_get_yscale", F_LayerSpriteGetScale<&Sprite::yscale>, 1},
    // A sprite with its own frame sequence also moves the sequence head here once sequences
    // exist; until then the frame is the value as given.
    RUNNER_SPRITE_ROW("layer_sprite_index", 2, 0, s.imageIndex = GetArgFloat(args, 1)),
    RUNNER_SPRITE_ROW("layer_sprite_speed", 2, -1, s.imageSpeed = GetArgFloat(args, 1)),
    RUNNER_SPRITE_ROW("layer_sprite_x", 2, -1, s.x = GetArgFloat(args, 1)),
    RUNNER_SPRITE_ROW("layer_sprite_xscale", 2, -1, s.xscale = GetArgFloat(args, 1)),
    RUNNER_SPRITE_ROW("layer_sprite_y", 2, -1, s.y = GetArgFloat(args, 1)),
    RUNNER_SPRITE_ROW("layer_sprite_yscale", 2, -1, s.yscale = GetArgFloat(args, 1)),
};

#undef RUNNER_SPRITE_ROW

}  // namespace

// The span points at a constant array with static storage, so it stays valid after the call and
// the caller must not free it.
std::span<const BuiltinRow> LayerSpriteRows()
{
    return kSpriteRows;
}

}  // namespace runner
