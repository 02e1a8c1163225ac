// The general layer built-ins: create, find, order, show, scroll, script and destroy layers,
// query and move elements, switch a layer's instances on and off, and the target room.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/LayerFunctions.h"
#include "Files/Room/LayerFunctionsShared.h"
#include "Files/Room/RoomTable.h"
#include "Platform/Console.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace runner
{

namespace
{

// The shape of the layer getters and setters: default -1, the count check, the layer of
// argument 1 in the target room, then the action; notFound is logged when there is no layer.
template <typename Action>
void WithLayer(RValue* result, int argc, RValue* args, int want, const char* countText,
               double fallback, const char* notFound, Action action)
{
    // Set before any check, so a wrong count or a missing layer leaves the fallback as the answer.
    // Actions that only change the layer do not touch it, which is why such setters answer -1 on
    // success too.
    SetRealResult(result, fallback);
    if (!LayerArgCount(argc, want, countText))
    {
        return;
    }
    CGameRoom* room = RoomLayers_GetTargetRoom();
    // Argument 0 may be a layer name or an id. With no target room this gives null, so an action
    // always receives a room that exists.
    CRoomLayer* layer = LayerArgument(room, args, 0);
    if (layer == nullptr)
    {
        // Passing null for notFound makes a missing layer silent; only the fallback then shows it.
        if (notFound != nullptr)
        {
            LayerLog(notFound);
        }
        return;
    }
    action(room, *layer);
}

// ---- Layers ----------------------------------------------------------------------------------

void F_LayerCreate(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    // The count is checked by hand because the name is optional, while LayerArgCount accepts one
    // exact count only.
    if (argc < 1)
    {
        RaiseErrorText("layer_create() - must have at least 1 argument");
        return;
    }
    const int32_t depth = GetArgInt32(args, 0);
    CGameRoom* room = RoomLayers_GetTargetRoom();
    // Without a name argument the layer is created unnamed, since the default name is built from
    // an id that exists only after creation.
    CRoomLayer* layer =
        RoomLayers_CreateLayer(room, depth, argc >= 2 ? GetArgString(args, 1) : nullptr);
    if (argc < 2)
    {
        // Layer id 31 becomes "_layer_1f". The buffer fits the longest case exactly: 7 characters
        // of prefix, 8 hex digits and the terminator make 16, so a longer prefix needs a larger
        // buffer.
        char name[16];
        std::snprintf(name, sizeof name, "%s_%x", "_layer", static_cast<unsigned>(layer->id));
        layer->name = std::string(name);
    }
    // The id is read before the layer may be handed back below; after that call the layer must not
    // be touched.
    SetRealResult(result, layer->id);
    if (room == nullptr)
    {
        // A layer made with no room belongs to none.
        RoomLayers_ReturnLayer(layer);
    }
}

void F_LayerDestroy(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The layer is destroyed by id, and the reference is not used again once the call has been
    // made. The answer is -1 in every case, so only the log tells that no layer was found.
    WithLayer(result, argc, args, 1, "layer_destroy() - wrong number of arguments", -1,
              "layer_destroy() - layer not found in current room\n",
              [](CGameRoom* room, CRoomLayer& layer) { RoomLayers_DestroyLayer(room, layer.id); });
}

void F_LayerExists(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // A missing layer is an ordinary answer here, so nothing is logged and the result stays 0.
    WithLayer(result, argc, args, 1, "layer_exists() - wrong number of arguments", 0, nullptr,
              [&](CGameRoom*, CRoomLayer&) { SetRealResult(result, 1); });
}

void F_LayerGetId(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 1, "layer_get_id() - wrong number of arguments"))
    {
        return;
    }
    // The argument is always read as a name, unlike in the built-ins that go through
    // LayerArgument, where a number is taken as an id.
    if (CRoomLayer* layer =
            RoomLayers_FindLayerByName(RoomLayers_GetTargetRoom(), GetArgString(args, 0)))
    {
        SetRealResult(result, layer->id);
    }
}

// The ids of the room's layers that are not managed, in list order; with depth, only those of it.
std::vector<double> UnmanagedLayerIds(const CGameRoom* room, const int32_t* depth)
{
    std::vector<double> ids;
    // The room is dereferenced without a test, so callers check it first. A null depth means no
    // depth filter.
    for (const CRoomLayer* l = room->layers.first; l != nullptr; l = l->next)
    {
        if (!l->managed && (depth == nullptr || l->depth == *depth))
        {
            ids.push_back(l->id);
        }
    }
    return ids;
}

