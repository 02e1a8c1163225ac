// Layers reaching a room: the copy of a template's layers at room start.
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomLayers.h"

#include <memory>

namespace runner
{

namespace
{

// Object kind of an effect instance.
constexpr int32_t kObjectKindEffectInstance = 22;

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
    switch (element->type)
    {
        case kLayerElementBackground:
        {
            const auto* from = static_cast<const CLayerBackgroundElement*>(element);
            if (from->background == nullptr)
            {
                return nullptr;
            }
            auto* copy = CopyOf<CLayerBackgroundElement>(element);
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
            copy->instantiated = copy->blockCount > 0;
            return copy;
        }
        case kLayerElementSprite:
        {
            const auto* from = static_cast<const CLayerSpriteElement*>(element);
            auto* copy = CopyOf<CLayerSpriteElement>(element);
            copy->spriteIndex = from->spriteIndex;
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
            copy->dirtyFlags = 0;
            return copy;
        }
        default:
            return nullptr;
    }
}

}  // namespace

void RoomLayers_CopyRoom(CGameRoom* room, const CGameRoom* source)
{
    if (room == nullptr || source == nullptr)
    {
        return;
    }
    RoomLayers_ClearRoom(room);
    room->ClearEffectLayers();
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
        if (GetValueKind(&from->effect) == kKindObject && layer->gcProxy == nullptr)
        {
            layer->gcProxy = new Layer_GCProxy(layer);
        }
        AssignValue(&layer->effect, &from->effect);
        layer->shaderId = from->shaderId;
        if (GetValueKind(&from->effect) == kKindObject && from->effect.obj != nullptr &&
            from->effect.obj->objectKind == kObjectKindEffectInstance)
        {
            room->AddEffectLayer(layer->id);
        }
        if (from->effectInfo != nullptr)
        {
            layer->effectInfo = std::make_unique<LayerEffectInfo>(*from->effectInfo);
        }
        if (layer->HasBeginScript() || layer->HasEndScript())
        {
            RoomLayers_EnsureScriptInstance();
        }
        layer->name = from->name;
        for (const CLayerElement* element = from->firstElement; element != nullptr;
             element = element->next)
        {
            if (CLayerElement* copy = CopyElement(element))
            {
                RoomLayers_LinkElement(room, layer, copy, false);
            }
        }
        RoomLayers_AppendLayer(room, layer);
    }
}

}  // namespace runner
