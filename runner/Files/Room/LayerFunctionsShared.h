// What the layer built-in families share: the argument-count check, the layer and element
// arguments, and the row tables each family hands to InitLayerFunctions. Inside Files/Room only.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"
#include "Files/Room/RoomLayers.h"

#include <cstdint>
#include <span>

namespace runner
{

class CGameRoom;

// Prints text on the debug console (the notes of the layer built-ins that are not errors).
void LayerLog(const char* text);
// False, after raising text as a runtime error, when argc is not want.
bool LayerArgCount(int argc, int want, const char* text);
// The layer a built-in argument names in the room: a string by name (first in depth order,
// ASCII case ignored), any other value as a layer id. Null when none (or no room).
CRoomLayer* LayerArgument(CGameRoom* room, const RValue* args, int i);
// The element of that type an element-id argument names (the lookup becomes the room's last
// hit); with onLayer it must also belong to a layer. Null when none.
CLayerElement* ElementArgument(CGameRoom* room, const RValue* args, int i, int32_t type,
                               bool onLayer = false);
template <typename T>
T* ElementArgumentOf(CGameRoom* room, const RValue* args, int i, int32_t type, bool onLayer = false)
{
    return static_cast<T*>(ElementArgument(room, args, i, type, onLayer));
}

// The rows of each family, in registration order.
std::span<const BuiltinRow> LayerGeneralRows();
std::span<const BuiltinRow> LayerTilemapRows();

}  // namespace runner