void F_LayerGetIdAtDepth(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    std::vector<double> ids;
    const CGameRoom* room = RoomLayers_GetTargetRoom();
    // The count is tested first, so argument 0 is read only when it was passed.
    if (LayerArgCount(argc, 1, "layer_get_id_at_depth() - takes a single argument") &&
        room != nullptr)
    {
        const int32_t depth = GetArgInt32(args, 0);
        ids = UnmanagedLayerIds(room, &depth);
    }
    // The answer is always an array with at least one entry: no match, no room and a wrong count
    // all give an array holding just -1.
    if (ids.empty())
    {
        ids.push_back(-1);
    }
    SetRealArrayResult(result, ids);
}

void F_LayerGetAll(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue*)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 0, "layer_get_all() - doesn't take any arguments"))
    {
        return;
    }
    // Without a room the answer is the number -1, not an array. A room with no unmanaged layers
    // gives an empty array instead, so a script can tell the two apart.
    if (const CGameRoom* room = RoomLayers_GetTargetRoom())
    {
        SetRealArrayResult(result, UnmanagedLayerIds(room, nullptr));
    }
}

void F_LayerGetName(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithLayer(result, argc, args, 1, "layer_get_name() - takes a layer name or ID", -1, nullptr,
              [&](CGameRoom*, CRoomLayer& layer) {
                  // A layer that has no name answers an empty string, whereas a missing layer
                  // answers the number -1.
                  SetStringResult(result, layer.name ? layer.name->c_str() : "");
              });
}

void F_LayerGetDepth(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // A layer can itself lie at depth -1, so the answer alone does not prove that the layer is
    // missing; the logged note does.
    WithLayer(result, argc, args, 1, "layer_get_depth() - wrong number of arguments", -1,
              "layer_get_depth() - layer not found in current room\n",
              [&](CGameRoom*, CRoomLayer& layer) { SetRealResult(result, layer.depth); });
}

void F_LayerDepth(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithLayer(result, argc, args, 2, "layer_depth() - wrong number of parameters", -1,
              "layer_depth() - can't find specified layer\n",
              [&](CGameRoom* room, CRoomLayer& layer) {
                  const int32_t depth = GetArgInt32(args, 1);
                  // An unchanged depth ends here, which spares the reordering of the layer and
                  // keeps its instances out of the depth change list.
                  if (depth == layer.depth)
                  {
                      return;
                  }
                  RoomLayers_SetLayerDepth(room, &layer, depth, false);
                  // Instances carry a depth of their own, so each one on the layer must follow the
                  // layer's new depth. Elements of other types hold no such copy and are skipped.
                  for (CLayerElement* e = layer.firstElement; e != nullptr; e = e->next)
                  {
                      if (e->type != kLayerElementInstance)
                      {
                          continue;
                      }
                      // An element may have no bound instance, as in a room that is not running,
                      // where only the instance id is recorded.
                      if (CInstance* instance = static_cast<CLayerInstanceElement*>(e)->instance)
                      {
                          instance->depth = static_cast<float>(depth);
                          // Writing the field is not enough by itself: the instance is also
                          // queued, so that code working from this list learns of the change.
                          g_depthChangeList.Add(instance);
                      }
                  }
              });
}

// One body serves the four float setters; the member pointer picks the field at compile time, so
// each field has its own function for the row table.
template <float CRoomLayer::*Field>
void F_LayerSetFloat(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The last branch catches every field that is not x, y or hspeed. Another field used with this
    // template would report the layer_vspeed text until it gets a branch of its own.
    const char* text = Field == &CRoomLayer::x   ? "layer_x() - wrong number of arguments"
                       : Field == &CRoomLayer::y ? "layer_y() - wrong number of arguments"
                       : Field == &CRoomLayer::hspeed
                           ? "layer_hspeed() - wrong number of arguments"
                           : "layer_vspeed() - wrong number of arguments";
    WithLayer(result, argc, args, 2, text, -1, nullptr,
              [&](CGameRoom*, CRoomLayer& layer) { layer.*Field = GetArgFloat(args, 1); });
}

