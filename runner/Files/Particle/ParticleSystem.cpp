// The particle system and emitter tables, the layer elements that draw systems in layered rooms,
// the deferred depth list, the moves at room end and start, particle creation and emitter bursts.
#include "Files/Code/GameFormat.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Object/RunningRoom.h"
#include "Files/Particle/ParticleRoomHooks.h"
#include "Files/Particle/Particle_Main.h"
#include "Platform/Console.h"
#include "Platform/Random.h"
#include "Platform/ServiceCheck.h"

#include <algorithm>
#include <cmath>

namespace runner
{

// Systems live in one table of owned slots, and a system's index is its slot, so destroying one
// empties the slot without moving the others. When g_version2 is set, a system is drawn through a
// layer element held by the running room, and the system keeps just that element's id, with -1 for
// none. Elements enter and leave rooms through g_particleRoomHooks. Depth changes are queued and
// applied together; room end strips the elements and room start builds new ones. Emitters belong
// to a system and make their particles through the same call as direct creation.
ParticleRoomHooks g_particleRoomHooks;

std::string ParticleRoomHooks_Missing()
{
    ServiceCheck check("the particle systems'");
    SERVICE_NEED_LIST(check, PARTICLE_ROOM_HOOKS_ENTRIES, g_particleRoomHooks);
    return check.Line();
}

namespace
{

constexpr size_t kDepthListStart = 32;
constexpr int32_t kParticleGrowth = 100;

struct SystemTables
{
    std::vector<std::unique_ptr<ParticleSystem>> systems;
    // Running total of emitters in use across the systems. Particle_CountEmitters returns it
    // without counting, so code that creates, frees or drops an emitter has to adjust it.
    int32_t liveEmitters = 0;
    // Holds system indices rather than pointers: a system destroyed while queued is simply not
    // found when the list is applied.
    std::vector<int32_t> depthList;
    // Per system index: the name of the layer a kept system sat on at the last room end.
    std::vector<std::optional<std::string>> savedLayerNames;
};

SystemTables& Tables()
{
    static SystemTables tables;
    return tables;
}

// The running room's layer lifecycle, through its hooks: an id of -1 when the running room takes
// no element.
int32_t RoomAddElement(CRoomLayer* layer, CLayerElement* element)
{
    return SERVICE_FILLED(g_particleRoomHooks, addElement)
               ? g_particleRoomHooks.addElement(layer, element)
               : -1;
}

int32_t RoomAddElementAtDepth(int32_t depth, CLayerElement* element)
{
    return SERVICE_FILLED(g_particleRoomHooks, addElementAtDepth)
               ? g_particleRoomHooks.addElementAtDepth(depth, element)
               : -1;
}

RoomLayerState* TargetLayers()
{
    return SERVICE_CALL(g_particleRoomHooks, targetLayers);
}

void Log(const char* text)
{
    GetDebugConsole().Output("%s\n", text);
}

// Checks only that the slot exists, so the result may be an emitter that is no longer in use;
// callers that care test inUse themselves. The pointer goes stale once the system's emitter list
// grows or is freed.
ParticleEmitter* EmitterOf(int32_t system, int32_t emitter)
{
    ParticleSystem* s = ParticleSystem_Get(system);
    if (s == nullptr || emitter < 0 || static_cast<size_t>(emitter) >= s->emitters.size())
    {
        return nullptr;
    }
    return &s->emitters[static_cast<size_t>(emitter)];
}

// A new element for the system on a managed layer of the current room at the depth; -1 when
// there is no room to hold it.
int32_t AddElementAtDepth(int32_t index, int32_t depth)
{
    CLayerParticleElement* element = RoomLayers_NewParticleSystemElement();
    element->systemIndex = index;
    const int32_t id = RoomAddElementAtDepth(depth, element);
    // A negative id means no room took the element, so it is still ours and has to go back. With a
    // valid id the room holds it and it must not be returned here.
    if (id < 0)
    {
        RoomLayers_ReturnElement(element);
    }
    return id;
}

// The system's element leaves the current room.
void DeleteElement(ParticleSystem& system)
{
    if (system.layerElement >= 0)
    {
        SERVICE_CALL(g_particleRoomHooks, deleteElement, system.layerElement);
    }
    // Reset even when there was nothing to delete, so a second call does nothing and
    // Particle_RoomStart sees a system that needs an element.
    system.layerElement = -1;
}

// Leaves liveEmitters alone: callers subtract the emitters in use first, because afterwards there
// is nothing left to count.
void FreeEmitters(ParticleSystem& system)
{
    system.emitters.clear();
    system.emitters.shrink_to_fit();
}

// Takes a fresh record at the end of the system's list.
Particle* AppendParticle(ParticleSystem& system)
{
    // The vector's size is storage and count is how many records are in use, so records past count
    // are spare. With count and size both 100, the vector grows to 200 and the next 99 appends
    // need no resize. Growing may move the records, so a returned pointer is good only until the
    // next append.
    if (static_cast<size_t>(system.count) >= system.particles.size())
    {
        system.particles.resize(static_cast<size_t>(system.count) + kParticleGrowth);
    }
    Particle* particle = &system.particles[static_cast<size_t>(system.count)];
    *particle = Particle{};
    ++system.count;
    return particle;
}

// Drops the fraction towards zero, so 3.7 gives 3 and -3.7 gives -3.
int32_t Truncated(float depth)
{
    return static_cast<int32_t>(depth);
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Systems
// ------------------------------------------------------------------------------------------------

int32_t ParticleSystem_Create(int32_t layer, bool persistent)
{
    // The element is placed before a table slot is taken, so a failed placement returns -1 without
    // using up an index.
    SystemTables& t = Tables();
    CLayerParticleElement* element = nullptr;
    int32_t elementId = -1;
    const CRoomLayer* holder = nullptr;
    if (g_version2)
    {
        element = RoomLayers_NewParticleSystemElement();
        if (layer == -1)
        {
            // Without a current room the system gets its element at the next room start.
            elementId = RoomAddElementAtDepth(0, element);
            if (elementId < 0)
            {
                RoomLayers_ReturnElement(element);
                element = nullptr;
            }
        }
        else
        {
            RoomLayerState* target = TargetLayers();
            // The layer id is looked up in the target room, which need not be the running one. An
            // unknown id makes the whole creation fail.
            CRoomLayer* found = RoomLayers_FindLayer(target, layer);
            if (found == nullptr)
            {
                RoomLayers_ReturnElement(element);
                return -1;
            }
            // Elements can only be added to the running room here. For another target room the id
            // serves as a check alone, and the system sits at depth 0 of the running room.
            if (target != g_runningRoom.Layers())
            {
                elementId = RoomAddElementAtDepth(0, element);
            }
            else
            {
                elementId = RoomAddElement(found, element);
                holder = found;
            }
        }
        // Catches a refused add on the explicit layer path. The path for layer -1 has already set
        // element to null, so there the system is still created, just without an element.
        if (element != nullptr && elementId < 0)
        {
            RoomLayers_ReturnElement(element);
            return -1;
        }
    }

    // Takes the lowest empty slot: with slots 0 and 2 filled, the new system gets index 1. The
    // table grows only when no slot is empty.
    size_t slot = 0;
    while (slot < t.systems.size() && t.systems[slot] != nullptr)
    {
        ++slot;
    }
    if (slot == t.systems.size())
    {
        t.systems.emplace_back();
    }
    t.systems[slot] = std::make_unique<ParticleSystem>();
    const auto index = static_cast<int32_t>(slot);
    ParticleSystem_Clear(index, false);
    if (g_version2)
    {
        ParticleSystem& system = *t.systems[slot];
        if (element != nullptr)
        {
            // The index is known only now, after the element was added, so the link back to the
            // system is filled in late.
            element->systemIndex = index;
        }
        system.layerElement = elementId;
        system.destroyAtRoomEnd = !persistent;
        if (holder != nullptr)
        {
            // Has to follow ParticleSystem_Clear, which sets the depth to 0. The system takes over
            // the depth of the layer it was put on.
            system.depth = static_cast<float>(holder->depth);
        }
    }
    return index;
}

// Returns a system to its starting state but keeps its index, its destroyAtRoomEnd flag and,
// unless rehome moves it, its element. Creation and destruction pass false because they handle the
// element themselves.
void ParticleSystem_Clear(int32_t index, bool rehome)
{
    ParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr)
    {
        return;
    }
    // Must come before the emitters are freed, as the count is taken from their inUse flags.
    Tables().liveEmitters -=
        static_cast<int32_t>(std::count_if(system->emitters.begin(), system->emitters.end(),
                                           [](const ParticleEmitter& e) { return e.inUse; }));
    system->particles.clear();
    system->particles.shrink_to_fit();
    system->count = 0;
    FreeEmitters(*system);
    system->oldToNew = true;
    system->depth = 0.0f;
    system->x = 0.0f;
    system->y = 0.0f;
    system->automaticUpdate = true;
    system->automaticDraw = true;
    if (rehome && g_version2)
    {
        CRoomLayer* layer = nullptr;
        const CLayerElement* element =
            system->layerElement >= 0
                ? RoomLayers_FindElement(g_runningRoom.Layers(), system->layerElement, &layer)
                : nullptr;
        // Depth is 0 again, so the element has to be on a layer of depth 0. One that already is
        // stays where it is; otherwise, or when the system has no element, a new one is made.
        if (element == nullptr || layer == nullptr || layer->depth != 0)
        {
            DeleteElement(*system);
            system->layerElement = AddElementAtDepth(index, 0);
        }
    }
}

void ParticleSystem_Destroy(int32_t index)
{
    ParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr)
    {
        return;
    }
    // Clearing first takes this system's emitters off the live total. With rehome true it could
    // add a new element just before the system goes away.
    ParticleSystem_Clear(index, false);
    if (g_version2)
    {
        // The element id is stored in the system, so the element has to leave the room before the
        // slot is reset.
        DeleteElement(*system);
    }
    Tables().systems[static_cast<size_t>(index)].reset();
}

void ParticleSystem_FreeAll()
{
    SystemTables& t = Tables();
    // Destroying one by one takes the elements out of the room, which dropping the table alone
    // would not do. Destroy empties slots without shrinking the table, so the loop bound holds.
    for (size_t i = 0; i < t.systems.size(); ++i)
    {
        ParticleSystem_Destroy(static_cast<int32_t>(i));
    }
    t.systems.clear();
    t.systems.shrink_to_fit();
    t.depthList.clear();
    t.savedLayerNames.clear();
    t.liveEmitters = 0;
}

bool ParticleSystem_Exists(int32_t index)
{
    return ParticleSystem_Get(index) != nullptr;
}

ParticleSystem* ParticleSystem_Get(int32_t index)
{
    const SystemTables& t = Tables();
    if (index < 0 || static_cast<size_t>(index) >= t.systems.size())
    {
        return nullptr;
    }
    return t.systems[static_cast<size_t>(index)].get();
}

// Counts slots, empty ones included, so it is the upper bound for walking indices;
// Particle_CountSystems gives the number that exist.
int32_t ParticleSystem_TableLength()
{
    return static_cast<int32_t>(Tables().systems.size());
}

int32_t Particle_CountSystems()
{
    int32_t count = 0;
    for (const auto& system : Tables().systems)
    {
        count += system != nullptr ? 1 : 0;
    }
    return count;
}

int32_t Particle_CountEmitters()
{
    return Tables().liveEmitters;
}

// ------------------------------------------------------------------------------------------------
// Depth and layer
// ------------------------------------------------------------------------------------------------

void ParticleSystem_SetDepth(int32_t index, float depth)
{
    ParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr)
    {
        return;
    }
    // The new depth is readable at once, but the element moves only when
    // Particle_ProcessDeferredDepths runs. Setting the depth 5 and then 9 before that queues the
    // index once and moves the element once, to 9.
    system->depth = depth;
    std::vector<int32_t>& list = Tables().depthList;
    if (std::find(list.begin(), list.end(), index) != list.end())
    {
        return;
    }
    // Capacity starts at 32 and doubles when full: 32, 64, 128.
    if (list.capacity() < kDepthListStart)
    {
        list.reserve(kDepthListStart);
    }
    else if (list.size() == list.capacity())
    {
        list.reserve(list.capacity() * 2);
    }
    list.push_back(index);
}

