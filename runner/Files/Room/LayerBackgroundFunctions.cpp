// The background element family of the layer built-ins: creating, finding and destroying the
// background elements of layers, and reading and changing their background data.
//
// A background counts only as an element of the background type that carries its background
// record. Setters answer -1; getters answer the field as a real, or the default of their row
// when the id names no background (the defaults differ between members).
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/LayerFunctions.h"
#include "Files/Room/LayerFunctionsShared.h"
#include "Files/Room/RoomTable.h"
#include "Files/Room/RoomUpkeep.h"
#include "Files/Sprite/Sprite_Class.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace runner
{

namespace
{

using Background = CLayerBackgroundElement;

// A getter or setter of one background field: the lookup, then the action on the record.
template <typename Action>
void WithBackground(RValue* result, int argc, RValue* args, int want, const char* countText,
                    double fallback, Action action)
{
    // Two silent stops lead to the fallback: WithElementOf finds no background element with that
    // id, or the element it finds has no background record. In both cases the action never runs,
    // so the result set before the lookup stands. For example, layer_background_get_xscale given
    // the id of a sprite element answers its fallback, 1.
    WithElementOf<Background>(result, argc, args, want, countText, fallback,
                              kLayerElementBackground, [&](Background& element) {
                                  if (element.background)
                                  {
                                      action(*element.background);
                                  }
                              });
}

// Builds one table row from a script name, an argument count, a fallback and an action. ARGS goes
// both to the count check and to the row, so the two cannot disagree, and NAME must be a string
// literal because the error text is joined to it. The outer lambda captures nothing and so
// converts to a plain function pointer; the inner one gives the action b, result and args. The
// action is variadic so that it may hold commas. A call of layer_background_alpha with (id, 0.5)
// sets the result to -1, writes b.alpha and leaves -1 as the answer.
#define RUNNER_BACKGROUND_ROW(NAME, ARGS, FALLBACK, ...)                                        \
    {                                                                                           \
        NAME,                                                                                   \
            [](RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args) {          \
                WithBackground(result, argc, args, ARGS, NAME "() - wrong number of arguments", \
                               FALLBACK, [&](LayerBackground& b) { __VA_ARGS__; });             \
            },                                                                                  \
            ARGS                                                                                \
    }

void F_LayerBackgroundCreate(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The answer is -1 until the element has been added, so each early return below reports
    // failure without setting it again.
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 2, "layer_background_create() - wrong number of arguments"))
    {
        return;
    }
    CGameRoom* room = RoomLayers_GetTargetRoom();
    CRoomLayer* layer = LayerArgument(room, args, 0);
    // Also taken when there is no target room, since LayerArgument then gives null; below this
    // point room and layer are both set.
    if (layer == nullptr)
    {
        RaiseErrorText(
            "layer_background_create() - could not find specified layer in current room");
        return;
    }
    // The record is filled before the element is taken and then moved into it, so the element owns
    // it by the time it joins the layer. Fields not set here keep the initial values of
    // LayerBackground.
    auto background = std::make_unique<LayerBackground>();
    background->visible = true;
    background->spriteIndex = GetArgInt32(args, 1);
    // Read back through layer_background_get_blend this start value is -1, because the getter
    // casts the 32 bits to a signed integer.
    background->blend = 0xFFFFFFFF;
    background->alpha = 1.0f;
    background->imageSpeed = 1.0f;
    auto* element = RoomLayers_Take<Background>();
    element->background = std::move(background);
    // The last argument is true only when the target room is the running one. The id that
    // AddElement gives replaces the -1.
    SetRealResult(result, RoomLayers_AddElement(room, layer, element, room == g_runningRoom));
}

// The id is looked up in the target room, so a background of another room needs
// layer_set_target_room first. The answer is -1 whether or not something was deleted.
void F_LayerBackgroundDestroy(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (LayerArgCount(argc, 1, "layer_background_destroy() - wrong number of arguments"))
    {
        RoomLayers_DeleteElement(RoomLayers_GetTargetRoom(), GetArgInt32(args, 0), false, false);
    }
}

void F_LayerBackgroundExists(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Stays 0 for a missing layer, for an id that is not on this layer even if another layer holds
    // it, and for an element of another type.
    SetRealResult(result, 0);
    if (LayerArgCount(argc, 2, "layer_background_exists() - wrong number of arguments"))
    {
        SetRealResult(result, ElementOnLayerIs(args, kLayerElementBackground));
    }
}

// The background of the layer is the first element that carries the layer's name.
void F_LayerBackgroundGetId(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 1, "layer_background_get_id() - wrong number of arguments"))
    {
        return;
    }
    const CRoomLayer* layer = LayerArgument(RoomLayers_GetTargetRoom(), args, 0);
    // A layer without a name cannot match an element by name, so it ends here with -1; the test
    // also guards the dereference of the optional name below.
    if (layer == nullptr || !layer->name)
    {
        return;
    }
    const CLayerElement* e = LayerElementNamed(*layer, *layer->name);
    // Only the first element with the layer's name is considered. If that is a sprite and a
    // background of the same name follows it, the answer is still -1.
    if (e != nullptr && e->type == kLayerElementBackground)
    {
        SetRealResult(result, e->id);
    }
}