// The getter twin of F_LayerSetFloat, with the same chain of texts. A missing layer answers 0
// silently, which is also a valid position or speed.
template <float CRoomLayer::*Field>
void F_LayerGetFloat(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const char* text = Field == &CRoomLayer::x   ? "layer_get_x() - wrong number of arguments"
                       : Field == &CRoomLayer::y ? "layer_get_y() - wrong number of arguments"
                       : Field == &CRoomLayer::hspeed
                           ? "layer_get_hspeed() - wrong number of arguments"
                           : "layer_get_vspeed() - wrong number of arguments";
    WithLayer(result, argc, args, 1, text, 0, nullptr,
              [&](CGameRoom*, CRoomLayer& layer) { SetRealResult(result, layer.*Field); });
}

void F_LayerSetVisible(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithLayer(result, argc, args, 2, "layer_set_visible() - wrong number of arguments", -1,
              "layer_set_visible() - could not find specified layer in current room\n",
              [&](CGameRoom*, CRoomLayer& layer) { layer.visible = GetArgBool(args, 1); });
}

void F_LayerGetVisible(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // A hidden layer and a missing one both answer 0; only the missing one leaves a note on the
    // console.
    WithLayer(result, argc, args, 1, "layer_get_visible() - wrong number of arguments", 0,
              "layer_get_visible() - could not find specified layer in current room\n",
              [&](CGameRoom*, CRoomLayer& layer) { SetRealResult(result, layer.visible ? 1 : 0); });
}

void F_LayerShader(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The id is stored as given, without checking here that it names a shader.
    WithLayer(result, argc, args, 2, "layer_shader() - wrong number of arguments", -1, nullptr,
              [&](CGameRoom*, CRoomLayer& layer) { layer.shaderId = GetArgInt32(args, 1); });
}

void F_LayerGetShader(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithLayer(result, argc, args, 1, "layer_get_shader() - wrong number of arguments", -1, nullptr,
              [&](CGameRoom*, CRoomLayer& layer) { SetRealResult(result, layer.shaderId); });
}

template <bool Begin>
void F_LayerScript(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Begin is a template parameter, so layer_script_begin and layer_script_end share this body
    // while the texts, setters and tests stay paired.
    WithLayer(result, argc, args, 2,
              Begin ? "layer_script_begin() - wrong number of arguments"
                    : "layer_script_end() - wrong number of arguments",
              -1, nullptr, [&](CGameRoom*, CRoomLayer& layer) {
                  if (Begin)
                  {
                      layer.SetBeginScript(&args[1]);
                  }
                  else
                  {
                      layer.SetEndScript(&args[1]);
                  }
                  // Tested after the store, so the answer reflects the new value: the script
                  // instance is ensured only if the layer now has a script, and a call that leaves
                  // it without one does not ask for it.
                  if (Begin ? layer.HasBeginScript() : layer.HasEndScript())
                  {
                      RoomLayers_EnsureScriptInstance();
                  }
              });
}

template <bool Begin>
void F_LayerGetScript(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithLayer(result, argc, args, 1,
              Begin ? "layer_get_script_begin() - wrong number of arguments"
                    : "layer_get_script_end() - wrong number of arguments",
              -1, nullptr, [&](CGameRoom*, CRoomLayer& layer) {
                  // Replaces the -1 that WithLayer put in the result with the stored script value,
                  // whatever its kind.
                  AssignValue(result, Begin ? &layer.beginScript : &layer.endScript);
              });
}

// ---- Instances on layers ---------------------------------------------------------------------