// Replaces the element even if the depth is unchanged, so a system on a named layer moves to a
// managed layer at its depth. The stored float keeps its fraction; only the layer's depth is
// truncated.
void ParticleSystem_ApplyDepth(int32_t index)
{
    ParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr || !g_version2)
    {
        return;
    }
    DeleteElement(*system);
    system->layerElement = AddElementAtDepth(index, Truncated(system->depth));
}

void Particle_ProcessDeferredDepths()
{
    std::vector<int32_t>& list = Tables().depthList;
    // Walks by index and rereads the size on each pass, so the loop stays valid if the list grows
    // meanwhile.
    for (size_t i = 0; i < list.size(); ++i)
    {
        ParticleSystem_ApplyDepth(list[i]);
    }
    list.clear();
}

void ParticleSystem_SetLayer(int32_t index, int32_t layerId)
{
    ParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr || !g_version2)
    {
        return;
    }
    // The old element goes first. If placement then fails, the system is left with layerElement
    // -1, which Particle_RoomStart looks for.
    DeleteElement(*system);
    CLayerParticleElement* element = RoomLayers_NewParticleSystemElement();
    element->systemIndex = index;
    RoomLayerState* target = TargetLayers();
    if (target == nullptr)
    {
        RoomLayers_ReturnElement(element);
        return;
    }
    if (target == g_runningRoom.Layers())
    {
        // Only a layer found in the running room gives the system its depth. With another target
        // room or an unknown id, control falls through to a layer at the system's present depth.
        if (CRoomLayer* layer = RoomLayers_FindLayer(target, layerId))
        {
            const int32_t id = RoomAddElement(layer, element);
            if (id < 0)
            {
                RoomLayers_ReturnElement(element);
                return;
            }
            system->layerElement = id;
            system->depth = static_cast<float>(layer->depth);
            return;
        }
    }
    const int32_t id = RoomAddElementAtDepth(Truncated(system->depth), element);
    if (id < 0)
    {
        RoomLayers_ReturnElement(element);
        return;
    }
    system->layerElement = id;
}

