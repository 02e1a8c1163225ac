// What the layer built-in families share: the argument-count check, the layer and element
// arguments, and the row tables each family hands to InitLayerFunctions. Inside Files/Room only.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RValue.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/RoomTable.h"

#include <cstdint>
#include <span>
#include <string>

namespace runner
{

class CGameRoom;

// Prints text on the debug console (the notes of the layer built-ins that are not errors).
void LayerLog(const char* text);
// False, after raising text as a runtime error, when argc is not want.
bool LayerArgCount(int argc, int want, const char* text);
// The element of that type an element-id argument names (the lookup becomes the room's last
// hit); with onLayer it must also belong to a layer. Null when none.
CLayerElement* ElementArgument(CGameRoom* room, const RValue* args, int i, int32_t type,
                               bool onLayer = false);
template <typename T>
T* ElementArgumentOf(CGameRoom* room, const RValue* args, int i, int32_t type, bool onLayer = false)
{
    return static_cast<T*>(ElementArgument(room, args, i, type, onLayer));
}

// The shape of the element getters and setters: the result's default, the count check, the
// element of that type named by argument 0 in the target room, then the action on it. A missing
// element, or one of another type, leaves the default without a message.
template <typename T, typename Action>
void WithElementOf(RValue* result, int argc, RValue* args, int want, const char* countText,
                   double fallback, int32_t type, Action action)
{
    SetRealResult(result, fallback);
    if (!LayerArgCount(argc, want, countText))
    {
        return;
    }
    if (T* element = ElementArgumentOf<T>(RoomLayers_GetTargetRoom(), args, 0, type))
    {
        action(*element);
    }
}

// Equal texts, ASCII case ignored.
bool SameNameIgnoringCase(const std::string& a, const std::string& b);
// The first element of the layer's list with that id; null when none.
const CLayerElement* LayerElementWithId(const CRoomLayer& layer, int32_t id);
// The first element of the layer's list whose name equals the text ignoring ASCII case.
const CLayerElement* LayerElementNamed(const CRoomLayer& layer, const std::string& name);
// The exists members of the element families: 1 when the first element of the layer of
// argument 0 with the id of argument 1 is of the type, else 0 (also for a missing layer).
double ElementOnLayerIs(const RValue* args, int32_t type);

// The rows of each family, in registration order.
std::span<const BuiltinRow> LayerGeneralRows();
std::span<const BuiltinRow> LayerBackgroundRows();
std::span<const BuiltinRow> LayerSpriteRows();
std::span<const BuiltinRow> LayerSequenceRows();
std::span<const BuiltinRow> LayerTileRows();
std::span<const BuiltinRow> LayerTilemapRows();

}  // namespace runner