void F_LayerAddInstance(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Stays -1 on every path, success included, so a script learns of a failure through the raised
    // error and not through the answer.
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 2, "layer_add_instance() - wrong number of arguments"))
    {
        return;
    }
    CGameRoom* room = RoomLayers_GetTargetRoom();
    CRoomLayer* layer = LayerArgument(room, args, 0);
    // A missing room also ends here, because LayerArgument then gives null; the code below can
    // rely on room.
    if (layer == nullptr)
    {
        RaiseErrorText("layer_add_instance() - could not find specified layer in current room");
        return;
    }
    const int32_t id = GetArgInt32(args, 1);
    // In the running room the instance itself is moved between layers. In any other room only an
    // element with the instance id is recorded, and no instance is looked up.
    if (room == g_runningRoom)
    {
        CInstance* instance = g_instanceMap.Find(id);
        if (instance == nullptr)
        {
            RaiseErrorText("layer_add_instance() - could not find specified instance");
            return;
        }
        // Removal comes before the add, so the instance does not end up on two layers. It follows
        // the lookup, so an unknown id raises the error without changing any layer.
        RoomLayers_RemoveInstance(room, instance);
        RoomLayers_AddInstanceToLayer(room, layer, instance);
        return;
    }
    // A room that is not running records the instance id; the instance is bound when the room
    // starts.
    if (const auto* found = room->layers.instanceElements.Find(id))
    {
        CLayerInstanceElement* element = found->value;
        // The layer is looked up again by its id and then compared by pointer. This confirms that
        // the layer the element points to is the one the room lists under that id.
        CRoomLayer* on =
            element->layer != nullptr ? RoomLayers_FindLayer(room, element->layer->id) : nullptr;
        // The earlier record of this instance is deleted before the new one is made, so adding the
        // same id twice leaves one element, on the layer named last. An element without a layer
        // matches neither branch and is left alone.
        if (on != nullptr && on == element->layer)
        {
            RoomLayers_DeleteElement(room, element->id, true, false);
        }
        else if (on != nullptr)
        {
            // Reached when the room lists a different layer under the same id. The old element is
            // kept, the mismatch is printed, and the new element is still added below.
            GetDebugConsole().Output(
                "Layer system integrity compromised, instance %d not on layer %d\n", id, on->id);
        }
    }
    // The element carries only the id; its instance is not set here, which is why the other
    // functions test that pointer before using it.
    auto* element = RoomLayers_Take<CLayerInstanceElement>();
    element->instanceId = id;
    RoomLayers_AddElement(room, layer, element, false);
}

void F_LayerHasInstance(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithLayer(result, argc, args, 2, "layer_has_instance() - wrong number of arguments", -1,
              "layer_has_instance() - could not find specified layer in current room\n",
              [&](CGameRoom*, CRoomLayer& layer) {
                  const int32_t which = GetArgInt32(args, 1);
                  // The size of the number decides its meaning: 100000 and above is an instance
                  // id, while 99999 and below is an object index. The answer for something not
                  // found is -1, not 0.
                  if (which > 99999)
                  {
                      const CInstance* instance = g_instanceMap.Find(which);
                      if (instance == nullptr)
                      {
                          LayerLog("layer_has_instance() - could not find specified instance\n");
                          return;
                      }
                      // Both tests are needed: the layer id stored in the instance counts only
                      // while the flag says that the instance is on a layer.
                      if ((instance->instanceFlags & kInstanceOnLayer) != 0 &&
                          instance->layerId == layer.id)
                      {
                          SetRealResult(result, 1);
                      }
                      return;
                  }
                  for (const CLayerElement* e = layer.firstElement; e != nullptr; e = e->next)
                  {
                      const CInstance* instance =
                          e->type == kLayerElementInstance
                              ? static_cast<const CLayerInstanceElement*>(e)->instance
                              : nullptr;
                      // Covers elements of other types as well as instance elements with nothing
                      // bound yet.
                      if (instance == nullptr)
                      {
                          continue;
                      }
                      const CGameObject* object = FindGameObjectInTable(instance->objectIndex);
                      // An exact index match counts even when the object is not in the table.
                      // Otherwise any ancestor matches, so asking for a parent object also finds
                      // instances of its children.
                      if (instance->objectIndex == which ||
                          (object != nullptr && object->InheritsFrom(which)))
                      {
                          SetRealResult(result, 1);
                          return;
                      }
                  }
              });
}

void F_LayerDestroyInstances(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithLayer(result, argc, args, 1, "layer_destroy_instances() - takes one argument", -1,
              "layer_destroy_instances() - can't find specified layer\n",
              [&](CGameRoom* room, CRoomLayer& layer) {
                  // The ids are gathered first because deleting changes the list being walked;
                  // following next from a deleted element would read something that is gone.
                  std::vector<int32_t> ids;
                  for (const CLayerElement* e = layer.firstElement; e != nullptr; e = e->next)
                  {
                      if (e->type == kLayerElementInstance)
                      {
                          ids.push_back(e->id);
                      }
                  }
                  // Deletion goes by element id, not by instance id, so an instance element
                  // without a bound instance is removed as well.
                  for (int32_t id : ids)
                  {
                      RoomLayers_DeleteElement(room, id, false, true);
                  }
              });
}