int32_t ParticleSystem_GetLayer(int32_t index)
{
    const ParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr || system->layerElement < 0)
    {
        return -1;
    }
    CRoomLayer* layer = nullptr;
    // The layer is looked up from the element each time rather than stored, so the answer follows
    // the element if it now sits on another layer.
    if (RoomLayers_FindElement(g_runningRoom.Layers(), system->layerElement, &layer) == nullptr ||
        layer == nullptr)
    {
        return -1;
    }
    return layer->id;
}

// ------------------------------------------------------------------------------------------------
// Plain fields
// ------------------------------------------------------------------------------------------------

void ParticleSystem_SetPosition(int32_t index, float x, float y)
{
    if (ParticleSystem* system = ParticleSystem_Get(index))
    {
        system->x = x;
        system->y = y;
    }
}

void ParticleSystem_SetDrawOrder(int32_t index, bool oldToNew)
{
    if (ParticleSystem* system = ParticleSystem_Get(index))
    {
        system->oldToNew = oldToNew;
    }
}

void ParticleSystem_SetAutomaticUpdate(int32_t index, bool on)
{
    if (ParticleSystem* system = ParticleSystem_Get(index))
    {
        system->automaticUpdate = on;
    }
}

void ParticleSystem_SetAutomaticDraw(int32_t index, bool on)
{
    if (ParticleSystem* system = ParticleSystem_Get(index))
    {
        system->automaticDraw = on;
    }
}

