/*
 * Connects the layer code's sequence hooks to the sequence functions and names the hooks still
 * unset. Without createInstance, RoomLayers_InstantiateElement prints a message and leaves a
 * sequence element without its instance.
 */
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/SequenceInstance.h"
#include "Platform/ServiceCheck.h"

namespace runner
{

void RoomLayers_FillServices()
{
    g_layerSequenceHooks.sequenceExists = &Sequence_Exists;
    g_layerSequenceHooks.createInstance = &SequenceInstance_CreateForElement;
    g_layerSequenceHooks.freeInstance = &SequenceInstance_FreeForElement;
}

std::string RoomLayers_MissingServices()
{
    const LayerSequenceHooks& hooks = g_layerSequenceHooks;
    ServiceCheck check("the room layers'");
    SERVICE_NEED_LIST(check, LAYER_SEQUENCE_HOOKS_ENTRIES, hooks);
    return check.Line();
}

}  // namespace runner