template <bool Activate>
void F_InstanceLayerActivation(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithLayer(result, argc, args, 1,
              Activate ? "instance_activate_layer() - wrong number of arguments"
                       : "instance_deactivate_layer() - wrong number of arguments",
              0, nullptr, [&](CGameRoom*, CRoomLayer& layer) {
                  // Deactivated instances trail the list: walking from the end reaches them
                  // all before the first active one, and from the front the active ones.
                  for (CLayerElement* e = Activate ? layer.lastElement : layer.firstElement;
                       e != nullptr; e = Activate ? e->prev : e->next)
                  {
                      // Elements of other types and unbound ones are passed over without ending
                      // the walk, so they may stand anywhere between the instances.
                      CInstance* instance = e->type == kLayerElementInstance
                                                ? static_cast<CLayerInstanceElement*>(e)->instance
                                                : nullptr;
                      if (instance == nullptr)
                      {
                          continue;
                      }
                      // Stops at the first instance that is already in the wanted state. With
                      // active A, B and deactivated C, activating starts at C, changes it and
                      // stops at B; deactivating starts at A, changes A and B and stops at C. This
                      // relies on the deactivated instances staying at the end of the list.
                      if (instance->IsDeactivated() != Activate)
                      {
                          break;
                      }
                      instance->SetDeactivated(!Activate);
                      // The flag changes at once but the list order is not touched here, so the
                      // walk can go on; the instance is queued for the code that handles
                      // activation changes.
                      g_activationChangeList.Add(instance);
                  }
              });
}

// ---- Elements --------------------------------------------------------------------------------

void F_LayerGetAllElements(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    WithLayer(result, argc, args, 1, "layer_get_all_elements() - takes one argument", -1,
              "layer_get_all_elements() - can't find specified layer\n",
              [&](CGameRoom*, CRoomLayer& layer) {
                  // Ids of every element type are returned in list order. An empty layer gives an
                  // empty array, a missing layer the number -1.
                  std::vector<double> ids;
                  for (const CLayerElement* e = layer.firstElement; e != nullptr; e = e->next)
                  {
                      ids.push_back(e->id);
                  }
                  SetRealArrayResult(result, ids);
              });
}

// The element an element-id argument names, logging "<name>() - room is invalid\n" or
// "<name>() - can't find specified element\n" when there is none.
CLayerElement* ElementOrLog(CGameRoom* room, const RValue* args, const char* name)
{
    // Longer texts are cut by snprintf and do not overrun the buffer. The names passed in this
    // file come nowhere near the limit.
    char text[128];
    if (room == nullptr)
    {
        std::snprintf(text, sizeof text, "%s() - room is invalid\n", name);
        LayerLog(text);
        return nullptr;
    }
    // Always reads argument 0, so callers check the count first. Any element type is accepted,
    // unlike in ElementArgument.
    CLayerElement* element = RoomLayers_FindElement(room, GetArgInt32(args, 0));
    if (element == nullptr)
    {
        std::snprintf(text, sizeof text, "%s() - can't find specified element\n", name);
        LayerLog(text);
    }
    return element;
}

void F_LayerGetElementLayer(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 1, "layer_get_element_layer() - takes a single parameter"))
    {
        return;
    }
    const CLayerElement* e =
        ElementOrLog(RoomLayers_GetTargetRoom(), args, "layer_get_element_layer");
    if (e == nullptr)
    {
        return;
    }
    // An element can be found in the room and still have no layer; this is logged with its own
    // text so that it differs from an unknown element id.
    if (e->layer == nullptr)
    {
        LayerLog("layer_get_element_layer() - element is not on a valid layer\n");
        return;
    }
    SetRealResult(result, e->layer->id);
}

void F_LayerGetElementType(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 1, "layer_get_element_type() - takes a single parameter"))
    {
        return;
    }
    if (const CLayerElement* e =
            ElementOrLog(RoomLayers_GetTargetRoom(), args, "layer_get_element_type"))
    {
        // The type is answered as its raw number, the same value that the type comparisons in
        // these functions use.
        SetRealResult(result, e->type);
    }
}