// ------------------------------------------------------------------------------------------------
// Particles
// ------------------------------------------------------------------------------------------------

void ParticleSystem_CreateParticles(int32_t index, float x, float y, int32_t type, int32_t number)
{
    ParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr)
    {
        Log("part_particles_create :: particle system does not exist!");
        return;
    }
    if (!ParticleType_Exists(type))
    {
        Log("part_particles_create :: particle type does not exist!");
        return;
    }
    // A number of 0 or less makes nothing. Each record is filled before the next append, which may
    // move the storage.
    for (int32_t i = 0; i < number; ++i)
    {
        Particle_Init(x, y, type, AppendParticle(*system));
    }
}

void ParticleSystem_CreateParticlesColour(int32_t index, float x, float y, int32_t type,
                                          uint32_t colour, int32_t number)
{
    ParticleSystem* system = ParticleSystem_Get(index);
    // New particles go at the end, so those from the old count up to the new one are exactly the
    // ones made here. If creation was refused, the count is unchanged and the loop below does not
    // run.
    const int32_t before = system != nullptr ? system->count : 0;
    ParticleSystem_CreateParticles(index, x, y, type, number);
    if (system == nullptr)
    {
        return;
    }
    for (int32_t i = before; i < system->count; ++i)
    {
        // Overrides the colour that Particle_Init chose. A later Particle_InitColour call on an
        // aged particle can still replace it, for types whose colour changes over life.
        system->particles[static_cast<size_t>(i)].colour = colour;
    }
}