// One built-in under two names; both report as layer_background_sprite.
void F_LayerBackgroundSprite(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Only the sprite changes here. The frame set earlier is kept as it is and is not wrapped
    // again to the new sprite's frame count.
    WithBackground(result, argc, args, 2, "layer_background_sprite() - wrong number of arguments",
                   -1, [&](LayerBackground& b) { b.spriteIndex = GetArgInt32(args, 1); });
}

// The frame is the value truncated towards zero and wrapped into the sprite's frames; a sprite
// without frames (or none) keeps the truncated value.
void SetBackgroundIndex(LayerBackground& b, const RValue* args)
{
    // With a sprite of 4 frames, 5.7 is cut to 5 and wrapped to frame 1. The count comes from the
    // sprite the background has now, so a script that changes both should set the sprite before
    // the index.
    b.imageIndex =
        WrapFloat(std::trunc(GetArgFloat(args, 1)), float(Sprite_GetFrameCount(b.spriteIndex)));
}

// The third value of a macro row is the answer for an id that names no background. Among the
// getters it is 1 for visible, xscale and yscale, -1 for index and sprite, and 0 for the rest, so
// a script cannot tell a missing background from a real one by that answer alone.
const BuiltinRow kBackgroundRows[] = {
    RUNNER_BACKGROUND_ROW("layer_background_alpha", 2, -1, b.alpha = GetArgFloat(args, 1)),
    RUNNER_BACKGROUND_ROW("layer_background_blend", 2, -1,
                          b.blend = static_cast<uint32_t>(GetArgInt32(args, 1))),
    {"layer_background_change", F_LayerBackgroundSprite, 2},
    {"layer_background_create", F_LayerBackgroundCreate, 2},
    {"layer_background_destroy", F_LayerBackgroundDestroy, 1},
    {"layer_background_exists", F_LayerBackgroundExists, 2},
    RUNNER_BACKGROUND_ROW("layer_background_get_alpha", 1, 0, SetRealResult(result, b.alpha)),
    RUNNER_BACKGROUND_ROW("layer_background_get_blend", 1, 0,
                          SetRealResult(result, static_cast<int32_t>(b.blend))),
    RUNNER_BACKGROUND_ROW("layer_background_get_htiled", 1, 0, SetRealResult(result, b.htiled)),
    {"layer_background_get_id", F_LayerBackgroundGetId, 1},
    RUNNER_BACKGROUND_ROW("layer_background_get_index", 1, -1, SetRealResult(result, b.imageIndex)),
    RUNNER_BACKGROUND_ROW("layer_background_get_speed", 1, 0, SetRealResult(result, b.imageSpeed)),
    RUNNER_BACKGROUND_ROW("layer_background_get_sprite", 1, -1,
                          SetRealResult(result, b.spriteIndex)),
    RUNNER_BACKGROUND_ROW("layer_background_get_stretch", 1, 0, SetRealResult(result, b.stretch)),
    RUNNER_BACKGROUND_ROW("layer_background_get_visible", 1, 1, SetRealResult(result, b.visible)),
    RUNNER_BACKGROUND_ROW("layer_background_get_vtiled", 1, 0, SetRealResult(result, b.vtiled)),
    RUNNER_BACKGROUND_ROW("layer_background_get_xscale", 1, 1, SetRealResult(result, b.xscale)),
    RUNNER_BACKGROUND_ROW("layer_background_get_yscale", 1, 1, SetRealResult(result, b.yscale)),
    RUNNER_BACKGROUND_ROW("layer_background_htiled", 2, -1, b.htiled = GetArgBool(args, 1)),
    RUNNER_BACKGROUND_ROW("layer_background_index", 2, -1, SetBackgroundIndex(b, args)),
    RUNNER_BACKGROUND_ROW("layer_background_speed", 2, -1, b.imageSpeed = GetArgFloat(args, 1)),
    {"layer_background_sprite", F_LayerBackgroundSprite, 2},
    RUNNER_BACKGROUND_ROW("layer_background_stretch", 2, -1, b.stretch = GetArgBool(args, 1)),
    RUNNER_BACKGROUND_ROW("layer_background_visible", 2, -1, b.visible = GetArgBool(args, 1)),
    RUNNER_BACKGROUND_ROW("layer_background_vtiled", 2, -1, b.vtiled = GetArgBool(args, 1)),
    RUNNER_BACKGROUND_ROW("layer_background_xscale", 2, -1, b.xscale = GetArgFloat(args, 1)),
    RUNNER_BACKGROUND_ROW("layer_background_yscale", 2, -1, b.yscale = GetArgFloat(args, 1)),
};

#undef RUNNER_BACKGROUND_ROW

}  // namespace

// The span refers to a constant array with static storage, so it stays valid after the call. A row
// added to the array is registered with no further change, as InitLayerFunctions takes the whole
// span.
std::span<const BuiltinRow> LayerBackgroundRows()
{
    return kBackgroundRows;
}

}  // namespace runner