void F_LayerElementMove(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    if (!LayerArgCount(argc, 2, "layer_element_move() - takes two parameters"))
    {
        return;
    }
    CGameRoom* room = RoomLayers_GetTargetRoom();
    CLayerElement* e = ElementOrLog(room, args, "layer_element_move");
    if (e == nullptr)
    {
        return;
    }
    // The target is read as an id only; a layer name is not resolved here as it is by
    // LayerArgument. The lookup comes before any change, so an unknown target leaves the element
    // where it was.
    CRoomLayer* target = RoomLayers_FindLayer(room, GetArgInt32(args, 1));
    if (target == nullptr)
    {
        LayerLog("layer_element_move() - can't find target layer\n");
        return;
    }
    // Moving to the layer it is already on does nothing, so the element keeps its place in the
    // list.
    if (e->layer == target)
    {
        return;
    }
    // The element must leave the old list before it joins the new one, because both use the same
    // link fields in the element.
    RoomLayers_UnlinkElement(e->layer, e);
    CInstance* instance = e->type == kLayerElementInstance
                              ? static_cast<CLayerInstanceElement*>(e)->instance
                              : nullptr;
    if (instance != nullptr)
    {
        // An instance keeps its own copy of the layer id, and layer_has_instance reads that copy.
        // Without this update it would still report the old layer after the move.
        instance->layerId = target->id;
        instance->instanceFlags |= kInstanceOnLayer;
    }
    RoomLayers_LinkElement(room, target, e, false);
    // Comes after linking, so the order is worked out with the element already on its new layer.
    if (instance != nullptr)
    {
        RoomLayers_UpdateInstanceOrder(room, instance);
    }
}

void F_LayerInstanceGetInstance(RValue* result, VKObjectBase*, VKObjectBase*, int argc,
                                RValue* args)
{
    // Here the default is -4 and not -1: it is the answer for an unknown id, for an element of
    // another type and when there is no room.
    SetRealResult(result, -4);
    if (!LayerArgCount(argc, 1, "layer_instance_get_instance() - wrong number of arguments"))
    {
        return;
    }
    if (const auto* e = ElementArgumentOf<CLayerInstanceElement>(RoomLayers_GetTargetRoom(), args,
                                                                 0, kLayerElementInstance))
    {
        // Reads the id kept in the element and not the bound instance, so an element recorded in a
        // room that is not running answers too.
        SetRealResult(result, e->instanceId);
    }
}

void F_SequenceInstanceExists(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetBoolResult(result, false);
    if (!LayerArgCount(argc, 1, "sequence_instance_exists() - wrong number of arguments"))
    {
        return;
    }
    CGameRoom* room = RoomLayers_GetTargetRoom();
    if (room == nullptr)
    {
        return;
    }
    const int32_t sequence = GetArgInt32(args, 0);
    // The room's list of sequence element ids is walked, so the layers need not be searched one by
    // one.
    for (int32_t id : room->layers.sequenceElementIds)
    {
        const CLayerElement* e = RoomLayers_FindElement(room, id);
        // An id in the list that no longer finds an element is skipped. The type is tested before
        // the cast, since sequenceIndex exists only in sequence elements.
        if (e != nullptr && e->type == kLayerElementSequence &&
            static_cast<const CLayerSequenceElement*>(e)->sequenceIndex == sequence)
        {
            SetBoolResult(result, true);
            return;
        }
    }
}

// ---- Draw depth and the target room ---------------------------------------------------------

void F_LayerForceDrawDepth(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (!LayerArgCount(argc, 2, "layer_force_draw_depth() - takes two parameters"))
    {
        return;
    }
    g_layers.forceDrawDepth = GetArgBool(args, 0);
    // The depth is kept within -16000 and 16000, so 20000 is stored as 16000. It is stored even
    // when argument 0 turns forcing off.
    g_layers.forcedDrawDepth =
        std::clamp(static_cast<float>(GetArgInt32(args, 1)), -16000.0f, 16000.0f);
}

void F_LayerIsDrawDepthForced(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, g_layers.forceDrawDepth ? 1 : 0);
}