void ParticleSystem_ClearParticles(int32_t index)
{
    if (ParticleSystem* system = ParticleSystem_Get(index))
    {
        system->particles.clear();
        system->particles.shrink_to_fit();
        system->count = 0;
    }
}

int32_t ParticleSystem_ParticleCount(int32_t index)
{
    const ParticleSystem* system = ParticleSystem_Get(index);
    return system != nullptr ? system->count : 0;
}

// ------------------------------------------------------------------------------------------------
// Room change
// ------------------------------------------------------------------------------------------------

void Particle_RoomEnd()
{
    if (!g_version2)
    {
        return;
    }
    SystemTables& t = Tables();
    t.savedLayerNames.assign(t.systems.size(), std::nullopt);
    for (size_t i = 0; i < t.systems.size(); ++i)
    {
        ParticleSystem* system = t.systems[i].get();
        if (system == nullptr)
        {
            continue;
        }
        std::optional<std::string> layerName;
        bool named = false;
        if (system->layerElement >= 0)
        {
            CRoomLayer* layer = nullptr;
            // Only named layers that are not managed are remembered. A system on a managed layer
            // is placed by its depth at the next room start instead.
            if (RoomLayers_FindElement(g_runningRoom.Layers(), system->layerElement, &layer) !=
                    nullptr &&
                layer != nullptr && !layer->managed && layer->name.has_value())
            {
                layerName = layer->name;
                named = true;
            }
            // Comes after the name has been copied, since the lookup needs the element still in
            // place.
            DeleteElement(*system);
        }
        if (system->destroyAtRoomEnd)
        {
            ParticleSystem_Destroy(static_cast<int32_t>(i));
        }
        else if (named)
        {
            t.savedLayerNames[i] = std::move(layerName);
        }
    }
}

