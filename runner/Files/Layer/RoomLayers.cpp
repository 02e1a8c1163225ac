// The layer records: pools, the per-room lookups, layer and element ordering, layer scripts and
// the collector proxy.
#include "Files/Layer/RoomLayers.h"

#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Instance/CInstance.h"
#include "Files/Object/CGameObject.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

namespace runner
{

// Pooled records move through here in a cycle: a taker hands out a record with default values, the
// link functions put it into a room's lists and id maps, the unlink functions take it out, and the
// return functions reset it for reuse. Rooms own the lists and maps, while the pools own the
// memory, so a record must be unlinked while its links and id are still set, before it is
// returned. Script and effect values on a layer may hold collected objects, and a pinned proxy per
// layer lets the collector reach them. Ids of layers made at run time come from the counters in
// this shared state.
LayerGlobals g_layers;

namespace
{

// A free list of records of one type, refilled in batches that double each time. Records are
// never given back while the game runs.
template <typename T>
class RecordPool
{
public:
    // Only notes the batch size; nothing is allocated until the first Fill or Take.
    explicit RecordPool(size_t firstBatch) : firstBatch_(firstBatch), batch_(firstBatch) {}

    // Allocates only when no record is free, so a repeated call adds nothing while free records
    // remain.
    void Fill()
    {
        if (free_.empty())
        {
            Refill();
        }
    }
    // The record has its default values, either fresh from a batch or reset by Return.
    T* Take()
    {
        if (free_.empty())
        {
            Refill();
        }
        T* record = free_.back();
        free_.pop_back();
        return record;
    }
    // Assigning a default record releases the strings, vectors and unique_ptrs it held and clears
    // its links and id. The constructor of T sets the element type again, so a pooled record keeps
    // the right one. Anything the record refers to by raw pointer must be released by the caller
    // first.
    void Return(T* record)
    {
        *record = T{};
        free_.push_back(record);
    }
    // Every record handed out dies with its block, so no list or map may still be used afterwards.
    // The batch size starts over, and a later Fill or Take works as on a new pool.
    void FreeAll()
    {
        free_.clear();
        blocks_.clear();
        batch_ = firstBatch_;
        capacity_ = 0;
    }
    int32_t FreeCount() const { return static_cast<int32_t>(free_.size()); }
    int32_t InUseCount() const { return static_cast<int32_t>(capacity_ - free_.size()); }

private:
    // Batches grow as 32, 64, 128: taking a 33rd record from a pool of 32 makes 64 more, 96 in
    // all.
    void Refill()
    {
        // Each batch is an array of its own, so records never move when blocks_ grows and pointers
        // to them stay valid.
        blocks_.push_back(std::make_unique<T[]>(batch_));
        T* block = blocks_.back().get();
        free_.reserve(free_.size() + batch_);
        // Pushed from last to first, because Take pops from the back: block[0] goes out first and
        // the batch is used in address order.
        for (size_t i = batch_; i-- > 0;)
        {
            free_.push_back(&block[i]);
        }
        capacity_ += batch_;
        batch_ *= 2;
    }

