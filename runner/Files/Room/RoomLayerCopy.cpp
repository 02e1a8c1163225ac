// Layers reaching a room: read from the room data into a template, copied from the template at
// room start, and read back from a saved game.
#include "Files/Graphics_API/WinMetro/ShaderResource.h"
#include "Files/Instance/InstanceSaveBuffer.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace runner
{

namespace
{

// Object kind of an effect instance.
constexpr int32_t kObjectKindEffectInstance = 22;

// Brings layers and their elements into a room from three sources: parsed room data, a template
// room and a saved game. In each case a layer is taken from the pool, its fields are set, and
// pooled elements are filled and linked to it. Elements from room data and saved games get new
// ids, while copies of a template keep theirs. The template copy also hands back a table from
// instance id to element, for the placement of instances that follows. Saved layers are written
// and read in one fixed field order, so writer and reader have to change together.
template <typename T>
T* CopyOf(const CLayerElement* element)
{
    T* copy = RoomLayers_Take<T>();
    const auto* from = static_cast<const T*>(element);
    copy->id = from->id;
    copy->name = from->name;
    return copy;
}

// A copy of a template element in a new pooled record, or null when it is not copied.
CLayerElement* CopyElement(const CLayerElement* element)
{
    // Each case casts to the record that belongs to the type tag, so the tag has to match the
    // element's real type.
    switch (element->type)
    {
        case kLayerElementBackground:
        {
            const auto* from = static_cast<const CLayerBackgroundElement*>(element);
            // A background element without its background has nothing to draw from, so it is
            // dropped and the caller links nothing.
            if (from->background == nullptr)
            {
                return nullptr;
            }
            auto* copy = CopyOf<CLayerBackgroundElement>(element);
            // The background is duplicated, not shared: each element owns its own, and changes in
            // the running room do not reach the template.
            copy->background = std::make_unique<LayerBackground>(*from->background);
            return copy;
        }
        case kLayerElementInstance:
        {
            auto* copy = RoomLayers_Take<CLayerInstanceElement>();
            copy->id = element->id;
            copy->instanceId = static_cast<const CLayerInstanceElement*>(element)->instanceId;
            return copy;
        }
        case kLayerElementTileBlockSet:
        {
            const auto* from = static_cast<const CLayerTileBlockSetElement*>(element);
            // Empty means neither loose tiles nor blocks; either one alone is enough for the set
            // to be copied.
            if (from->tiles.empty() && from->firstBlock == nullptr)
            {
                return nullptr;
            }
            auto* copy = RoomLayers_Take<CLayerTileBlockSetElement>();
            copy->id = element->id;
            copy->tiles = from->tiles;
            copy->tileCount = from->tileCount;
            for (const TileBlock* block = from->firstBlock; block != nullptr; block = block->next)
            {
                // Blocks are copied one by one and joined at the tail, so the copy's chain has the
                // same order as the source's. The first block becomes the head, and each later one
                // hangs on the block before it.
                TileBlock* made = RoomLayers_TakeTileBlock();
                for (int32_t i = 0; i < kTileBlockSize; ++i)
                {
                    made->entries[i] = block->entries[i];
                }
                made->used = block->used;
                made->prev = copy->lastBlock;
                (copy->lastBlock != nullptr ? copy->lastBlock->next : copy->firstBlock) = made;
                copy->lastBlock = made;
                ++copy->blockCount;
            }
            // The set counts as instantiated when at least one block was copied. A set that has
            // just the plain tile list stays uninstantiated.
            copy->instantiated = copy->blockCount > 0;
            return copy;
        }
        case kLayerElementSprite:
        {
            const auto* from = static_cast<const CLayerSpriteElement*>(element);
            auto* copy = CopyOf<CLayerSpriteElement>(element);
            copy->spriteIndex = from->spriteIndex;
            // The sequence head starts at the same position as the image index, so both ways of
            // tracking the frame agree at room start.
            copy->sequenceHeadPos = from->imageIndex;
            copy->imageIndex = from->imageIndex;
            copy->imageSpeed = from->imageSpeed;
            copy->speedType = from->speedType;
            copy->xscale = from->xscale;
            copy->yscale = from->yscale;
            copy->angle = from->angle;
            copy->blend = from->blend;
            copy->alpha = from->alpha;
            copy->x = from->x;
            copy->y = from->y;
            return copy;
        }
        case kLayerElementTilemap:
        {
            const auto* from = static_cast<const CLayerTilemapElement*>(element);
            auto* copy = CopyOf<CLayerTilemapElement>(element);
            copy->tilesetIndex = from->tilesetIndex;
            copy->x = from->x;
            copy->y = from->y;
            copy->width = from->width;
            copy->height = from->height;
            copy->frame = from->frame;
            copy->tiles = from->tiles;
            return copy;
        }
        case kLayerElementParticleSystem:
        {
            auto* copy = CopyOf<CLayerParticleElement>(element);
            copy->systemIndex = static_cast<const CLayerParticleElement*>(element)->systemIndex;
            return copy;
        }
        case kLayerElementTile:
        {
            auto* copy = CopyOf<CLayerTileElement>(element);
            // The whole-record assignment below would also overwrite the base part, which belongs
            // to this pooled record. It is saved first, with the id and name CopyOf set, and put
            // back afterwards. This way every tile field is copied without being listed.
            const CLayerElement head = *copy;
            *static_cast<CLayerTileElement*>(copy) =
                *static_cast<const CLayerTileElement*>(element);
            static_cast<CLayerElement&>(*copy) = head;
            return copy;
        }
        case kLayerElementSequence:
        {
            auto* copy = CopyOf<CLayerSequenceElement>(element);
            const CLayerElement head = *copy;
            *copy = *static_cast<const CLayerSequenceElement*>(element);
            static_cast<CLayerElement&>(*copy) = head;
            // The assignment brought the template's flags along; the copy starts with none set.
            copy->dirtyFlags = 0;
            return copy;
        }
        default:
            return nullptr;
    }
}

// The lower 24 bits of a packed colour, without the alpha byte that AlphaOf reads.
uint32_t BlendOf(uint32_t colour)
{
    return colour & 0xFFFFFFu;
}

// Maps the top byte to the range 0 to 1: 0xFF gives 1.0, and 0x80 gives 128 / 255, about 0.5.
float AlphaOf(uint32_t colour)
{
    return static_cast<float>(colour >> 24) / 255.0f;
}

// A plain search for the lower-case extension anywhere in the text, so "a.png" and "a.png.txt"
// both match while "a.PNG" does not.
bool IsImageFile(const std::string& text)
{
    return text.find(".png") != std::string::npos || text.find(".jpg") != std::string::npos;
}

// The four floats of a colour text "#AABBGGRR" (red from the low byte); zeros for any other text.
void ColourFloats(const std::string& text, std::vector<float>& out)
{
    uint32_t v = 0;
    // For "#80FF0000" the parsed value is 0x80FF0000, and the floats appended are red 0, green 0,
    // blue 1 and alpha about 0.5. The four values are added behind those already there, so several
    // colours can follow each other in one parameter.
    if (!text.empty() && text[0] == '#')
    {
        v = static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
    }
    out.push_back(static_cast<float>(v & 0xFF) / 255.0f);
    out.push_back(static_cast<float>((v >> 8) & 0xFF) / 255.0f);
    out.push_back(static_cast<float>((v >> 16) & 0xFF) / 255.0f);
    out.push_back(static_cast<float>(v >> 24) / 255.0f);
}

// The effect of a layer record. A property joins the parameter before it when it has that
// parameter's name; a name that comes back after another starts a parameter of its own.
std::unique_ptr<LayerEffectInfo> ReadEffect(const RoomLayerRecord& record)
{
    auto info = std::make_unique<LayerEffectInfo>();
    // The effect type is read without a check, so the record must have one;
    // RoomLayers_ReadRoomLayers calls this on that condition.
    info->effectType = *record.effectType;
    for (const LayerEffectProperty& property : record.effectProperties)
    {
        const std::string value = property.value.value_or(std::string());
        // Values that name an image file are left out altogether: they add no value and start no
        // parameter.
        if (IsImageFile(value))
        {
            continue;
        }
        const std::string name = property.name.value_or(std::string());
        // Properties named a, a, b, a make three parameters: the first a with two values, then b,
        // then a second a with one. Looking at the last parameter alone is enough for this rule.
        if (info->params.empty() || info->params.back().name != name)
        {
            LayerEffectParam param;
            param.name = name;
            // The first property of a run fixes the kind of the whole parameter. Later ones of the
            // same name follow it, so in a text parameter even a number is kept as text.
            param.type =
                property.type == kEffectPropertyTexture ? kEffectParamText : kEffectParamFloat;
            info->params.push_back(std::move(param));
        }
        LayerEffectParam& param = info->params.back();
        if (param.type == kEffectParamText)
        {
            param.texts.push_back(value);
        }
        else if (property.type == kEffectPropertyColour)
        {
            ColourFloats(value, param.floats);
        }
        else
        {
            double number = 0.0;
            // Text that is no number counts as 0, so the value still takes its place and those
            // after it do not shift.
            if (!ParseReal(value.c_str(), &number))
            {
                number = 0.0;
            }
            param.floats.push_back(static_cast<float>(number));
        }
    }
    // ReadElements turns this off again for a layer that is itself of the effect type.
    info->affectsSingleLayer = true;
    return info;
}

// Gives an element the next id and links it at the front of its layer.
void AddRead(CGameRoom* room, CRoomLayer* layer, CLayerElement* element)
{
    element->id = g_layers.elementIdCounter++;
    RoomLayers_LinkElement(room, layer, element, false);
}

// Makes the elements that belong to the record's layer type. The record is not const because the
// tilemap's cells are moved out of it, so it should not be read for them afterwards. Since AddRead
// links at the front, the last entry of a list in the record ends up first on the layer.
void ReadElements(CGameRoom* room, CRoomLayer* layer, RoomLayerRecord& record)
{
    switch (record.type)
    {
        case kLayerTypeBackground:
        {
            // A background layer whose record holds no background gets no element, but the layer
            // itself remains.
            if (!record.background)
            {
                break;
            }
            const LayerBackgroundData& data = *record.background;
            auto* element = RoomLayers_Take<CLayerBackgroundElement>();
            auto background = std::make_unique<LayerBackground>();
            background->visible = data.visible;
            background->foreground = data.foreground;
            background->spriteIndex = data.spriteIndex;
            background->htiled = data.htiled;
            background->vtiled = data.vtiled;
            background->stretch = data.stretch;
            // The room data has no scale for a layer background, so it starts at its natural size.
            background->xscale = 1.0f;
            background->yscale = 1.0f;
            background->blend = BlendOf(data.colour);
            background->alpha = AlphaOf(data.colour);
            background->imageIndex = data.imageIndex;
            background->imageSpeed = data.imageSpeed;
            background->speedType = data.speedType;
            element->background = std::move(background);
            element->name = record.name;
            AddRead(room, layer, element);
            break;
        }
        case kLayerTypeInstances:
            for (const int32_t id : record.instanceIds)
            {
                // The element holds just the instance's id. The instance itself is made at room
                // start, and is then matched to the element by that id.
                auto* element = RoomLayers_Take<CLayerInstanceElement>();
                element->instanceId = id;
                AddRead(room, layer, element);
            }
            break;
        case kLayerTypeAssets:
            // An asset layer can hold tiles, sprites and sequences together. They are added in
            // that order, and with each going to the front, the sequences come to lie before the
            // sprites and the sprites before the tiles.
            for (const RoomTileEntry& tile : record.tiles)
            {
                auto* element = RoomLayers_Take<CLayerTileElement>();
                element->visible = true;
                element->backgroundIndex = tile.backgroundIndex;
                element->x = static_cast<float>(tile.x);
                element->y = static_cast<float>(tile.y);
                element->left = tile.left;
                element->top = tile.top;
                element->width = tile.width;
                element->height = tile.height;
                element->xscale = tile.xScale;
                element->yscale = tile.yScale;
                element->blend = BlendOf(tile.colour);
                element->alpha = AlphaOf(tile.colour);
                element->spare = 0.0f;
                AddRead(room, layer, element);
            }
            for (const LayerSpriteRecord& sprite : record.sprites)
            {
                auto* element = RoomLayers_Take<CLayerSpriteElement>();
                element->spriteIndex = sprite.spriteIndex;
                element->x = static_cast<float>(sprite.x);
                element->y = static_cast<float>(sprite.y);
                element->xscale = sprite.xscale;
                element->yscale = sprite.yscale;
                element->blend = BlendOf(sprite.colour);
                element->alpha = AlphaOf(sprite.colour);
                element->imageSpeed = sprite.animationSpeed;
                element->speedType = sprite.speedType;
                // The frame goes into both the image index and the sequence head, as in the
                // template copy.
                element->imageIndex = sprite.frameIndex;
                element->sequenceHeadPos = sprite.frameIndex;
                element->angle = sprite.rotation;
                element->name = sprite.name;
                AddRead(room, layer, element);
            }
            for (const LayerSequenceRecord& sequence : record.sequences)
            {
                auto* element = RoomLayers_Take<CLayerSequenceElement>();
                element->sequenceIndex = sequence.sequenceIndex;
                element->x = static_cast<float>(sequence.x);
                element->y = static_cast<float>(sequence.y);
                element->xscale = sequence.xscale;
                element->yscale = sequence.yscale;
                element->blend = BlendOf(sequence.colour);
                element->alpha = AlphaOf(sequence.colour);
                element->speedScale = sequence.animationSpeed;
                element->speedType = sequence.speedType;
                element->headPosition = sequence.headPosition;
                element->angle = sequence.rotation;
                element->name = sequence.name;
                AddRead(room, layer, element);
            }
            break;
        case kLayerTypeTiles:
            // A negative tileset index means no tileset, and no tilemap element is made.
            if (record.tilemap && record.tilemap->tilesetIndex >= 0)
            {
                auto* element = RoomLayers_Take<CLayerTilemapElement>();
                element->tilesetIndex = record.tilemap->tilesetIndex;
                element->width = record.tilemap->width;
                element->height = record.tilemap->height;
                element->tiles = std::move(record.tilemap->cells);
                element->name = record.name;
                AddRead(room, layer, element);
            }
            break;
        case kLayerTypeEffect:
            // An effect layer makes no element. It changes the effect read from the same record,
            // which is why the caller has to set effectInfo before it calls ReadElements.
            if (layer->effectInfo != nullptr)
            {
                layer->effectInfo->affectsSingleLayer = false;
            }
            break;
        default:
            break;
    }
}

}  // namespace

// Turns parsed layer records into pooled layers of a template room. The records are taken by
// value, since reading them moves the tile cells out. A null room leaves everything untouched.
void RoomLayers_ReadRoomLayers(CGameRoom* room, std::vector<RoomLayerRecord> layers)
{
    if (room == nullptr)
    {
        return;
    }
    // Layers and elements are taken from pools, so these have to be filled before the first one is
    // taken.
    if (!g_layers.poolsFilled)
    {
        RoomLayers_InitPools();
    }
    for (RoomLayerRecord& record : layers)
    {
        CRoomLayer* layer = RoomLayers_TakeLayer();
        layer->name = record.name;
        layer->id = record.id;
        layer->depth = record.depth;
        layer->x = record.x;
        layer->y = record.y;
        layer->hspeed = record.hspeed;
        layer->vspeed = record.vspeed;
        layer->visible = record.visible;
        layer->fxEnabled = record.effectEnabled;
        layer->fxActive = record.effectEnabled;
        layer->managed = false;
        if (record.effectType)
        {
            layer->effectInfo = ReadEffect(record);
        }
        // The elements are linked to the layer before the layer itself goes into the room.
        ReadElements(room, layer, record);
        RoomLayers_InsertLayer(room, layer);
        // Keeps the highest layer id found in room data, across all the rooms read so far.
        g_layers.maxDataLayerId = std::max(g_layers.maxDataLayerId, layer->id);
    }
}

namespace
{

// Pairs an instance id with its copied element, so the id map can be filled after all layers are
// copied and in a better order.
struct CopiedInstanceElement
{
    int32_t instanceId;
    CLayerInstanceElement* element;
};

// Enters the copied instance elements in the room's map by instance id, the last copy of an id
// taking it. The layers hold their instances in turn (every twentieth id on each of twenty
// layers, say), so entering them in copy order would jump about a map larger than the caches;
// when the ids lie close together they go through an array and enter the map in id order, and
// the array is handed back for the placement of the instances.
void MapInstanceElements(CGameRoom* room, const std::vector<CopiedInstanceElement>& copied,
                         PlacedElements* placed)
{
    InstanceElementMap& map = room->layers.instanceElements;
    // Without this return the front element read below would not exist.
    if (copied.empty())
    {
        return;
    }
    int32_t low = copied.front().instanceId;
    int32_t high = low;
    for (const CopiedInstanceElement& c : copied)
    {
        low = std::min(low, c.instanceId);
        high = std::max(high, c.instanceId);
    }
    // An array at most a few times the elements' count, so a stray id far from the others
    // costs no more than the map.
    constexpr int64_t kSpreadPerElement = 4;
    // The span is worked out in 64 bits, because the distance between a very low and a very high
    // id does not fit in 32. Ids 100 to 149 give a span of 50.
    const int64_t span = int64_t{high} - low + 1;
    // Ten elements allow a span of up to 4 * 10 + 64 = 104 ids. Anything wider enters the map in
    // copy order, and the caller's array stays empty.
    if (span > kSpreadPerElement * static_cast<int64_t>(copied.size()) + 64)
    {
        for (const CopiedInstanceElement& c : copied)
        {
            map.Insert(c.instanceId, c.element);
        }
        return;
    }
    PlacedElements local;
    // Works in the caller's table when there is one, so the array outlives this call, and
    // otherwise in a local one that is dropped at the end.
    PlacedElements& byId = placed != nullptr ? *placed : local;
    byId.base = low;
    byId.byId.assign(static_cast<size_t>(span), nullptr);
    for (const CopiedInstanceElement& c : copied)
    {
        // The slot is the id less the lowest id, so with a base of 100 the element of id 103 lands
        // in slot 3. When an id occurs twice, the later copy overwrites the earlier one before the
        // map sees either.
        byId.byId[static_cast<size_t>(c.instanceId - low)] = c.element;
    }
    constexpr size_t kFetchAhead = 16;
    for (size_t i = 0; i < byId.byId.size(); ++i)
    {
        if (i + kFetchAhead < byId.byId.size())
        {
            map.Prefetch(static_cast<int32_t>(low + static_cast<int64_t>(i + kFetchAhead)));
        }
        // Gaps between the ids leave null slots, which are passed over.
        if (CLayerInstanceElement* element = byId.byId[i])
        {
            map.Insert(element->instanceId, element);
        }
    }
}

}  // namespace

// Replaces the room's layers with copies of the source's. The optional result is reset first, so a
// caller gets an empty one even when a room is null. Layer and element ids stay the same as in the
// source, and the source is not changed.
void RoomLayers_CopyRoom(CGameRoom* room, const CGameRoom* source, PlacedElements* placed)
{
    if (placed != nullptr)
    {
        *placed = PlacedElements{};
    }
    if (room == nullptr || source == nullptr)
    {
        return;
    }
    // The old layers and effect layers have to go first, since the copies bring in the same ids.
    RoomLayers_ClearRoom(room);
    room->ClearEffectLayers();
    // The maps take every element of the source at once, not by doubling on the way.
    room->layers.elementIds.Reserve(source->layers.elementIds.Count());
    room->layers.instanceElements.Reserve(source->layers.instanceElements.Count());
    std::vector<CopiedInstanceElement> copiedInstances;
    copiedInstances.reserve(static_cast<size_t>(source->layers.instanceElements.Count()));
    for (const CRoomLayer* from = source->layers.first; from != nullptr; from = from->next)
    {
        CRoomLayer* layer = RoomLayers_TakeLayer();
        layer->id = from->id;
        layer->depth = from->depth;
        layer->x = from->x;
        layer->y = from->y;
        layer->hspeed = from->hspeed;
        layer->vspeed = from->vspeed;
        layer->visible = from->visible;
        layer->SetBeginScript(&from->beginScript);
        layer->SetEndScript(&from->endScript);
        layer->fxActive = from->fxActive;
        layer->fxEnabled = from->fxEnabled;
        // The layer gets its garbage-collection proxy before an object value is stored in its
        // effect field, so the proxy already exists when the assignment runs. Other kinds of value
        // need none.
        if (GetValueKind(&from->effect) == kKindObject && layer->gcProxy == nullptr)
        {
            layer->gcProxy = new Layer_GCProxy(layer);
        }
        AssignValue(&layer->effect, &from->effect);
        layer->shaderId = from->shaderId;
        if (GetValueKind(&from->effect) == kKindObject && from->effect.obj != nullptr &&
            from->effect.obj->objectKind == kObjectKindEffectInstance)
        {
            // An effect that is a live effect object also has to be listed with the room. The kind
            // alone is not enough: the object pointer may be null and is tested before it is read.
            room->AddEffectLayer(layer->id);
        }
        if (from->effectInfo != nullptr)
        {
            // A copy of its own, so changes to the running layer's effect leave the template's
            // alone.
            layer->effectInfo = std::make_unique<LayerEffectInfo>(*from->effectInfo);
        }
        if (layer->HasBeginScript() || layer->HasEndScript())
        {
            RoomLayers_EnsureScriptInstance();
        }
        layer->name = from->name;
        // The element-id map's entry of the element a few places on is fetched while this one
        // is copied.
        bool mixed = false;
        constexpr int kFetchAhead = 16;
        const CLayerElement* ahead = from->firstElement;
        // Moves the look-ahead pointer 16 elements on. A layer with 16 elements or fewer leaves it
        // null, and nothing is fetched ahead.
        for (int i = 0; i < kFetchAhead && ahead != nullptr; ++i)
        {
            ahead = ahead->next;
        }
        for (const CLayerElement* element = from->firstElement; element != nullptr;
             element = element->next)
        {
            if (ahead != nullptr)
            {
                room->layers.elementIds.Prefetch(ahead->id);
                ahead = ahead->next;
            }
            // A null copy is an element that is not carried over; it is not linked and does not
            // make the layer mixed.
            if (CLayerElement* copy = CopyElement(element))
            {
                RoomLayers_LinkElementById(room, layer, copy, false);
                if (copy->type == kLayerElementInstance)
                {
                    auto* instanceElement = static_cast<CLayerInstanceElement*>(copy);
                    // Instance elements are collected across all layers and entered in the
                    // instance map at the end by MapInstanceElements.
                    copiedInstances.push_back({instanceElement->instanceId, instanceElement});
                }
                else
                {
                    mixed = true;
                }
            }
        }
        // Appended in the order of the walk, so the copies keep the source's layer order without
        // being sorted again.
        RoomLayers_AppendLayer(room, layer);
        if (mixed && placed != nullptr)
        {
            // Layers holding anything besides instance elements are remembered;
            // CGameRoom::CopyFrom passes them on as the layers the room start still has to look
            // at.
            placed->mixedLayers.push_back(layer);
        }
    }
    if (placed != nullptr)
    {
        // Counts the copied elements, not distinct ids. CGameRoom::CopyFrom compares it with the
        // number of elements its instances filled.
        placed->instanceElements = static_cast<int32_t>(copiedInstances.size());
    }
    MapInstanceElements(room, copiedInstances, placed);
}

// ------------------------------------------------------------------------------------------------
// Saved layers
// ------------------------------------------------------------------------------------------------

namespace
{

// A saved layer read whole before anything of it reaches the room, so that a record that ends
// early or claims more than the bytes left changes nothing.
struct SavedTilemap
{
    int32_t tileset = -1;
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    int32_t width = 0;
    int32_t height = 0;
    float frame = 0.0f;
    std::vector<uint32_t> cells;
    uint32_t mask = 0x7FFFFFFF;
};

// The values of one saved layer, held apart from the pools and the room. The sprite and tile
// records here serve as plain holders of fields: their base part is not used when they are copied
// into pooled elements.
struct SavedLayer
{
    int32_t id = 0;
    std::string name;
    int32_t depth = 0;
    float x = 0.0f;
    float y = 0.0f;
    float hspeed = 0.0f;
    float vspeed = 0.0f;
    bool visible = false;
    bool managed = false;
    int32_t beginScript = -1;
    int32_t endScript = -1;
    int32_t effect = -1;
    int32_t shader = -1;
    std::vector<LayerBackground> backgrounds;
    std::vector<SavedTilemap> tilemaps;
    std::vector<CLayerSpriteElement> sprites;
    std::vector<CLayerTileElement> tiles;
};

// Smallest saved sizes of the element records, to bound their counts by the bytes left.
constexpr size_t kSavedBackgroundSize = 13 * 4;
// The seven four-byte fields take 28 bytes, which leaves 5 for the name at its shortest. The cells
// are left out, as a tilemap may have none.
constexpr size_t kSavedTilemapMinSize = 8 * 4 + 1;
// Ten fields of four bytes each, 40 bytes. The size has to follow the fields ReadSaved takes per
// sprite.
constexpr size_t kSavedSpriteSize = 10 * 4;
constexpr size_t kSavedTileSize = 13 * 4;

// Reads the record in the order RoomLayers_WriteSavedLayer writes it: the layer's fields, then
// backgrounds, tilemaps, sprites and tiles, each group led by its count. Returns false when a
// count or size cannot fit in the bytes left or the data runs out. The output may then be half
// filled and should be dropped.
bool ReadSaved(SavedRecordReader& in, SavedLayer& out)
{
    out.id = in.s32();
    out.name = in.text();
    out.depth = in.s32();
    out.x = in.f32();
    out.y = in.f32();
    out.hspeed = in.f32();
    out.vspeed = in.f32();
    out.visible = in.flag();
    out.managed = in.flag();
    out.beginScript = in.s32();
    out.endScript = in.s32();
    out.effect = in.s32();
    out.shader = in.s32();
    int32_t n = 0;
    // The count is checked against the smallest size of a record, so a huge count in a short
    // buffer is refused before the loop begins.
    if (!in.count(kSavedBackgroundSize, &n))
    {
        return false;
    }
    for (int32_t i = 0; i < n; ++i)
    {
        LayerBackground b;
        b.visible = in.flag();
        b.foreground = in.flag();
        b.spriteIndex = in.s32();
        b.htiled = in.flag();
        b.vtiled = in.flag();
        b.xscale = in.f32();
        b.yscale = in.f32();
        b.stretch = in.flag();
        b.blend = static_cast<uint32_t>(in.s32());
        b.alpha = in.f32();
        b.imageIndex = in.f32();
        b.imageSpeed = in.f32();
        b.speedType = in.s32();
        out.backgrounds.push_back(b);
    }
    if (!in.count(kSavedTilemapMinSize, &n))
    {
        return false;
    }
    // Tilemaps vary in length, so passing the count check does not mean they all fit. The loop
    // also stops when the reader has failed; the fixed-size groups need no such test.
    for (int32_t i = 0; i < n && in.ok(); ++i)
    {
        SavedTilemap t;
        t.tileset = in.s32();
        t.name = in.text();
        t.x = in.f32();
        t.y = in.f32();
        t.width = in.s32();
        t.height = in.s32();
        t.frame = in.f32();
        // A negative side becomes the largest possible count, which the next check refuses. Two
        // non-negative 32-bit sides multiply in 64 bits without overflow.
        const uint64_t cells = t.width < 0 || t.height < 0 ? UINT64_MAX
                                                           : static_cast<uint64_t>(t.width) *
                                                                 static_cast<uint64_t>(t.height);
        // Tested before the cells are allocated. A 100 by 100 map needs 10000 cells of four bytes,
        // so with fewer than 40000 bytes left the read fails here and no memory is taken for it.
        if (!in.ok() || cells > in.remaining() / 4)
        {
            in.fail();
            return false;
        }
        t.cells.resize(static_cast<size_t>(cells));
        for (uint32_t& cell : t.cells)
        {
            cell = in.u32();
        }
        t.mask = in.u32();
        out.tilemaps.push_back(std::move(t));
    }
    if (!in.count(kSavedSpriteSize, &n))
    {
        return false;
    }
    for (int32_t i = 0; i < n; ++i)
    {
        CLayerSpriteElement s;
        s.spriteIndex = in.s32();
        s.imageSpeed = in.f32();
        s.speedType = in.s32();
        s.xscale = in.f32();
        s.yscale = in.f32();
        s.angle = in.f32();
        s.blend = static_cast<uint32_t>(in.s32());
        s.alpha = in.f32();
        s.x = in.f32();
        s.y = in.f32();
        // The record has no frame for a sprite, so a restored one begins at frame 0.
        s.imageIndex = 0.0f;
        out.sprites.push_back(std::move(s));
    }
    if (!in.count(kSavedTileSize, &n))
    {
        return false;
    }
    for (int32_t i = 0; i < n; ++i)
    {
        CLayerTileElement t;
        t.visible = in.flag();
        t.backgroundIndex = in.s32();
        t.x = in.f32();
        t.y = in.f32();
        t.width = in.s32();
        t.height = in.s32();
        t.xscale = in.f32();
        t.yscale = in.f32();
        t.spare = in.f32();
        t.blend = in.u32();
        t.alpha = in.f32();
        t.left = in.s32();
        t.top = in.s32();
        out.tiles.push_back(std::move(t));
    }
    // Covers the reads since the last count check, so data that ran out in the middle of a group
    // is reported too.
    return in.ok();
}

// Links a saved element into a room (the next id, at the front; made live in the current room).
void AddSaved(CGameRoom* room, CRoomLayer* layer, CLayerElement* element)
{
    // Without a room there is no list to link into, so the element goes back to its pool.
    if (room == nullptr)
    {
        RoomLayers_ReturnElement(element);
        return;
    }
    RoomLayers_AddElement(room, layer, element, room == g_runningRoom);
}

}  // namespace

namespace
{

// A layer script as saved: its script index, or -1 for a method or struct.
int32_t SavedScript(const RValue& value)
{
    // A script held as an object has no index that could be stored, hence the -1.
    return GetValueKind(&value) == kKindObject ? -1 : ValueToInt32(&value);
}

// The elements of one type, last first: the reader links each at the front of its kind, so the
// list comes back in the order it had. A background element without its background is skipped.
template <typename Element, typename Write>
void WriteElements(InstanceSaveBuffer& out, const CRoomLayer* layer, int32_t type, Write&& write)
{
    // The elements are collected before anything is written, because their count goes first and
    // must not include those that are skipped.
    std::vector<const Element*> elements;
    for (const CLayerElement* e = layer->lastElement; e != nullptr; e = e->prev)
    {
        if (e->type != type)
        {
            continue;
        }
        const auto* element = static_cast<const Element*>(e);
        // Decided at compile time: just the background element has this member, so the test must
        // not be compiled for the other types.
        if constexpr (std::is_same_v<Element, CLayerBackgroundElement>)
        {
            if (!element->background)
            {
                continue;
            }
        }
        elements.push_back(element);
    }
    out.WriteS32(static_cast<int32_t>(elements.size()));
    for (const Element* element : elements)
    {
        write(*element);
    }
}

}  // namespace

// Writes one layer in the field order ReadSaved expects. Backgrounds, tilemaps, sprites and tiles
// are stored; other kinds of element are left out. Flags go out as whole 32-bit values, which the
// minimum record sizes above count on.
void RoomLayers_WriteSavedLayer(const CRoomLayer* layer, InstanceSaveBuffer& out)
{
    out.WriteS32(layer->id);
    out.WriteString(layer->name ? layer->name->c_str() : "");
    out.WriteS32(layer->depth);
    for (const float value : {layer->x, layer->y, layer->hspeed, layer->vspeed})
    {
        out.WriteF32(value);
    }
    out.WriteS32(layer->visible ? 1 : 0);
    out.WriteS32(layer->managed ? 1 : 0);
    out.WriteS32(SavedScript(layer->beginScript));
    out.WriteS32(SavedScript(layer->endScript));
    const uint32_t effectKind = GetValueKind(&layer->effect);
    // An effect held as an object, or not set at all, has no number to store and is written as -1.
    out.WriteS32(effectKind == kKindUndefined || effectKind == kKindObject
                     ? -1
                     : ValueToInt32(&layer->effect));
    out.WriteS32(layer->shaderId);
    WriteElements<CLayerBackgroundElement>(out, layer, kLayerElementBackground,
                                           [&](const CLayerBackgroundElement& e) {
                                               const LayerBackground& b = *e.background;
                                               out.WriteS32(b.visible ? 1 : 0);
                                               out.WriteS32(b.foreground ? 1 : 0);
                                               out.WriteS32(b.spriteIndex);
                                               out.WriteS32(b.htiled ? 1 : 0);
                                               out.WriteS32(b.vtiled ? 1 : 0);
                                               out.WriteF32(b.xscale);
                                               out.WriteF32(b.yscale);
                                               out.WriteS32(b.stretch ? 1 : 0);
                                               out.WriteS32(static_cast<int32_t>(b.blend));
                                               out.WriteF32(b.alpha);
                                               out.WriteF32(b.imageIndex);
                                               out.WriteF32(b.imageSpeed);
                                               out.WriteS32(b.speedType);
                                           });
    WriteElements<CLayerTilemapElement>(
        out, layer, kLayerElementTilemap, [&](const CLayerTilemapElement& t) {
            out.WriteS32(t.tilesetIndex);
            out.WriteString(t.name ? t.name->c_str() : "");
            out.WriteF32(t.x);
            out.WriteF32(t.y);
            // The cells held decide the size written, so the reader's size check always holds.
            const bool whole =
                t.width >= 0 && t.height >= 0 &&
                static_cast<uint64_t>(t.width) * static_cast<uint64_t>(t.height) == t.tiles.size();
            // A 10 by 5 map that holds 48 cells is written as 0 by 0 with no cells, since the
            // reader takes exactly width times height of them. The remaining fields are kept.
            out.WriteS32(whole ? t.width : 0);
            out.WriteS32(whole ? t.height : 0);
            out.WriteF32(t.frame);
            if (whole)
            {
                for (const uint32_t cell : t.tiles)
                {
                    out.WriteU32(cell);
                }
            }
            out.WriteU32(t.mask);
        });
    WriteElements<CLayerSpriteElement>(out, layer, kLayerElementSprite,
                                       [&](const CLayerSpriteElement& s) {
                                           out.WriteS32(s.spriteIndex);
                                           out.WriteF32(s.imageSpeed);
                                           out.WriteS32(s.speedType);
                                           out.WriteF32(s.xscale);
                                           out.WriteF32(s.yscale);
                                           out.WriteF32(s.angle);
                                           out.WriteU32(s.blend);
                                           out.WriteF32(s.alpha);
                                           out.WriteF32(s.x);
                                           out.WriteF32(s.y);
                                       });
    WriteElements<CLayerTileElement>(out, layer, kLayerElementTile,
                                     [&](const CLayerTileElement& t) {
                                         out.WriteS32(t.visible ? 1 : 0);
                                         out.WriteS32(t.backgroundIndex);
                                         out.WriteF32(t.x);
                                         out.WriteF32(t.y);
                                         out.WriteS32(t.width);
                                         out.WriteS32(t.height);
                                         out.WriteF32(t.xscale);
                                         out.WriteF32(t.yscale);
                                         out.WriteF32(t.spare);
                                         out.WriteU32(t.blend);
                                         out.WriteF32(t.alpha);
                                         out.WriteS32(t.left);
                                         out.WriteS32(t.top);
                                     });
}

// Rebuilds a saved layer and links it into the room. The layer keeps its saved id, while its
// elements get new ones. With a null room, the layer is returned filled but linked nowhere and
// without elements.
Result<CRoomLayer*> RoomLayers_ReadSavedLayer(CGameRoom* room, InstanceSaveBuffer& buffer)
{
    SavedRecordReader in(buffer);
    SavedLayer saved;
    // The whole record is read before a layer is taken from the pool, so an error leaves the room
    // and the pools as they were.
    if (!ReadSaved(in, saved))
    {
        return Error{"saved layer: the record ends early or holds more than the bytes left"};
    }
    if (!g_layers.poolsFilled)
    {
        RoomLayers_InitPools();
    }
    CRoomLayer* layer = RoomLayers_TakeLayer();
    layer->id = saved.id;
    layer->name = std::move(saved.name);
    layer->depth = saved.depth;
    layer->x = saved.x;
    layer->y = saved.y;
    layer->hspeed = saved.hspeed;
    layer->vspeed = saved.vspeed;
    layer->visible = saved.visible;
    layer->managed = saved.managed;
    // The script indexes are wrapped as real values, because the setters take a script value and
    // not a plain number.
    const RValue begin = LayerRealValue(saved.beginScript);
    const RValue end = LayerRealValue(saved.endScript);
    layer->SetBeginScript(&begin);
    layer->SetEndScript(&end);
    RValue effect{};
    effect.i32 = saved.effect;
    effect.kind = kKindInt32;
    AssignValue(&layer->effect, &effect);
    // The shared script instance is needed as soon as one layer has a begin or end script, and is
    // asked for just then.
    if (layer->HasBeginScript() || layer->HasEndScript())
    {
        RoomLayers_EnsureScriptInstance();
    }
    // A saved game is data from outside: a shader id that names no shader of this game draws
    // the layer without one.
    layer->shaderId = Shader_Exists(saved.shader) ? saved.shader : -1;
    if (room != nullptr)
    {
        // The layer joins the room before its elements, so each of them is linked to a layer that
        // is already in place.
        RoomLayers_InsertLayer(room, layer);
    }
    for (const LayerBackground& background : saved.backgrounds)
    {
        // Elements were saved last first and each is put at the front, so the saved order comes
        // back. For A, B, C the file holds C, B, A, and linking these in turn gives A, B, C again.
        auto* element = RoomLayers_Take<CLayerBackgroundElement>();
        element->background = std::make_unique<LayerBackground>(background);
        AddSaved(room, layer, element);
    }
    for (SavedTilemap& tilemap : saved.tilemaps)
    {
        auto* element = RoomLayers_Take<CLayerTilemapElement>();
        element->tilesetIndex = tilemap.tileset;
        element->name = std::move(tilemap.name);
        element->x = tilemap.x;
        element->y = tilemap.y;
        element->width = tilemap.width;
        element->height = tilemap.height;
        element->frame = tilemap.frame;
        // The cells are moved, not copied, as the saved record is dropped when this function ends.
        element->tiles = std::move(tilemap.cells);
        element->mask = tilemap.mask;
        AddSaved(room, layer, element);
    }
    for (const CLayerSpriteElement& sprite : saved.sprites)
    {
        auto* element = RoomLayers_Take<CLayerSpriteElement>();
        // The pooled record's base part is kept aside, since the assignment would replace it with
        // that of the temporary record. AddSaved then links the element with its proper base.
        const CLayerElement head = *element;
        *element = sprite;
        static_cast<CLayerElement&>(*element) = head;
        AddSaved(room, layer, element);
    }
    for (const CLayerTileElement& tile : saved.tiles)
    {
        auto* element = RoomLayers_Take<CLayerTileElement>();
        // The same exchange as for the sprites: the tile's own fields come from the saved record,
        // the base part from the pool.
        const CLayerElement head = *element;
        *element = tile;
        static_cast<CLayerElement&>(*element) = head;
        AddSaved(room, layer, element);
    }
    return layer;
}

}  // namespace runner