void Particle_RoomStart()
{
    if (!g_version2)
    {
        return;
    }
    SystemTables& t = Tables();
    // Systems created since the last room end have no entry yet, and the loop below indexes the
    // list by system. Added entries are empty, meaning placement by depth.
    if (t.savedLayerNames.size() < t.systems.size())
    {
        t.savedLayerNames.resize(t.systems.size());
    }
    for (size_t i = 0; i < t.systems.size(); ++i)
    {
        ParticleSystem* system = t.systems[i].get();
        // A system that already has an element, such as one created in this room, is left alone.
        if (system == nullptr || system->layerElement != -1)
        {
            continue;
        }
        const auto index = static_cast<int32_t>(i);
        if (const std::optional<std::string>& name = t.savedLayerNames[i])
        {
            CRoomLayer* layer = RoomLayers_FindLayerByName(g_runningRoom.Layers(), name->c_str());
            // The new room may have no layer of that name; one is then created at the system's
            // depth, so that systems saved under the same name meet on it.
            if (layer == nullptr)
            {
                layer = RoomLayers_CreateLayer(g_runningRoom.Layers(), Truncated(system->depth),
                                               name->c_str());
            }
            CLayerParticleElement* element = RoomLayers_NewParticleSystemElement();
            element->systemIndex = index;
            const int32_t id = RoomAddElement(layer, element);
            if (id < 0)
            {
                RoomLayers_ReturnElement(element);
            }
            system->layerElement = id;
        }
        // Reached by systems with no saved name and also by those whose add to the named layer
        // failed with -1, so depth is the fallback for both.
        if (system->layerElement == -1)
        {
            system->layerElement = AddElementAtDepth(index, Truncated(system->depth));
        }
    }
    t.savedLayerNames.clear();
}

void ParticleSystem_DrawElement(int32_t index)
{
    const ParticleSystem* system = ParticleSystem_Get(index);
    // Turning automatic drawing off stops only this path from the layer element;
    // ParticleSystem_DrawIt itself is not gated here.
    if (system != nullptr && system->automaticDraw)
    {
        ParticleSystem_DrawIt(index);
    }
}

// ------------------------------------------------------------------------------------------------
// Emitters
// ------------------------------------------------------------------------------------------------

int32_t ParticleEmitter_Create(int32_t system)
{
    ParticleSystem* s = ParticleSystem_Get(system);
    if (s == nullptr)
    {
        return -1;
    }
    size_t slot = 0;
    while (slot < s->emitters.size() && s->emitters[slot].inUse)
    {
        ++slot;
    }
    if (slot == s->emitters.size())
    {
        s->emitters.emplace_back();
    }
    // Nothing here sets inUse, so a default record has to count as in use; the slot search above
    // and the live total both depend on it.
    s->emitters[slot] = ParticleEmitter{};
    ++Tables().liveEmitters;
    return static_cast<int32_t>(slot);
}

void ParticleEmitter_Destroy(int32_t system, int32_t emitter)
{
    ParticleEmitter* e = EmitterOf(system, emitter);
    // The inUse test keeps a second destroy from lowering the total twice. The slot stays, so
    // other emitters keep their indices.
    if (e != nullptr && e->inUse)
    {
        e->inUse = false;
        --Tables().liveEmitters;
    }
}

void ParticleEmitter_DestroyAll(int32_t system)
{
    ParticleSystem* s = ParticleSystem_Get(system);
    if (s == nullptr)
    {
        return;
    }
    for (const ParticleEmitter& e : s->emitters)
    {
        Tables().liveEmitters -= e.inUse ? 1 : 0;
    }
    // Unlike destroying a single emitter, this drops the slots too, so the next emitter created in
    // the system gets index 0.
    FreeEmitters(*s);
}

bool ParticleEmitter_Exists(int32_t system, int32_t emitter)
{
    const ParticleEmitter* e = EmitterOf(system, emitter);
    return e != nullptr && e->inUse;
}

void ParticleEmitter_Clear(int32_t system, int32_t emitter)
{
    ParticleEmitter* e = EmitterOf(system, emitter);
    if (e != nullptr && e->inUse)
    {
        *e = ParticleEmitter{};
    }
}