    size_t firstBatch_;
    size_t batch_;
    // Records made in all batches, free or taken; InUseCount subtracts the free ones from it.
    size_t capacity_ = 0;
    std::vector<std::unique_ptr<T[]>> blocks_;
    // Points into blocks_, which owns the records.
    std::vector<T*> free_;
};

// One pool per record type; the number is the size of its first batch, larger for the types with
// more records.
struct Pools
{
    RecordPool<CRoomLayer> layers{32};
    RecordPool<CLayerBackgroundElement> backgrounds{32};
    RecordPool<CLayerInstanceElement> instances{256};
    RecordPool<CLayerTileBlockSetElement> tileBlockSets{32};
    RecordPool<CLayerSpriteElement> sprites{64};
    RecordPool<CLayerTilemapElement> tilemaps{32};
    RecordPool<CLayerParticleElement> particles{32};
    RecordPool<CLayerTileElement> tiles{1024};
    RecordPool<CLayerSequenceElement> sequences{32};
    RecordPool<TileBlock> tileBlocks{32};
};

Pools& ThePools()
{
    // Built on the first call, so the pools exist for any caller, whatever the order in which
    // static objects are initialized.
    static Pools pools;
    return pools;
}

// Picks the pool by record type at compile time. The general template has no body, so a new
// element type needs its own specialization below, whose T is deduced from the return type.
template <typename T>
RecordPool<T>& PoolOf();
template <>
RecordPool<CLayerBackgroundElement>& PoolOf()
{
    return ThePools().backgrounds;
}
template <>
RecordPool<CLayerInstanceElement>& PoolOf()
{
    return ThePools().instances;
}
template <>
RecordPool<CLayerTileBlockSetElement>& PoolOf()
{
    return ThePools().tileBlockSets;
}
template <>
RecordPool<CLayerSpriteElement>& PoolOf()
{
    return ThePools().sprites;
}
template <>
RecordPool<CLayerTilemapElement>& PoolOf()
{
    return ThePools().tilemaps;
}
template <>
RecordPool<CLayerParticleElement>& PoolOf()
{
    return ThePools().particles;
}
template <>
RecordPool<CLayerTileElement>& PoolOf()
{
    return ThePools().tiles;
}
template <>
RecordPool<CLayerSequenceElement>& PoolOf()
{
    return ThePools().sequences;
}

// Compares up to the end of the shorter text, then requires that both ended there: "Wall" against
// "walls" stops at i = 4 with 's' left over and fails.
bool NamesMatch(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
    {
        // tolower is undefined for negative values other than EOF, so bytes above 127 must be made
        // unsigned first.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
        {
            return false;
        }
    }
    return i == a.size() && b[i] == '\0';
}

// The instance element of a bound, active instance: the leading run of a layer's list.
bool LeadsTheList(const CLayerElement* element)
{
    if (element->type != kLayerElementInstance)
    {
        return false;
    }
    // An element whose instance is not bound yet has a null pointer here and does not count as
    // leading.
    const CInstance* instance = static_cast<const CLayerInstanceElement*>(element)->instance;
    return instance != nullptr && !instance->IsDeactivated();
}

// Puts the element behind `after`, or at the front when `after` is null. In an empty list both
// ends then point to the element. The element must not be in a list already, since its old links
// are overwritten.
void LinkAfter(CRoomLayer* layer, CLayerElement* after, CLayerElement* element)
{
    element->prev = after;
    // Read before the neighbours are changed: the lines below overwrite after->next or
    // firstElement.
    element->next = after != nullptr ? after->next : layer->firstElement;
    (element->next != nullptr ? element->next->prev : layer->lastElement) = element;
    (after != nullptr ? after->next : layer->firstElement) = element;
    ++layer->elementCount;
}

// Stores a counted copy of a script value into a layer slot, with the proxy as barrier owner.
void StoreScript(CRoomLayer* layer, RValue* slot, const RValue* value)
{
    // The proxy must exist before the store, as the write barrier below names it as the owner of
    // the object. Plain numbers need no proxy; once made, it stays until the layer is returned,
    // even if a number replaces the object.
    if (GetValueKind(value) == kKindObject && layer->gcProxy == nullptr)
    {
        layer->gcProxy = new Layer_GCProxy(layer);
    }
    AssignValue(slot, value);
    // An object value with a null pointer is stored, but there is nothing to report to the
    // collector.
    if (GetValueKind(value) == kKindObject && value->obj != nullptr)
    {
        WriteBarrier(layer->gcProxy, value->obj);
    }
}

// Tells a runnable script from a stored value that means none: the default -1.0 gives false, index
// 0 gives true, a method object gives true, and undefined or text gives false.
bool IsCallable(const RValue* value)
{
    if (GetValueKind(value) == kKindObject)
    {
        return value->obj != nullptr && value->obj->objectKind == kObjectKindMethod;
    }
    const uint32_t kind = GetValueKind(value);
    if (kind != kKindReal && kind != kKindInt32 && kind != kKindInt64 && kind != kKindBool)
    {
        return false;
    }
    return ValueToInt32(value) >= 0;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Layer scripts and the collector proxy
// ------------------------------------------------------------------------------------------------

bool RoomLayers_CheckScriptReference(const RValue* value, const char* builtin)
{
    // Numbers pass whatever their value, so -1 is accepted and serves to clear a script;
    // IsCallable later sorts out the negative ones.
    const uint32_t kind = GetValueKind(value);
    if (kind == kKindReal || kind == kKindInt32 || kind == kKindInt64 || kind == kKindBool ||
        (kind == kKindObject && value->obj != nullptr && value->obj->IsMethod()))
    {
        return true;
    }
    ReportRuntimeError("%s :: invalid script reference", builtin);
    return false;
}

void CRoomLayer::SetBeginScript(const RValue* value)
{
    // A rejected value leaves the script set before in place.
    if (RoomLayers_CheckScriptReference(value, "layer_script_begin"))
    {
        StoreScript(this, &beginScript, value);
    }
}

void CRoomLayer::SetEndScript(const RValue* value)
{
    if (RoomLayers_CheckScriptReference(value, "layer_script_end"))
    {
        StoreScript(this, &endScript, value);
    }
}

void CRoomLayer::SetEffect(const RValue* value)
{
    // Unlike the script setters this checks no kind, so undefined can be stored to clear the
    // effect.
    StoreScript(this, &effect, value);
}

bool CRoomLayer::HasBeginScript() const
{
    return IsCallable(&beginScript);
}

bool CRoomLayer::HasEndScript() const
{
    return IsCallable(&endScript);
}

void RoomLayers_EnsureScriptInstance()
{
    // An existing instance is kept, so this can be called before each use.
    if (g_layers.scriptInstance == nullptr)
    {
        g_layers.scriptInstance = new CInstance(0.0f, 0.0f, 0, g_internalObjectIndex, false);
        // The instance lives between frames: the collector must not take it.
        AddGCRoot(g_layers.scriptInstance);
    }
}

void RoomLayers_DropScriptInstance()
{
    if (g_layers.scriptInstance != nullptr)
    {
        // Unpinned before the delete, so that the collector's roots never hold a freed instance.
        // Clearing the pointer afterwards lets RoomLayers_EnsureScriptInstance make a new one.
        RemoveGCRoot(g_layers.scriptInstance);
        delete g_layers.scriptInstance;
        g_layers.scriptInstance = nullptr;
    }
}

// Pinned from the start: nothing but the layer's raw pointer refers to the proxy, and the
// collector does not follow that. As a root it is marked, and its MarkDeep then marks the layer's
// values.
Layer_GCProxy::Layer_GCProxy(CRoomLayer* owner) : layer(owner)
{
    objectKind = kObjectKindContainer;
    RegisterNewObject(this);
    AddGCRoot(this);
}

Layer_GCProxy::~Layer_GCProxy() = default;

bool Layer_GCProxy::MarkDeep(uint32_t* bitmap, int bitCount)
{
    // When the base class returns false, the layer's values are not visited either.
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    // Null once Detach has run; the layer record may by then be back in its pool or in use for
    // another layer.
    if (layer != nullptr)
    {
        MarkValue(&layer->beginScript);
        MarkValue(&layer->endScript);
        MarkValue(&layer->effect);
    }
    return true;
}

// The proxy deletes itself, so the base class must finish first and nothing may touch the object
// after this call.
void Layer_GCProxy::FreeContents(bool keepMap)
{
    VKObjectBase::FreeContents(keepMap);
    delete this;
}

void Layer_GCProxy::FreeContentsOnGCThread(GCDeferredRelease* deferred)
{
    VKObjectBase::FreeContentsOnGCThread(deferred);
    delete this;
}

// Does not free the proxy: without its root and with no layer, it is left for the collector, which
// deletes it through one of the FreeContents methods.
void Layer_GCProxy::Detach()
{
    layer = nullptr;
    RemoveGCRoot(this);
}

// ------------------------------------------------------------------------------------------------
// Pools
// ------------------------------------------------------------------------------------------------

void RoomLayers_InitPools()
{
    Pools& pools = ThePools();
    pools.layers.Fill();
    pools.backgrounds.Fill();
    pools.instances.Fill();
    pools.tileBlockSets.Fill();
    pools.sprites.Fill();
    pools.tilemaps.Fill();
    pools.particles.Fill();
    pools.tiles.Fill();
    pools.sequences.Fill();
    pools.tileBlocks.Fill();
    RoomLayers_DropScriptInstance();
    g_layers.tileMask = 0x7FFFFFFF;
    g_layers.poolsFilled = true;
}

void RoomLayers_FreePools()
{
    Pools& pools = ThePools();
    pools.layers.FreeAll();
    pools.backgrounds.FreeAll();
    pools.instances.FreeAll();
    pools.tileBlockSets.FreeAll();
    pools.sprites.FreeAll();
    pools.tilemaps.FreeAll();
    pools.particles.FreeAll();
    pools.tiles.FreeAll();
    pools.sequences.FreeAll();
    pools.tileBlocks.FreeAll();
    g_layers.poolsFilled = false;
}

CRoomLayer* RoomLayers_TakeLayer()
{
    return ThePools().layers.Take();
}

// Works on the layer's own contents only. RoomLayers_UnlinkLayer must run before this for a linked
// layer, since it needs the links and id that the reset clears. Entries for the elements in the
// room's maps are not removed here either.
void RoomLayers_ReturnLayer(CRoomLayer* layer)
{
    if (layer == nullptr)
    {
        return;
    }
    // Detached before the values are freed, so that the proxy no longer leads the collector to
    // them.
    if (layer->gcProxy != nullptr)
    {
        layer->gcProxy->Detach();
        layer->gcProxy = nullptr;
    }
    // The values hold counted references, which must be given up before the pool overwrites the
    // record with defaults.
    FreeValue(&layer->beginScript);
    FreeValue(&layer->endScript);
    FreeValue(&layer->effect);
    for (CLayerElement* element = layer->firstElement; element != nullptr;)
    {
        // Read first, because returning the element resets its next pointer. The elements need no
        // unlinking one by one, as the whole list goes.
        CLayerElement* next = element->next;
        RoomLayers_ReturnElement(element);
        element = next;
    }
    ThePools().layers.Return(layer);
}

// The body is out of reach of files that include only the header, so each element type is
// instantiated explicitly below; a new type needs a line there too.
template <typename T>
T* RoomLayers_Take()
{
    return PoolOf<T>().Take();
}

template CLayerBackgroundElement* RoomLayers_Take<CLayerBackgroundElement>();
template CLayerInstanceElement* RoomLayers_Take<CLayerInstanceElement>();
template CLayerTileBlockSetElement* RoomLayers_Take<CLayerTileBlockSetElement>();
template CLayerSpriteElement* RoomLayers_Take<CLayerSpriteElement>();
template CLayerTilemapElement* RoomLayers_Take<CLayerTilemapElement>();
template CLayerParticleElement* RoomLayers_Take<CLayerParticleElement>();
template CLayerTileElement* RoomLayers_Take<CLayerTileElement>();
template CLayerSequenceElement* RoomLayers_Take<CLayerSequenceElement>();

// Turns a type known only at run time into the matching pool. The element comes with id -1 and no
// layer; the caller sets its id before linking it.
CLayerElement* RoomLayers_TakeElement(int32_t type)
{
    switch (type)
    {
        case kLayerElementBackground:
            return RoomLayers_Take<CLayerBackgroundElement>();
        case kLayerElementInstance:
            return RoomLayers_Take<CLayerInstanceElement>();
        case kLayerElementTileBlockSet:
            return RoomLayers_Take<CLayerTileBlockSetElement>();
        case kLayerElementSprite:
            return RoomLayers_Take<CLayerSpriteElement>();
        case kLayerElementTilemap:
            return RoomLayers_Take<CLayerTilemapElement>();
        case kLayerElementParticleSystem:
            return RoomLayers_Take<CLayerParticleElement>();
        case kLayerElementTile:
            return RoomLayers_Take<CLayerTileElement>();
        case kLayerElementSequence:
            return RoomLayers_Take<CLayerSequenceElement>();
        default:
            return nullptr;
    }
}

// The type field decides the cast, and with it the pool and how much of the record is reset, so it
// must never be changed on a live element. An element still in a list must be unlinked first,
// unless the whole list is being dropped as in RoomLayers_ReturnLayer.
void RoomLayers_ReturnElement(CLayerElement* element)
{
    if (element == nullptr)
    {
        return;
    }
    switch (element->type)
    {
        case kLayerElementBackground:
            PoolOf<CLayerBackgroundElement>().Return(
                static_cast<CLayerBackgroundElement*>(element));
            break;
        case kLayerElementInstance:
            PoolOf<CLayerInstanceElement>().Return(static_cast<CLayerInstanceElement*>(element));
            break;
        case kLayerElementTileBlockSet:
        {
            auto* set = static_cast<CLayerTileBlockSetElement*>(element);
            // The blocks have a pool of their own and are reached only through the set, so they go
            // back before the reset clears firstBlock.
            for (TileBlock* block = set->firstBlock; block != nullptr;)
            {
                TileBlock* next = block->next;
                RoomLayers_ReturnTileBlock(block);
                block = next;
            }
            PoolOf<CLayerTileBlockSetElement>().Return(set);
            break;
        }
        case kLayerElementSprite:
            PoolOf<CLayerSpriteElement>().Return(static_cast<CLayerSpriteElement*>(element));
            break;
        case kLayerElementTilemap:
            PoolOf<CLayerTilemapElement>().Return(static_cast<CLayerTilemapElement*>(element));
            break;
        case kLayerElementParticleSystem:
            PoolOf<CLayerParticleElement>().Return(static_cast<CLayerParticleElement*>(element));
            break;
        case kLayerElementTile:
            PoolOf<CLayerTileElement>().Return(static_cast<CLayerTileElement*>(element));
            break;
        case kLayerElementSequence:
            PoolOf<CLayerSequenceElement>().Return(static_cast<CLayerSequenceElement*>(element));
            break;
        default:
            break;
    }
}

TileBlock* RoomLayers_TakeTileBlock()
{
    return ThePools().tileBlocks.Take();
}

// The block must not be null, and its next pointer is gone afterwards, so a caller walking a chain
// reads it beforehand.
void RoomLayers_ReturnTileBlock(TileBlock* block)
{
    ThePools().tileBlocks.Return(block);
}

// Counts free records, not those in use: the sprite pool starts with 64, and taking a 65th adds
// 128 and leaves 127 free.
int32_t RoomLayers_PooledElements(int32_t type)
{
    Pools& pools = ThePools();
    switch (type)
    {
        case kLayerElementBackground:
            return pools.backgrounds.FreeCount();
        case kLayerElementInstance:
            return pools.instances.FreeCount();
        case kLayerElementTileBlockSet:
            return pools.tileBlockSets.FreeCount();
        case kLayerElementSprite:
            return pools.sprites.FreeCount();
        case kLayerElementTilemap:
            return pools.tilemaps.FreeCount();
        case kLayerElementParticleSystem:
            return pools.particles.FreeCount();
        case kLayerElementTile:
            return pools.tiles.FreeCount();
        case kLayerElementSequence:
            return pools.sequences.FreeCount();
        default:
            return 0;
    }
}

int32_t RoomLayers_PooledLayers()
{
    return ThePools().layers.FreeCount();
}

// Made minus free, summed over all ten pools: with 32 layers made and 29 free, the layers add 3.
int32_t RoomLayers_RecordsInUse()
{
    const Pools& p = ThePools();
    return p.layers.InUseCount() + p.backgrounds.InUseCount() + p.instances.InUseCount() +
           p.tileBlockSets.InUseCount() + p.sprites.InUseCount() + p.tilemaps.InUseCount() +
           p.particles.InUseCount() + p.tiles.InUseCount() + p.sequences.InUseCount() +
           p.tileBlocks.InUseCount();
}

CLayerParticleElement* RoomLayers_NewParticleSystemElement()
{
    return RoomLayers_Take<CLayerParticleElement>();
}

CLayerSequenceElement* RoomLayers_NewSequenceElement()
{
    return RoomLayers_Take<CLayerSequenceElement>();
}

// RoomLayers_CreateLayer numbers its layers above this id, so it should be set before layers are
// made at run time.
void RoomLayers_SetMaxDataLayerId(int32_t id)
{
    g_layers.maxDataLayerId = id;
}

// ------------------------------------------------------------------------------------------------
// Lookups
// ------------------------------------------------------------------------------------------------

CRoomLayer* RoomLayers_FindLayer(RoomLayerState* layers, int32_t layerId)
{
    if (layers == nullptr)
    {
        return nullptr;
    }
    const auto* found = layers->layerIds.Find(layerId);
    return found != nullptr ? found->value : nullptr;
}

CRoomLayer* RoomLayers_FindLayerByName(RoomLayerState* layers, const char* name)
{
    if (layers == nullptr || name == nullptr)
    {
        return nullptr;
    }
    // Walks the list from the smallest depth, so among equal names the one nearest the front wins.
    // Layers without a name, such as managed ones, are passed over.
    for (CRoomLayer* layer = layers->first; layer != nullptr; layer = layer->next)
    {
        if (layer->name && NamesMatch(*layer->name, name))
        {
            return layer;
        }
    }
    return nullptr;
}

CLayerElement* RoomLayers_FindElement(RoomLayerState* layers, int32_t elementId,
                                      CRoomLayer** layerOut)
{
    if (layers == nullptr)
    {
        return nullptr;
    }
    // Repeated calls for one element skip the map. A record returned to its pool has id -1, so it
    // stops matching the id it had.
    CLayerElement* element = layers->lastHitElement;
    if (element == nullptr || element->id != elementId)
    {
        const auto* found = layers->elementIds.Find(elementId);
        element = found != nullptr ? found->value : nullptr;
        // A failed lookup leaves the cached element as it was.
        if (element != nullptr)
        {
            layers->lastHitElement = element;
        }
    }
    if (layerOut != nullptr)
    {
        *layerOut = element != nullptr ? element->layer : nullptr;
    }
    return element;
}

int32_t RoomLayers_GetInstanceLayerId(RoomLayerState* layers, int32_t instanceId)
{
    if (layers == nullptr)
    {
        return -1;
    }
    // Relies on the instance map alone: an element linked through RoomLayers_LinkElementById is
    // found only after the caller has entered it there.
    const auto* found = layers->instanceElements.Find(instanceId);
    if (found == nullptr || found->value->layer == nullptr)
    {
        return -1;
    }
    return found->value->layer->id;
}

// ------------------------------------------------------------------------------------------------
// Layers
// ------------------------------------------------------------------------------------------------

void RoomLayers_InsertLayer(RoomLayerState* layers, CRoomLayer* layer)
{
    if (layers == nullptr || layer == nullptr)
    {
        return;
    }
    RoomLayerState& state = *layers;
    CRoomLayer* before = state.first;
    // Passing equal depths too puts the new layer behind them: with 0, 100, 100, 200 in the list,
    // a new 100 goes just before 200. The list must already be in depth order.
    while (before != nullptr && before->depth <= layer->depth)
    {
        before = before->next;
    }
    layer->next = before;
    // With no deeper layer the new one goes last, so its predecessor is the old end of the list,
    // or null when the list was empty.
    layer->prev = before != nullptr ? before->prev : state.last;
    (layer->prev != nullptr ? layer->prev->next : state.first) = layer;
    (before != nullptr ? before->prev : state.last) = layer;
    ++state.count;
    state.layerIds.Insert(layer->id, layer);
}

// Compares no depths: the caller appends in depth order, or later calls of RoomLayers_InsertLayer
// stop at the wrong place.
void RoomLayers_AppendLayer(RoomLayerState* layers, CRoomLayer* layer)
{
    if (layers == nullptr || layer == nullptr)
    {
        return;
    }
    RoomLayerState& state = *layers;
    layer->next = nullptr;
    layer->prev = state.last;
    (state.last != nullptr ? state.last->next : state.first) = layer;
    state.last = layer;
    ++state.count;
    state.layerIds.Insert(layer->id, layer);
}

// The layer must be in this list: for one without neighbours, both ends of the list are set to
// null and the count still drops.
void RoomLayers_UnlinkLayer(RoomLayerState* layers, CRoomLayer* layer)
{
    if (layers == nullptr || layer == nullptr)
    {
        return;
    }
    RoomLayerState& state = *layers;
    (layer->prev != nullptr ? layer->prev->next : state.first) = layer->next;
    (layer->next != nullptr ? layer->next->prev : state.last) = layer->prev;
    layer->next = nullptr;
    layer->prev = nullptr;
    --state.count;
    // Removed by the current id, so a layer's id must not change while it is linked.
    state.layerIds.Remove(layer->id);
}

CRoomLayer* RoomLayers_CreateLayer(RoomLayerState* layers, int32_t depth, const char* name)
{
    CRoomLayer* layer = RoomLayers_TakeLayer();
    // Takes the larger of the two counters, so ids never meet those of the game data: with a last
    // id of 0 and a data maximum of 12 the layer gets 13, and the next gets 14.
    g_layers.runtimeLayerId = std::max(g_layers.runtimeLayerId, g_layers.maxDataLayerId) + 1;
    layer->id = g_layers.runtimeLayerId;
    layer->depth = depth;
    layer->managed = false;
    if (name != nullptr)
    {
        layer->name = name;
    }
    // Comes after id and depth are set, because the insertion sorts by the one and enters the map
    // under the other.
    RoomLayers_InsertLayer(layers, layer);
    return layer;
}

CRoomLayer* RoomLayers_CreateManagedLayer(RoomLayerState* layers, int32_t depth)
{
    CRoomLayer* layer = RoomLayers_CreateLayer(layers, depth, nullptr);
    layer->managed = true;
    return layer;
}

// ------------------------------------------------------------------------------------------------
// Elements
// ------------------------------------------------------------------------------------------------

void RoomLayers_LinkElement(RoomLayerState* layers, CRoomLayer* layer, CLayerElement* element,
                            bool append)
{
    if (layers == nullptr || layer == nullptr || element == nullptr)
    {
        return;
    }
    RoomLayers_LinkElementById(layers, layer, element, append);
    if (element->type == kLayerElementInstance)
    {
        auto* instanceElement = static_cast<CLayerInstanceElement*>(element);
        // Keyed by instanceId, which the caller must have set before linking, just like the
        // element's id.
        layers->instanceElements.Insert(instanceElement->instanceId, instanceElement);
    }
}

void RoomLayers_LinkElementById(RoomLayerState* layers, CRoomLayer* layer, CLayerElement* element,
                                bool append)
{
    if (layers == nullptr || layer == nullptr || element == nullptr)
    {
        return;
    }
    // The end of the list is where the elements of deactivated instances belong, so callers append
    // those.
    if (append)
    {
        LinkAfter(layer, layer->lastElement, element);
    }
    else if (element->type == kLayerElementInstance)
    {
        // Always the front, so instances linked one after another end up in reverse: A, then B,
        // gives B, A.
        LinkAfter(layer, nullptr, element);
    }
    else
    {
        // Finds the last element of the leading run of active instances. With I1, I2, S1 in the
        // list, a new S2 goes behind I2, giving I1, I2, S2, S1; without such a run `after` stays
        // null and S2 goes to the front.
        CLayerElement* after = nullptr;
        for (CLayerElement* at = layer->firstElement; at != nullptr && LeadsTheList(at);
             at = at->next)
        {
            after = at;
        }
        LinkAfter(layer, after, element);
    }
    element->layer = layer;
    layers->elementIds.Insert(element->id, element);
}

// Only the list changes: element->layer still names the old layer and the room's maps still hold
// the element, so the caller updates those when it deletes or moves the element. The element must
// be in this layer's list, as the count drops in any case.
void RoomLayers_UnlinkElement(CRoomLayer* layer, CLayerElement* element)
{
    if (layer == nullptr || element == nullptr)
    {
        return;
    }
    (element->prev != nullptr ? element->prev->next : layer->firstElement) = element->next;
    (element->next != nullptr ? element->next->prev : layer->lastElement) = element->prev;
    element->next = nullptr;
    element->prev = nullptr;
    --layer->elementCount;
}

}  // namespace runner
