// The lives of layer elements: instances bound to layers and following their depth, run-time
// objects made and released, elements and layers deleted, room start, end and clear.
#include "Files/Code/GameFormat.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"
#include "Platform/Console.h"

#include <cmath>
#include <vector>

namespace runner
{

// Filled by RoomLayers_FillServices. The sequence cases below test each hook with SERVICE_FILLED
// before they call it, so layers without sequences work with the hooks empty.
LayerSequenceHooks g_layerSequenceHooks;

namespace
{

// Instances whose depth moves by less than this drag their own managed layer along.
constexpr float kLayerFollowDistance = 20.0f;
// The instance id of an instance element that never destroys its instance.
constexpr int32_t kNeverDestroyedInstance = -14;

// Cuts towards zero, not down: 20.7 gives 20, -3.9 gives -3 and -0.5 gives 0. Layer depths are
// whole numbers, so an instance's depth goes through here before it is compared with one.
int32_t TruncatedDepth(float depth)
{
    return static_cast<int32_t>(std::trunc(depth));
}

// Clears both halves of the binding. The cleared flag lets the instance be bound again, and the id
// of -1 makes PlaceFor choose by depth instead of returning the old layer. The layer's element is
// not touched.
void Unbind(CInstance* instance)
{
    instance->instanceFlags &= ~kInstanceOnLayer;
    instance->layerId = -1;
}

// The flag alone decides. An unbound instance may still carry a layer id, which PlaceFor takes as
// the layer it wants.
bool OnLayer(const CInstance* instance)
{
    return (instance->instanceFlags & kInstanceOnLayer) != 0;
}

// The layer an unbound instance belongs on: its layer by id, else the first managed layer of
// its truncated depth, made when missing.
CRoomLayer* PlaceFor(CGameRoom* room, CInstance* instance)
{
    if (instance->layerId != -1)
    {
        // An id whose layer no longer exists is no error: the search by depth below takes over.
        if (CRoomLayer* layer = RoomLayers_FindLayer(room, instance->layerId))
        {
            return layer;
        }
    }
    const int32_t depth = TruncatedDepth(instance->depth);
    // The layer list is kept in rising order of depth, so the walk can stop at the first deeper
    // layer. Layers that are not managed are passed over even at the right depth.
    for (CRoomLayer* layer = room->layers.first; layer != nullptr && layer->depth <= depth;
         layer = layer->next)
    {
        if (layer->managed && layer->depth == depth)
        {
            return layer;
        }
    }
    return RoomLayers_CreateManagedLayer(room, depth);
}

// The room remembers the element last hit by pointer. Code that pools an element calls this first,
// or the pointer would lead to an element that has been handed out again.
void ForgetLastHit(CGameRoom* room, const CLayerElement* element)
{
    if (room->layers.lastHitElement == element)
    {
        room->layers.lastHitElement = nullptr;
    }
}

// Places a layer right after `after` (at the front for null).
void MoveLayerAfter(CGameRoom* room, CRoomLayer* layer, CRoomLayer* after)
{
    // The layer is unlinked completely before its new neighbours are read, so that after->next
    // can't be the layer itself. `after` must be another layer of the same room, or null.
    RoomLayerState& state = room->layers;
    (layer->prev != nullptr ? layer->prev->next : state.first) = layer->next;
    (layer->next != nullptr ? layer->next->prev : state.last) = layer->prev;
    layer->prev = after;
    layer->next = after != nullptr ? after->next : state.first;
    (layer->next != nullptr ? layer->next->prev : state.last) = layer;
    (after != nullptr ? after->next : state.first) = layer;
}

// Links an element that is in no list at the end of the layer's list.
void AppendElement(CRoomLayer* layer, CLayerElement* element)
{
    // Only the list links and the count change here. The caller sets element->layer, and the
    // room's id maps must already be right.
    element->next = nullptr;
    element->prev = layer->lastElement;
    (layer->lastElement != nullptr ? layer->lastElement->next : layer->firstElement) = element;
    layer->lastElement = element;
    ++layer->elementCount;
}

// Moves every element of `from` to the end of `into`, then pools `from`.
void MergeLayers(CGameRoom* room, CRoomLayer* from, CRoomLayer* into)
{
    // Each pass takes the current first element, so the moved elements keep their order behind
    // those `into` already had. Their ids don't change, so the room's id maps stay valid; only the
    // layer pointer and a bound instance's layer id have to follow.
    while (from->firstElement != nullptr)
    {
        CLayerElement* element = from->firstElement;
        RoomLayers_UnlinkElement(from, element);
        element->layer = into;
        AppendElement(into, element);
        if (element->type == kLayerElementInstance)
        {
            if (CInstance* bound = static_cast<CLayerInstanceElement*>(element)->instance)
            {
                bound->layerId = into->id;
            }
        }
    }
    // The elements just appended may lie behind deactivated ones that `into` already held, so the
    // deactivated ones are sent to the end again. `from` is empty by now and can be pooled;
    // callers must not use it after the merge.
    RoomLayers_MoveDeactivatedToEnd(into);
    RoomLayers_UnlinkLayer(room, from);
    RoomLayers_ReturnLayer(from);
}

// The type-specific release of an element that leaves its layer for good, then its pool.
void DisposeElement(CGameRoom* room, CRoomLayer* layer, CLayerElement* element,
                    bool destroyInstance)
{
    // The map entries go while the element still holds its ids. Pooling comes last, as everything
    // before it reads the element.
    room->layers.elementIds.Remove(element->id);
    ForgetLastHit(room, element);
    if (element->instantiated)
    {
        RoomLayers_ReleaseElement(room, element);
    }
    if (element->type == kLayerElementInstance)
    {
        auto* instanceElement = static_cast<CLayerInstanceElement*>(element);
        // The instance id may by now be mapped to another element, as happens when
        // RoomLayers_InstantiateElement moves an instance. The entry is removed only if it still
        // leads to this element.
        const auto* mapped = room->layers.instanceElements.Find(instanceElement->instanceId);
        if (mapped != nullptr && mapped->value == instanceElement)
        {
            room->layers.instanceElements.Remove(instanceElement->instanceId);
        }
        // RoomLayers_ReleaseElement clears this pointer, so it is still set here only for an
        // element that was not marked as instantiated.
        if (instanceElement->instance != nullptr)
        {
            Unbind(instanceElement->instance);
        }
        if (destroyInstance && instanceElement->instanceId != kNeverDestroyedInstance)
        {
            // The instance is looked up by id, because the element's pointer may already be
            // cleared. One that is gone from the map or already destroyed is left alone.
            CInstance* instance = g_instanceMap.Find(instanceElement->instanceId);
            if (instance != nullptr && !instance->IsDestroyed())
            {
                // Unbinding comes before Destroy because the element is still in its layer. With
                // the flag cleared, RoomLayers_RemoveInstance and RoomLayers_DetachInstance return
                // at once for this instance, so they can't pool the element before the lines below
                // do.
                Unbind(instance);
                instance->Destroy();
            }
        }
    }
    RoomLayers_UnlinkElement(layer, element);
    element->layer = nullptr;
    RoomLayers_ReturnElement(element);
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Instances on layers
// ------------------------------------------------------------------------------------------------

void RoomLayers_BindInstance(CGameRoom* room, CInstance* instance)
{
    // An instance that is already on a layer stays there. To move one, unbind it first, as
    // RoomLayers_InstanceDepthChanged does.
    if (room == nullptr || instance == nullptr || !g_version2 || OnLayer(instance))
    {
        return;
    }
    RoomLayers_AddInstanceToLayer(room, PlaceFor(room, instance), instance);
}

namespace
{

// RoomLayers_AddInstanceToLayer with the room's element of the instance's id already looked up
// (found, null when there is none). True when the instance fills the element found.
bool AddInstanceWithElement(CGameRoom* room, CRoomLayer* layer, CInstance* instance,
                            CLayerInstanceElement* found)
{
    if (room == nullptr || layer == nullptr || instance == nullptr || OnLayer(instance))
    {
        return false;
    }
    CLayerInstanceElement* element = nullptr;
    // An element of this id without an instance is one waiting to be filled, and it is bound in
    // place. If it already has an instance, the call is a repeat and changes nothing.
    if (found != nullptr)
    {
        element = found;
        if (element->instance != nullptr)
        {
            GetDebugConsole().Output("Attempting to add instance %d multiple times to a layer\n",
                                     instance->id);
            return false;
        }
    }
    const bool reused = element != nullptr;
    if (!reused)
    {
        element = RoomLayers_Take<CLayerInstanceElement>();
        // A new element takes the next id of the counter shared by all rooms' layers, whereas a
        // reused one keeps the id it has.
        element->id = g_layers.elementIdCounter++;
        element->instanceId = instance->id;
    }
    element->instance = instance;
    instance->instanceFlags |= kInstanceOnLayer;
    instance->layerId = layer->id;
    // The instance takes the layer's depth and loses any fraction: one of depth 5.7 that PlaceFor
    // put on the managed layer of depth 5 ends at 5.0.
    instance->depth = static_cast<float>(layer->depth);
    element->instantiated = true;
    if (!reused)
    {
        RoomLayers_LinkElement(room, layer, element,
                               (instance->instanceFlags & kInstanceInDeactivatedList) != 0);
    }
    else if (instance->IsDeactivated() && element->layer != nullptr)
    {
        // A reused element is already linked, so a deactivated instance's element is moved to the
        // end by hand. This relies on RoomLayers_UnlinkElement leaving element->layer as it was,
        // since the next line reads it.
        RoomLayers_UnlinkElement(element->layer, element);
        AppendElement(element->layer, element);
    }
    return reused;
}

}  // namespace

// Looks up the element by the instance's own id and leaves the rest to AddInstanceWithElement,
// which also handles a null layer. A found element without an instance is filled instead of a
// second one being made.
void RoomLayers_AddInstanceToLayer(CGameRoom* room, CRoomLayer* layer, CInstance* instance)
{
    if (room == nullptr || instance == nullptr)
    {
        return;
    }
    const auto* found = room->layers.instanceElements.Find(instance->id);
    AddInstanceWithElement(room, layer, instance, found != nullptr ? found->value : nullptr);
}

// Binds an instance to the layer of the element with placedId. The instance may have another id:
// with placedId 100 and instance id 250, element 100 gives the layer, while element 250 is the one
// to fill, or a new one is made if there is none. Returns true only when an existing element was
// filled.
bool RoomLayers_AddPlacedInstance(CGameRoom* room, CInstance* instance, int32_t placedId,
                                  const PlacedElements* placed)
{
    if (room == nullptr || instance == nullptr)
    {
        return false;
    }
    // The array of placed elements replaces the room's map for both look-ups when it has entries;
    // the two sources are not mixed within one call.
    const bool fromArray = placed != nullptr && !placed->byId.empty();
    const auto elementOf = [room, placed, fromArray](int32_t id) -> CLayerInstanceElement* {
        if (fromArray)
        {
            return placed->At(id);
        }
        const auto* found = room->layers.instanceElements.Find(id);
        return found != nullptr ? found->value : nullptr;
    };
    CLayerInstanceElement* element = elementOf(placedId);
    // Without a placed element, or with one that is on no layer, the id is -1, the same value an
    // unbound instance carries.
    const int32_t layerId =
        element != nullptr && element->layer != nullptr ? element->layer->id : -1;
    if (instance->id != placedId)
    {
        element = elementOf(instance->id);
    }
    return AddInstanceWithElement(room, RoomLayers_FindLayer(room, layerId), instance, element);
}

void RoomLayers_InstanceDepthChanged(CGameRoom* room, CInstance* instance)
{
    if (room == nullptr || instance == nullptr || !OnLayer(instance))
    {
        return;
    }
    CRoomLayer* layer = RoomLayers_FindLayer(room, instance->layerId);
    if (layer == nullptr)
    {
        return;
    }
    const int32_t depth = TruncatedDepth(instance->depth);
    // A change within the same whole number needs no other layer: at layer depth 100, a depth of
    // 100.4 stays where it is.
    if (depth == layer->depth)
    {
        return;
    }
    if (std::fabs(instance->depth - static_cast<float>(layer->depth)) < kLayerFollowDistance &&
        layer->managed && layer->elementCount == 1)
    {
        // The layer follows only if its single element is this instance's own; another element
        // must not be dragged to a new depth.
        const auto* mapped = room->layers.instanceElements.Find(instance->id);
        if (mapped != nullptr && layer->firstElement == mapped->value)
        {
            // Merging is allowed here, so the layer may be pooled by this call and must not be
            // used afterwards.
            RoomLayers_SetLayerDepth(room, layer, depth, true);
        }
        return;
    }
    // Detaching can destroy the old layer if it was managed and is now empty.
    // RoomLayers_DetachInstance also has early returns that leave the binding in place, so Unbind
    // is called again; otherwise RoomLayers_BindInstance would return without doing anything.
    RoomLayers_DetachInstance(room, layer, instance);
    Unbind(instance);
    RoomLayers_BindInstance(room, instance);
}

// Changes the depth and restores the rising order of the layer list, which the depth searches
// depend on. With `merge`, a managed layer that rises to the depth of another managed layer is
// merged into that one and pooled, so the caller must not use the pointer afterwards.
void RoomLayers_SetLayerDepth(CGameRoom* room, CRoomLayer* layer, int32_t depth, bool merge)
{
    if (room == nullptr || layer == nullptr || layer->depth == depth)
    {
        return;
    }
    const int32_t old = layer->depth;
    layer->depth = depth;
    if (depth < old)
    {
        CRoomLayer* after = layer->prev;
        // Going down, the layer passes all those of equal or greater depth and lands in front of
        // its equals: with depths 10, 20 and 30, moving the 30 to 20 puts it between 10 and the
        // old 20.
        while (after != nullptr && after->depth >= depth)
        {
            after = after->prev;
        }
        if (after != layer->prev)
        {
            MoveLayerAfter(room, layer, after);
        }
        return;
    }
    // Going up, the layer lands behind its equals: with depths 10, 20 and 30, moving the 10 to 20
    // puts it between the old 20 and 30. Only on this way is a layer to merge with looked for.
    for (CRoomLayer* at = layer->next; at != nullptr; at = at->next)
    {
        if (at->depth == depth && merge && at->managed && layer->managed)
        {
            MergeLayers(room, layer, at);
            return;
        }
        // The first deeper layer ends the walk, and the one before it is the new neighbour. If
        // that is the layer itself, it is already in place, and moving it after itself would break
        // the list.
        if (at->depth > depth)
        {
            if (at->prev != layer)
            {
                MoveLayerAfter(room, layer, at->prev);
            }
            return;
        }
    }
    // No deeper layer was found, so the layer belongs at the end. The test again keeps it from
    // being placed after itself.
    if (room->layers.last != layer)
    {
        MoveLayerAfter(room, layer, room->layers.last);
    }
}

// Takes the instance off its layer without destroying it. If the layer can't be found, there is no
// list to correct and only the instance's own marks are cleared.
void RoomLayers_RemoveInstance(CGameRoom* room, CInstance* instance)
{
    if (room == nullptr || instance == nullptr || !OnLayer(instance))
    {
        return;
    }
    if (CRoomLayer* layer = RoomLayers_FindLayer(room, instance->layerId))
    {
        RoomLayers_DetachInstance(room, layer, instance);
        return;
    }
    Unbind(instance);
}

// Removes the instance's element from the layer and from both maps, pools it and unbinds the
// instance. A managed layer left empty is destroyed too, so the caller must not count on `layer`
// afterwards. If no element is mapped, or it lies on another layer, nothing changes and the
// instance stays bound.
void RoomLayers_DetachInstance(CGameRoom* room, CRoomLayer* layer, CInstance* instance)
{
    if (room == nullptr || layer == nullptr || instance == nullptr || !OnLayer(instance))
    {
        return;
    }
    const auto* found = room->layers.instanceElements.Find(instance->id);
    if (found == nullptr || found->value->layer == nullptr)
    {
        return;
    }
    // The element is copied out of the map entry first, because removing the entry below makes
    // `found` unusable.
    CLayerInstanceElement* element = found->value;
    if (element->layer != layer)
    {
        GetDebugConsole().Output(
            "Layer system integrity compromised, instance %d not on layer %d\n", instance->id,
            layer->id);
        return;
    }
    room->layers.elementIds.Remove(element->id);
    room->layers.instanceElements.Remove(instance->id);
    RoomLayers_UnlinkElement(layer, element);
    ForgetLastHit(room, element);
    RoomLayers_ReturnElement(element);
    Unbind(instance);
    if (layer->managed && layer->elementCount == 0)
    {
        RoomLayers_DestroyLayer(room, layer->id);
    }
}

void RoomLayers_MoveDeactivatedToEnd(CRoomLayer* layer)
{
    if (layer == nullptr)
    {
        return;
    }
    // The walk goes from the last element to the first; each element of a deactivated instance
    // met on the way goes to the end, so they end up in the reverse of their order.
    std::vector<CLayerElement*> moving;
    // The elements are collected first and moved in a second pass. Moving one during the walk
    // would change its prev link to the former last element, and the walk would start over from
    // the end. For example, A, d1, B, d2 with d1 and d2 deactivated becomes A, B, d2, d1.
    for (CLayerElement* at = layer->lastElement; at != nullptr; at = at->prev)
    {
        if (at->type == kLayerElementInstance)
        {
            const CInstance* bound = static_cast<CLayerInstanceElement*>(at)->instance;
            if (bound != nullptr && bound->IsDeactivated())
            {
                moving.push_back(at);
            }
        }
    }
    for (CLayerElement* element : moving)
    {
        RoomLayers_UnlinkElement(layer, element);
        AppendElement(layer, element);
    }
}

// Puts the element where the instance's state wants it within its layer: at the end when the
// instance is deactivated, at the front when it is active. The layer and the depth stay the same.
void RoomLayers_UpdateInstanceOrder(CGameRoom* room, CInstance* instance)
{
    if (room == nullptr || instance == nullptr || !g_version2 || !OnLayer(instance))
    {
        return;
    }
    CRoomLayer* layer = RoomLayers_FindLayer(room, instance->layerId);
    const auto* found = room->layers.instanceElements.Find(instance->id);
    if (layer == nullptr || found == nullptr || found->value->layer == nullptr)
    {
        return;
    }
    CLayerInstanceElement* element = found->value;
    if (element->layer != layer)
    {
        return;
    }
    RoomLayers_UnlinkElement(layer, element);
    if (instance->IsDeactivated())
    {
        AppendElement(layer, element);
    }
    else
    {
        // The mirror image of AppendElement, including the count, for an element that
        // RoomLayers_UnlinkElement has just taken out.
        element->next = layer->firstElement;
        element->prev = nullptr;
        (layer->firstElement != nullptr ? layer->firstElement->prev : layer->lastElement) = element;
        layer->firstElement = element;
        ++layer->elementCount;
    }
}

// ------------------------------------------------------------------------------------------------
// Deleting elements and layers
// ------------------------------------------------------------------------------------------------

void RoomLayers_DeleteElement(CGameRoom* room, int32_t elementId, bool destroyEmptyManagedLayer,
                              bool destroyInstance)
{
    if (room == nullptr)
    {
        return;
    }
    CLayerElement* element = RoomLayers_FindElement(room, elementId);
    if (element == nullptr || element->layer == nullptr)
    {
        return;
    }
    // The layer is read before the element is disposed of, since that clears element->layer and
    // pools the element.
    CRoomLayer* layer = element->layer;
    DisposeElement(room, layer, element, destroyInstance);
    if (destroyEmptyManagedLayer && layer->managed && layer->elementCount == 0)
    {
        RoomLayers_DestroyLayer(room, layer->id);
    }
}

// Works like RoomLayers_DeleteElement for callers that already hold the element. An emptied
// managed layer stays, which suits RoomLayers_DestroyLayer and RoomLayers_ClearRoom, as they pool
// the layer themselves. `layer` must be the one the element is on.
void RoomLayers_FreeElement(CGameRoom* room, CRoomLayer* layer, CLayerElement* element,
                            bool destroyInstance)
{
    if (room == nullptr || layer == nullptr || element == nullptr)
    {
        return;
    }
    DisposeElement(room, layer, element, destroyInstance);
}

void RoomLayers_DestroyLayer(CGameRoom* room, int32_t layerId)
{
    CRoomLayer* layer = RoomLayers_FindLayer(room, layerId);
    if (layer == nullptr || layer->destroying)
    {
        return;
    }
    // Freeing the elements destroys instances, which can lead back to this layer. The mark makes a
    // nested call return, so the layer is unlinked and pooled only once.
    layer->destroying = true;
    // The first element is read anew on each pass, as destroying one instance may have removed
    // other elements. Instances go with the layer here, unlike in RoomLayers_ClearRoom.
    while (layer->firstElement != nullptr)
    {
        RoomLayers_FreeElement(room, layer, layer->firstElement, true);
    }
    RoomLayers_UnlinkLayer(room, layer);
    RoomLayers_ReturnLayer(layer);
}

// ------------------------------------------------------------------------------------------------
// Run-time objects
// ------------------------------------------------------------------------------------------------

void RoomLayers_InstantiateElement(CGameRoom* room, CRoomLayer* layer, CLayerElement* element)
{
    // An element that is already instantiated is passed over, so repeated calls don't make a
    // second run-time object.
    if (room == nullptr || layer == nullptr || element == nullptr || element->instantiated ||
        element->type < kLayerElementBackground || element->type > kLayerElementSequence)
    {
        return;
    }
    switch (element->type)
    {
        case kLayerElementInstance:
        {
            auto* instanceElement = static_cast<CLayerInstanceElement*>(element);
            CInstance* instance = instanceElement->instanceId < 0
                                      ? nullptr
                                      : g_instanceMap.Find(instanceElement->instanceId);
            // The element stays unmarked when its instance doesn't exist, so a later call can try
            // again.
            if (instance == nullptr)
            {
                return;
            }
            if (OnLayer(instance) && instance->layerId != -1)
            {
                // The instance moves here from the element that bound it elsewhere.
                if (CRoomLayer* other = RoomLayers_FindLayer(room, instance->layerId))
                {
                    for (CLayerElement* at = other->firstElement; at != nullptr; at = at->next)
                    {
                        if (at != element && at->type == kLayerElementInstance &&
                            static_cast<CLayerInstanceElement*>(at)->instance == instance)
                        {
                            // The old element is taken apart step by step and not through
                            // DisposeElement, which would also unbind the instance that is about
                            // to be bound here. The break is needed because `at` has gone back to
                            // the pool and its next link can't be followed.
                            RoomLayers_UnlinkElement(other, at);
                            room->layers.elementIds.Remove(at->id);
                            ForgetLastHit(room, at);
                            RoomLayers_ReturnElement(at);
                            break;
                        }
                    }
                }
                // The instance id now leads to this element, so later look-ups by instance don't
                // reach the one just pooled.
                room->layers.instanceElements.Insert(instance->id, instanceElement);
            }
            instanceElement->instance = instance;
            instance->instanceFlags |= kInstanceOnLayer;
            instance->layerId = layer->id;
            break;
        }
        case kLayerElementTileBlockSet:
            // RoomLayers_FillTileBlocks marks the element as instantiated itself, hence the return
            // instead of a break.
            RoomLayers_FillTileBlocks(room, layer,
                                      static_cast<CLayerTileBlockSetElement*>(element));
            return;
        case kLayerElementSequence:
        {
            auto* sequence = static_cast<CLayerSequenceElement*>(element);
            const int32_t id =
                SERVICE_FILLED(g_layerSequenceHooks, createInstance)
                    ? g_layerSequenceHooks.createInstance(
                          sequence->sequenceIndex, sequence->headPosition, sequence->speedScale)
                    : -1;
            // A missing hook and a failed creation both arrive here as -1. The element stays in
            // its layer unmarked, so RoomLayers_ReleaseElement won't try to free a sequence
            // instance that was never made.
            if (id < 0)
            {
                GetDebugConsole().Output(
                    "Couldn't create new sequence instance for layer element\n");
                return;
            }
            room->AddSequenceElementId(sequence->id);
            sequence->instanceId = id;
            break;
        }
        default:
            break;
    }
    element->instantiated = true;
}

// Gives the element a new id and links it to the layer. The id is returned even if the run-time
// object could not be made; element->instantiated tells whether it was. -1 means that a pointer
// was null and the element was not linked.
int32_t RoomLayers_AddElement(CGameRoom* room, CRoomLayer* layer, CLayerElement* element,
                              bool instantiate)
{
    if (room == nullptr || layer == nullptr || element == nullptr)
    {
        return -1;
    }
    element->id = g_layers.elementIdCounter++;
    RoomLayers_LinkElement(room, layer, element, false);
    if (instantiate)
    {
        RoomLayers_InstantiateElement(room, layer, element);
    }
    return element->id;
}

// Adds the element to the first suitable layer of exactly this depth. With `managed`, only managed
// layers count and a missing one is made; without it, any layer will do, but none is made. On -1
// the element is on no layer and remains the caller's to deal with.
int32_t RoomLayers_AddElementAtDepth(CGameRoom* room, int32_t depth, CLayerElement* element,
                                     bool instantiate, bool managed)
{
    if (room == nullptr || element == nullptr)
    {
        return -1;
    }
    CRoomLayer* target = nullptr;
    for (CRoomLayer* layer = room->layers.first; layer != nullptr && layer->depth <= depth;
         layer = layer->next)
    {
        if (layer->depth == depth && (!managed || layer->managed))
        {
            target = layer;
            break;
        }
    }
    if (target == nullptr)
    {
        if (!managed)
        {
            return -1;
        }
        target = RoomLayers_CreateManagedLayer(room, depth);
    }
    return RoomLayers_AddElement(room, target, element, instantiate);
}

// Copies the element's tile list into a chain of pooled blocks of kTileBlockSize entries. New
// blocks go behind any that are already there, so a filled element must pass through
// RoomLayers_ReleaseElement before it is filled again. An empty list takes no block but still
// counts as instantiated.
void RoomLayers_FillTileBlocks(CGameRoom* room, CRoomLayer* layer,
                               CLayerTileBlockSetElement* element)
{
    if (room == nullptr || layer == nullptr || element == nullptr)
    {
        return;
    }
    const int32_t n = static_cast<int32_t>(element->tiles.size());
    element->tileCount = n;
    TileBlock* block = nullptr;
    for (int32_t j = 0; j < n; ++j)
    {
        // A new block is started at each multiple of the block size: tile kTileBlockSize becomes
        // entry 0 of the second block.
        if (j % kTileBlockSize == 0)
        {
            block = RoomLayers_TakeTileBlock();
            block->prev = element->lastBlock;
            (element->lastBlock != nullptr ? element->lastBlock->next : element->firstBlock) =
                block;
            element->lastBlock = block;
            ++element->blockCount;
        }
        const RoomTileEntry& tile = element->tiles[static_cast<size_t>(j)];
        TileBlockEntry& slot = block->entries[j % kTileBlockSize];
        slot.x = static_cast<float>(tile.x);
        slot.y = static_cast<float>(tile.y);
        slot.backgroundIndex = tile.backgroundIndex;
        slot.left = tile.left;
        slot.top = tile.top;
        slot.width = tile.width;
        slot.height = tile.height;
        slot.depth = tile.depth;
        slot.tileId = tile.id;
        slot.xscale = tile.xScale;
        slot.yscale = tile.yScale;
        // The tile's colour holds alpha in its top byte and the blend colour in the lower three.
        // 0x80FF0000 gives a blend of 0xFF0000 and an alpha of 128 / 255, about 0.5.
        slot.blend = tile.colour & 0xFFFFFFu;
        slot.alpha = static_cast<float>(tile.colour >> 24) / 255.0f;
        slot.visible = true;
        ++block->used;
    }
    element->instantiated = true;
}

// Undoes RoomLayers_InstantiateElement but leaves the element on its layer with its ids and tile
// list, so it can be instantiated again. Nothing happens for an element that isn't instantiated.
void RoomLayers_ReleaseElement(CGameRoom* room, CLayerElement* element)
{
    if (room == nullptr || element == nullptr || !element->instantiated)
    {
        return;
    }
    switch (element->type)
    {
        case kLayerElementInstance:
        {
            auto* instanceElement = static_cast<CLayerInstanceElement*>(element);
            // The instance is found by id and not through the element's pointer, so one that has
            // already left the id map is not touched.
            if (CInstance* instance = g_instanceMap.Find(instanceElement->instanceId))
            {
                Unbind(instance);
            }
            instanceElement->instance = nullptr;
            break;
        }
        case kLayerElementTileBlockSet:
        {
            auto* set = static_cast<CLayerTileBlockSetElement*>(element);
            for (TileBlock* block = set->firstBlock; block != nullptr;)
            {
                // The next link is read before the block goes back to the pool, after which the
                // block must not be used.
                TileBlock* next = block->next;
                RoomLayers_ReturnTileBlock(block);
                block = next;
            }
            set->firstBlock = nullptr;
            set->lastBlock = nullptr;
            set->blockCount = 0;
            break;
        }
        case kLayerElementSequence:
        {
            auto* sequence = static_cast<CLayerSequenceElement*>(element);
            room->RemoveSequenceElementId(sequence->id);
            if (SERVICE_FILLED(g_layerSequenceHooks, freeInstance))
            {
                g_layerSequenceHooks.freeInstance(sequence->instanceId);
            }
            break;
        }
        default:
            break;
    }
    element->instantiated = false;
}

// ------------------------------------------------------------------------------------------------
// Room start, end and clear
// ------------------------------------------------------------------------------------------------

void RoomLayers_StartRoom(CGameRoom* room)
{
    if (room == nullptr || !g_version2)
    {
        return;
    }
    const auto instantiateLayer = [room](CRoomLayer* layer) {
        for (CLayerElement* element = layer->firstElement; element != nullptr;)
        {
            // Instantiating an instance element may return another element of the same layer.
            CLayerElement* next = element->next;
            RoomLayers_InstantiateElement(room, layer, element);
            element = next;
        }
    };
    // The id map holds the instances the start made and no other, each under an id of its own.
    const std::vector<int32_t>& made = room->createdInstanceIds;
    // Equal counts alone would not do: with repeated ids, a look-up by id could miss one of the
    // instances that share it.
    const auto onlyMade = [&made] {
        return !g_instanceMap.HasRepeatedIds() &&
               static_cast<size_t>(g_instanceMap.Count()) == made.size();
    };
    RoomLayerState& state = room->layers;
    const bool bound = state.startBound && room->deactivated.count == 0 && onlyMade();
    // The prepared state serves one start only. It is taken out and reset before either path runs,
    // so a later start goes through all layers unless the state is set again.
    const std::vector<CRoomLayer*> mixedLayers = std::move(state.startLayers);
    state.startBound = false;
    state.startLayers.clear();
    if (bound)
    {
        // The template copy bound every instance it made, each to its own element: what is
        // left to make is the other elements, and nothing is left to bind or move.
        for (CRoomLayer* layer : mixedLayers)
        {
            instantiateLayer(layer);
        }
        return;
    }
    for (CRoomLayer* layer = room->layers.first; layer != nullptr; layer = layer->next)
    {
        instantiateLayer(layer);
    }
    // Most rooms start with every instance on a layer and none deactivated. A new room's
    // instances, looked up in the order they were made, which is the order they lie in memory,
    // tell; the walks below meet them in bucket and layer order, one cache miss each in a room
    // larger than the caches, and are only taken when they have work. The look-ups cover the
    // whole id map when it holds as many instances as were made, under ids of their own; the
    // room's other instances are in its deactivated list.
    bool covered = onlyMade();
    // If the made instances don't cover the map, both answers start as false and both walks below
    // run. The look-ups can only spare a walk, never cause one to be left out wrongly.
    bool allOnLayers = covered;
    bool noneDeactivated = covered && room->deactivated.count == 0;
    constexpr size_t kFetchAhead = 16;
    for (size_t i = 0; covered && i < made.size(); ++i)
    {
        // Asks for the instance 16 places ahead, so its data can be on the way while the ones
        // before it are checked; the test keeps the index within the list.
        if (i + kFetchAhead < made.size())
        {
            g_instanceMap.Prefetch(made[i + kFetchAhead]);
        }
        const CInstance* instance = g_instanceMap.Find(made[i]);
        // An id that finds nothing means the list doesn't describe the map after all, so the
        // shortcut is dropped and both walks are taken.
        if (instance == nullptr)
        {
            covered = allOnLayers = noneDeactivated = false;
            break;
        }
        allOnLayers = allOnLayers && OnLayer(instance);
        noneDeactivated = noneDeactivated && !instance->IsDeactivated();
    }
    if (!allOnLayers)
    {
        // PlaceFor may add managed layers here, and binding links new elements. The deactivated
        // ones are therefore moved to the end only after this walk.
        g_instanceMap.ForEach([room](CInstance* instance) {
            if (!OnLayer(instance))
            {
                RoomLayers_AddInstanceToLayer(room, PlaceFor(room, instance), instance);
            }
        });
    }
    if (!noneDeactivated)
    {
        for (CRoomLayer* layer = room->layers.first; layer != nullptr; layer = layer->next)
        {
            RoomLayers_MoveDeactivatedToEnd(layer);
        }
    }
}

// Releases the run-time objects at the room's end but keeps layers and elements, so the lists can
// be walked by their next links without being changed.
void RoomLayers_ReleaseRoom(CGameRoom* room)
{
    if (room == nullptr)
    {
        return;
    }
    for (CRoomLayer* layer = room->layers.first; layer != nullptr; layer = layer->next)
    {
        for (CLayerElement* element = layer->firstElement; element != nullptr;
             element = element->next)
        {
            RoomLayers_ReleaseElement(room, element);
        }
    }
    RoomLayers_DropScriptInstance();
}

// Pools all elements and layers of the room and empties its maps. Instances are unbound but not
// destroyed, as `false` is passed for them.
void RoomLayers_ClearRoom(CGameRoom* room)
{
    if (room == nullptr)
    {
        return;
    }
    while (CRoomLayer* layer = room->layers.first)
    {
        while (layer->firstElement != nullptr)
        {
            RoomLayers_FreeElement(room, layer, layer->firstElement, false);
        }
        RoomLayers_UnlinkLayer(room, layer);
        RoomLayers_ReturnLayer(layer);
    }
    RoomLayerState& state = room->layers;
    // The maps are replaced by empty ones of the same capacity, so a room filled to the same size
    // again needn't grow them. A map without capacity gets kLayerMapCapacity.
    state.layerIds =
        LayerIdMap(state.layerIds.Capacity() > 0 ? state.layerIds.Capacity() : kLayerMapCapacity);
    state.elementIds = ElementIdMap(state.elementIds.Capacity() > 0 ? state.elementIds.Capacity()
                                                                    : kLayerMapCapacity);
    state.instanceElements =
        InstanceElementMap(state.instanceElements.Capacity() > 0 ? state.instanceElements.Capacity()
                                                                 : kLayerMapCapacity);
    state.lastHitElement = nullptr;
    // startLayers points to layers that have just been pooled. Left in place, the next
    // RoomLayers_StartRoom would walk them.
    state.startBound = false;
    state.startLayers.clear();
}

}  // namespace runner