void ParticleEmitter_SetRegion(int32_t system, int32_t emitter, float xMin, float xMax, float yMin,
                               float yMax, int32_t shape, int32_t distribution)
{
    ParticleEmitter* e = EmitterOf(system, emitter);
    if (e != nullptr && e->inUse)
    {
        e->xMin = xMin;
        e->xMax = xMax;
        e->yMin = yMin;
        e->yMax = yMax;
        e->shape = shape;
        e->distribution = distribution;
    }
}

void ParticleEmitter_Burst(int32_t system, int32_t emitter, int32_t type, int32_t number)
{
    ParticleSystem* s = ParticleSystem_Get(system);
    // A non-null result implies that the system exists, which is why s is used below without a
    // check of its own.
    const ParticleEmitter* found = EmitterOf(system, emitter);
    if (found == nullptr || !found->inUse)
    {
        return;
    }
    // A negative number is a chance instead of a count: one particle is made when the draw from
    // -number gives 0, and none otherwise.
    if (number < 0)
    {
        if (Random_Int(-number) != 0)
        {
            return;
        }
        number = 1;
    }
    if (number == 0)
    {
        return;
    }
    // Makes room for the whole burst in one step. With count 10, size 10 and number 5, storage
    // grows to 15 and the appends fill records 10 to 14.
    const size_t wanted = static_cast<size_t>(s->count) + static_cast<size_t>(number);
    if (s->particles.size() <= wanted)
    {
        s->particles.resize(wanted);
    }
    // The emitter's region is read once: creating particles cannot change it.
    const ParticleEmitter e = *found;
    for (int32_t made = 0; made < number;)
    {
        float u = Particle_RandomRange(0.0f, 1.0f, e.distribution);
        float v = Particle_RandomRange(0.0f, 1.0f, e.distribution);
        // Distribution 2 pushes both values towards 0 or 1, which would gather points in the
        // corners. Redrawing one of them evenly spreads the points along the edges. Shape 3 uses u
        // alone and needs no redraw.
        if (e.distribution == 2 && e.shape != 3)
        {
            if (Random_Real(1.0) < 0.5)
            {
                u = static_cast<float>(Random_Real(1.0));
            }
            else
            {
                v = static_cast<float>(Random_Real(1.0));
            }
        }
        const float du = u - 0.5f;
        const float dv = v - 0.5f;
        // Shape 1 keeps points in the ellipse that fits the region and shape 2 those in the
        // diamond. For u and v of 0.9, du and dv are 0.4: 0.32 is over 0.25 and 0.8 is over 0.5,
        // so both shapes reject the point. A rejected point is not counted, so the loop draws
        // again until the number is reached.
        if ((e.shape == 1 && du * du + dv * dv > 0.25f) ||
            (e.shape == 2 && std::fabs(du) + std::fabs(dv) > 0.5f))
        {
            continue;
        }
        const float x = e.xMin + (e.xMax - e.xMin) * u;
        // Shape 3 uses u for both axes, which puts points on the line from (xMin, yMin) to (xMax,
        // yMax).
        const float y = e.yMin + (e.yMax - e.yMin) * (e.shape == 3 ? u : v);
        ParticleSystem_CreateParticles(system, x, y, type, 1);
        ++made;
    }
}

void ParticleEmitter_Stream(int32_t system, int32_t emitter, int32_t type, int32_t number)
{
    if (!ParticleSystem_Exists(system))
    {
        Log("part_emitter_stream :: particle system does not exist!");
        return;
    }
    ParticleEmitter* e = EmitterOf(system, emitter);
    if (e == nullptr)
    {
        Log("part_emitter_stream :: specified emitter does not exist");
        return;
    }
    // Makes no particles here; the type and number are only stored on the emitter.
    e->type = type;
    e->number = number;
}

}  // namespace runner