void F_LayerGetForcedDepth(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // Gives the stored depth whether or not forcing is on; layer_is_draw_depth_forced tells if it
    // applies.
    SetRealResult(result, g_layers.forcedDrawDepth);
}

void F_LayerSetTargetRoom(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The room number is stored unchecked and stays in force for all later layer built-ins that
    // ask for the target room, until it is set again or reset.
    g_layers.targetRoom = GetArgInt32(args, 0);
}

void F_LayerResetTargetRoom(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // The value -1 stands for no target room, which is also what layer_get_target_room answers
    // afterwards.
    g_layers.targetRoom = -1;
}

void F_LayerGetTargetRoom(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, g_layers.targetRoom);
}

// Each row ties a script name to its function and argument count. The template functions appear
// once per variant, so the template argument must agree with the name: the wrong one would still
// compile and act on another field or in the other direction.
const BuiltinRow kGeneralRows[] = {
    {"instance_activate_layer", F_InstanceLayerActivation<true>, 1},
    {"instance_deactivate_layer", F_InstanceLayerActivation<false>, 1},
    {"layer_add_instance", F_LayerAddInstance, 2},
    {"layer_create", F_LayerCreate, 2},
    {"layer_depth", F_LayerDepth, 2},
    {"layer_destroy", F_LayerDestroy, 1},
    {"layer_destroy_instances", F_LayerDestroyInstances, 1},
    {"layer_element_move", F_LayerElementMove, 2},
    {"layer_exists", F_LayerExists, 1},
    {"layer_force_draw_depth", F_LayerForceDrawDepth, 2},
    {"layer_get_all", F_LayerGetAll, 0},
    {"layer_get_all_elements", F_LayerGetAllElements, 1},
    {"layer_get_depth", F_LayerGetDepth, 1},
    {"layer_get_element_layer", F_LayerGetElementLayer, 1},
    {"layer_get_element_type", F_LayerGetElementType, 1},
    {"layer_get_forced_depth", F_LayerGetForcedDepth, 0},
    {"layer_get_hspeed", F_LayerGetFloat<&CRoomLayer::hspeed>, 1},
    {"layer_get_id", F_LayerGetId, 1},
    {"layer_get_id_at_depth", F_LayerGetIdAtDepth, 1},
    {"layer_get_name", F_LayerGetName, 1},
    {"layer_get_script_begin", F_LayerGetScript<true>, 1},
    {"layer_get_script_end", F_LayerGetScript<false>, 1},
    {"layer_get_shader", F_LayerGetShader, 1},
    {"layer_get_target_room", F_LayerGetTargetRoom, 0},
    {"layer_get_visible", F_LayerGetVisible, 1},
    {"layer_get_vspeed", F_LayerGetFloat<&CRoomLayer::vspeed>, 1},
    {"layer_get_x", F_LayerGetFloat<&CRoomLayer::x>, 1},
    {"layer_get_y", F_LayerGetFloat<&CRoomLayer::y>, 1},
    {"layer_has_instance", F_LayerHasInstance, 2},
    {"layer_hspeed", F_LayerSetFloat<&CRoomLayer::hspeed>, 2},
    {"layer_instance_get_instance", F_LayerInstanceGetInstance, 1},
    {"layer_is_draw_depth_forced", F_LayerIsDrawDepthForced, 0},
    {"layer_reset_target_room", F_LayerResetTargetRoom, 0},
    {"layer_script_begin", F_LayerScript<true>, 2},
    {"layer_script_end", F_LayerScript<false>, 2},
    {"layer_set_target_room", F_LayerSetTargetRoom, 1},
    {"layer_set_visible", F_LayerSetVisible, 2},
    {"layer_shader", F_LayerShader, 2},
    {"layer_vspeed", F_LayerSetFloat<&CRoomLayer::vspeed>, 2},
    {"layer_x", F_LayerSetFloat<&CRoomLayer::x>, 2},
    {"layer_y", F_LayerSetFloat<&CRoomLayer::y>, 2},
    {"sequence_instance_exists", F_SequenceInstanceExists, 1},
};

}  // namespace

// The only way out of the unnamed namespace for these functions. The span points at a constant
// array with static storage, so it can be kept after the call.
std::span<const BuiltinRow> LayerGeneralRows()
{
    return kGeneralRows;
}

}  // namespace runner
