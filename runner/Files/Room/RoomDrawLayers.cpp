/*
 * Draws the contents of the running room for one view and carries the draw events to its
 * instances. Room_DrawView is the path through it: it clears, raises Draw Begin, draws the room,
 * then raises Draw End. A room with layers is walked from its last layer to its first, each
 * visible one wrapped by LayerBegin and LayerEnd; a room without layers is drawn by merging
 * instances, legacy tiles and particle systems by depth. The passes share g_runningRoom, the layer
 * state in g_layers and the context of the layer script being run. The cull rectangle has to be
 * set before any handler runs, so each pass begins with SetCull.
 */
#include "Files/Room/RoomDrawLayers.h"
#include "Files/Sequence/SequenceDraw.h"

#include "Files/Background/Background.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/ProfilerScope.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/WindowOperations.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Object/CGameObject.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/EffectInstance.h"
#include "Files/Room/ViewCamera.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/Misc.h"

#include <algorithm>
#include <cmath>

namespace runner
{

// Holds the layer id, event type and event number of the layer effect or layer script being
// called. Both callers save it first and put it back afterwards, so a nested call leaves the outer
// one's values in place.
LayerScriptContext g_layerScriptContext;

namespace
{

// A mask for one comparison: the masked flags equal kInstanceVisible only when the visible bit is
// set and both the destroyed and the deactivated bits are clear.
constexpr uint32_t kDrawable = kInstanceDestroyed | kInstanceDeactivated | kInstanceVisible;
constexpr int32_t kRenderStateCullMode = 8;

CullRect g_cull;

void SetCull(const CullRect& rect)
{
    g_cull = rect;
    InvalidateCullRect();
}

bool Drawable(const CInstance* instance)
{
    return (instance->instanceFlags & kDrawable) == kInstanceVisible;
}

// Adds the made-by-sequence bit to the mask, so the layer walk passes over such instances.
// Sequence elements are handed Room_DrawInstance instead, and without this test an instance could
// be drawn by both.
bool DrawableOnLayer(const CInstance* instance)
{
    return (instance->instanceFlags & (kDrawable | kInstanceMadeBySequence)) == kInstanceVisible;
}

bool ObjectHas(const CInstance* instance, int32_t type, int32_t number)
{
    return instance->object != nullptr && instance->object->HasEvent(type, number);
}

// A forced draw depth replaces the depth of every layer while it is switched on.
void LayerDrawDepth(const CRoomLayer* layer)
{
    GR_SetDrawDepth(g_layers.forceDrawDepth ? g_layers.forcedDrawDepth
                                            : static_cast<float>(layer->depth));
}

// shader_set / shader_reset through the built-ins, which the shader module registers.
void CallShaderBuiltin(const char* name, int32_t shader)
{
    // A layer without a shader (-1) skips the set and the reset alike, so whatever shader is
    // current stays current through that layer.
    if (shader == -1)
    {
        return;
    }
    const int index = FindBuiltinIndex(name);
    // A negative index means that no built-in of this name is registered; the layer is then drawn
    // without the call.
    if (index < 0)
    {
        return;
    }
    RValue arg{};
    arg.kind = kKindReal;
    arg.real = shader;
    RValue result{};
    // The built-in takes an array of argument pointers; with one argument, the address of this
    // single pointer serves as the array.
    RValue* args = &arg;
    CallBuiltinByIndex(nullptr, nullptr, &result, 1, index, &args);
    FreeValue(&result);
}

// The per-layer wrapping of the draw passes: the effect's "layer_begin", the shader and the
// begin script before; the end script, the shader reset and the effect's "layer_end" after.
void LayerBegin(const CRoomLayer* layer, int32_t type, int32_t number)
{
    // The effect is the outermost wrapping and the script the innermost, so the begin script
    // already runs with the layer's shader set.
    Room_CallLayerEffect(layer, "layer_begin", type, number);
    CallShaderBuiltin("shader_set", layer->shaderId);
    Room_RunLayerScript(layer->id, &layer->beginScript, type, number);
}

// Mirrors LayerBegin in reverse order. Each LayerBegin needs exactly one LayerEnd, so code between
// the two must not return early, or the shader would stay set for the next layer.
void LayerEnd(const CRoomLayer* layer, int32_t type, int32_t number)
{
    Room_RunLayerScript(layer->id, &layer->endScript, type, number);
    CallShaderBuiltin("shader_reset", layer->shaderId);
    Room_CallLayerEffect(layer, "layer_end", type, number);
}

// The Pre-Draw form clears once, right before the first handler.
struct PassClear
{
    bool wanted = false;
    bool done = false;
    // Called before every handler of the pass but clears at most once. When no handler runs, done
    // stays false, which is how Room_PerformPreDrawEvent can tell its caller that nothing was
    // cleared.
    void BeforeHandler()
    {
        if (wanted && !done)
        {
            // The window colour is made opaque by setting its top byte; the depth is cleared to 1
            // and the stencil to 0.
            GR_D3D_Clear(GR_Window_GetColour() | 0xFF000000u, 1.0f, 0,
                         kClearColour | kClearDepthStencil);
            done = true;
        }
    }
};

void RunHandler(CInstance* instance, int32_t type, int32_t number, PassClear* clear)
{
    if (clear != nullptr)
    {
        clear->BeforeHandler();
    }
    PerformInstanceEvent(instance, instance, type, number);
}

// Raises one draw event on the room's instances, wrapped layer by layer. The result is false only
// when no room is running; true does not mean that a handler ran.
bool PerformThroughLayers(const CullRect& rect, int32_t type, int32_t number, PassClear* clear)
{
    SetCull(rect);
    CGameRoom* room = g_runningRoom;
    if (room == nullptr)
    {
        return false;
    }
    // Only the Pre-Draw form passes a PassClear, and that form leaves the draw depth as it finds
    // it.
    const bool setDepth = clear == nullptr;
    if (room->layers.count == 0)
    {
        // Without layers there is nothing to wrap: the handlers run in the order of the active
        // list and no draw depth is set.
        for (CInstance* i = room->active.first; i != nullptr; i = i->activeNext)
        {
            if (Drawable(i) && ObjectHas(i, type, number))
            {
                RunHandler(i, type, number, clear);
            }
        }
        return true;
    }
    // The fast path, while no layer script can run: one handler means one layer to wrap.
    if (g_layers.scriptInstance == nullptr)
    {
        const std::vector<int32_t>& objects = ObjectLists_Get(type, number);
        // No object handles this event and no layer script can run, so the walk is dropped whole,
        // along with the layers' effects and shaders.
        if (objects.empty())
        {
            return true;
        }
        CInstance* single = nullptr;
        bool more = false;
        for (const int32_t index : objects)
        {
            const CGameObject* object = FindGameObject(index);
            auto* node = object != nullptr ? object->instances.First() : nullptr;
            if (node == nullptr || node->value->IsDestroyed())
            {
                continue;
            }
            // The single case needs one listed object with one instance. With objects 3 and 7
            // listed and one instance of 7 alone, 3 is passed over and 7 sets more, so the full
            // walk is taken. The loop ends at the first object whose first instance is not
            // destroyed, as that already settles the choice.
            if (objects.size() == 1 && node->next == nullptr)
            {
                single = node->value;
            }
            else
            {
                more = true;
            }
            break;
        }
        if (!more)
        {
            if (single == nullptr)
            {
                return true;
            }
            // The layer is found through the instance. An instance on no known layer, or on a
            // hidden one, gets no event, as in the full walk.
            const CRoomLayer* layer = RoomLayers_FindLayer(room, single->layerId);
            if (layer == nullptr || !layer->visible)
            {
                return true;
            }
            LayerBegin(layer, type, number);
            // Tested after LayerBegin, so the layer of an invisible instance is still wrapped
            // although its handler does not run.
            if (Drawable(single) && ObjectHas(single, type, number))
            {
                if (setDepth)
                {
                    LayerDrawDepth(layer);
                }
                RunHandler(single, type, number, clear);
            }
            LayerEnd(layer, type, number);
            return true;
        }
    }
    for (const CRoomLayer* layer = room->layers.last; layer != nullptr; layer = layer->prev)
    {
        if (!layer->visible)
        {
            continue;
        }
        LayerBegin(layer, type, number);
        if (setDepth)
        {
            LayerDrawDepth(layer);
        }
        // Stops at the first element of another type, so this walk depends on the instance
        // elements standing at the head of the layer's list.
        for (const CLayerElement* e = layer->firstElement;
             e != nullptr && e->type == kLayerElementInstance; e = e->next)
        {
            CInstance* instance = static_cast<const CLayerInstanceElement*>(e)->instance;
            if (instance == nullptr)
            {
                continue;
            }
            // A deactivated instance ends the walk of this layer: those behind it are taken to be
            // deactivated too. LayerEnd still runs.
            if (instance->IsDeactivated())
            {
                break;
            }
            if (Drawable(instance) && ObjectHas(instance, type, number))
            {
                RunHandler(instance, type, number, clear);
            }
        }
        LayerEnd(layer, type, number);
    }
    return true;
}

// The four corners of a rectangle in clip space, in one colour, over the whole target.
void FillTarget(uint32_t word)
{
    const std::array<Matrix, kMatrixCount> saved = GR_D3D_GetMatrices();
    // With all three matrices the identity, the corner positions from -1 to 1 reach clip space
    // unchanged and cover the target whatever the view is.
    GR_D3D_SetMatrices(&kMatrixIdentity, &kMatrixIdentity, &kMatrixIdentity);
    RenderStateCache& cache = GetRenderStateCache();
    cache.PushState();
    cache.SetRenderState(kRenderStateCullMode, 0);
    auto* v = static_cast<Vertex16*>(VertexBatch_Alloc(5, nullptr, kVertexFormat16, 4));
    // When no vertices can be had, nothing is filled, but the matrices and render states below are
    // still restored.
    if (v != nullptr)
    {
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        for (int i = 0; i < 4; ++i)
        {
            v[i] = Vertex16{corners[i][0], corners[i][1], 1.0f, word};
        }
    }
    // The quad has to be flushed before the matrices and states go back; left in the batch, it
    // would be drawn with the room's own matrices.
    VertexBatch_Flush();
    GR_D3D_SetMatrices(&saved[kMatrixWorld], &saved[kMatrixView], &saved[kMatrixProjection]);
    cache.PopState();
}

// The tile of a tile element or tile-block entry: a part of its sprite's first frame.
void DrawTilePart(const CullRect& rect, const CRoomLayer* layer, int32_t spriteIndex, float x,
                  float y, int32_t left, int32_t top, int32_t width, int32_t height, float xscale,
                  float yscale, uint32_t blend, float alpha)
{
    CSprite* sprite = Sprite_Get(spriteIndex);
    if (sprite == nullptr)
    {
        return;
    }
    const float x1 = x + layer->x;
    const float x2 = x1 + static_cast<float>(width) * xscale;
    const float y1 = y + layer->y;
    const float y2 = y1 + static_cast<float>(height) * yscale;
    // Min and max are needed because a negative scale turns the rectangle round: x1 = 100, width
    // 32 and xscale -1 give x2 = 68, so the tile spans 68 to 100. Touching edges count as visible.
    // The test is a negated "overlaps", so a tile at a NaN position is skipped.
    if (!(rect.right >= std::min(x1, x2) && rect.bottom >= std::min(y1, y2) &&
          std::max(x1, x2) >= rect.left && std::max(y1, y2) >= rect.top))
    {
        return;
    }
    sprite->DrawPart(0, static_cast<float>(left), static_cast<float>(top),
                     static_cast<float>(width), static_cast<float>(height), x1, y1, xscale, yscale,
                     blend & 0xFFFFFFu, alpha);
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Scripts and instances
// ------------------------------------------------------------------------------------------------

void Room_CallLayerEffect(const CRoomLayer* layer, const char* name, int32_t type, int32_t number)
{
    // Does nothing for a layer whose effect is inactive, so callers need no check of their own.
    if (layer == nullptr || name == nullptr || !layer->fxActive)
    {
        return;
    }
    VKObjectBase* host = EffectsManager_GetFilterHost(&layer->effect);
    if (host == nullptr)
    {
        return;
    }
    const LayerScriptContext saved = g_layerScriptContext;
    g_layerScriptContext = LayerScriptContext{layer->id, type, number};
    // The effect's method gets the layer id as its one argument, an int32 value.
    RValue id{};
    id.i32 = layer->id;
    id.kind = kKindInt32;
    FilterHost_CallMethod(host, name, 1, &id);
    g_layerScriptContext = saved;
}

void Room_RunLayerScript(int32_t layerId, const RValue* script, int32_t type, int32_t number)
{
    const LayerScriptContext saved = g_layerScriptContext;
    g_layerScriptContext = LayerScriptContext{layerId, type, number};
    // The script reads the pass being drawn as event_type and event_number, also when it ends
    // in a script error.
    struct EventScope
    {
        // Saved when eventScope is constructed, which has to come before SetCurrentEvent below.
        // The destructor puts back only the type and number and keeps whichever owner is current
        // by then.
        EventIdentity saved = CurrentEvent();
        ~EventScope() { SetCurrentEvent({CurrentEvent().owner, saved.type, saved.number}); }
    } const eventScope;
    SetCurrentEvent({CurrentEvent().owner, type, number});
    if (GetValueKind(script) == kKindObject)
    {
        // The script may be a method value or a script index. An object that is not a method is
        // ignored and is not tried as an index.
        if (script->obj != nullptr && script->obj->IsMethod())
        {
            RValue result{};
            CallMethodIfCallable(g_CM().Placeholder(), &result, script, 0, nullptr);
            FreeValue(&result);
        }
    }
    else if (const int32_t index = ValueToInt32(script); index != -1)
    {
        // An index of -1 means no script. The shared script instance is needed only from here on;
        // once it exists, PerformThroughLayers leaves its fast path and wraps every visible layer,
        // even for events without handlers.
        RoomLayers_EnsureScriptInstance();
        CInstance* self = g_layers.scriptInstance;
        // The script instance is lent to the layer for the length of the call, so that code run on
        // it finds a layer id; the flag and the id are taken off again afterwards.
        self->instanceFlags |= kInstanceOnLayer;
        self->layerId = layerId;
        RValue result{};
        Script_Call(index, self, self, 0, &result, nullptr);
        FreeValue(&result);
        self->instanceFlags &= ~kInstanceOnLayer;
        self->layerId = -1;
    }
    g_layerScriptContext = saved;
}

// A Draw handler replaces the default drawing altogether: an instance with one shows its sprite
// only if the handler draws it. Visibility is not tested here, so callers check Drawable or
// DrawableOnLayer first.
void Room_DrawInstance(CInstance* instance)
{
    if (ObjectHas(instance, kEventDraw, kDrawEventDraw))
    {
        PerformInstanceEvent(instance, instance, kEventDraw, kDrawEventDraw);
        return;
    }
    if (CSprite* sprite = Sprite_Get(instance->spriteIndex))
    {
        if ((instance->instanceFlags & kInstanceSimpleDraw) != 0)
        {
            sprite->DrawInstanceSimple(instance);
        }
        else
        {
            sprite->DrawInstance(instance);
        }
    }
}

// ------------------------------------------------------------------------------------------------
// Views and layers
// ------------------------------------------------------------------------------------------------

namespace
{

// The visible background slots of one kind (background or foreground), tiled over the view.
void DrawBackgroundSlots(const CGameRoom& room, const CullRect& rect, bool foreground)
{
    // Slots are drawn in array order, so a later slot covers an earlier one of the same kind.
    // Room_DrawView calls this twice, once behind the room's contents and once in front.
    for (const CRoomBackground& slot : room.backgrounds)
    {
        if (!slot.visible || slot.foreground != foreground)
        {
            continue;
        }
        if (const CBackground* background = Background_Get(slot.index))
        {
            background->DrawTiled(slot.x, slot.y, slot.xScale, slot.yScale, slot.tileHorizontally,
                                  slot.tileVertically, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, slot.blend, slot.alpha);
        }
    }
}

// A legacy tile whose rectangle meets the cull rectangle (touching edges count).
void DrawLegacyTile(const CRoomTile& tile, const CullRect& rect)
{
    const CBackground* background = Background_Get(tile.backgroundIndex);
    if (background == nullptr)
    {
        return;
    }
    const float x1 = tile.x;
    const float x2 = tile.x + static_cast<float>(tile.width) * tile.xScale;
    const float y1 = tile.y;
    const float y2 = tile.y + static_cast<float>(tile.height) * tile.yScale;
    if (!(rect.right >= std::min(x1, x2) && rect.bottom >= std::min(y1, y2) &&
          std::max(x1, x2) >= rect.left && std::max(y1, y2) >= rect.top))
    {
        return;
    }
    background->DrawPart(static_cast<float>(tile.left), static_cast<float>(tile.top),
                         static_cast<float>(tile.width), static_cast<float>(tile.height), tile.x,
                         tile.y, tile.xScale, tile.yScale, tile.colour, tile.alpha);
}

}  // namespace

// Merges three sequences, each already in falling depth order, by comparing their heads and
// drawing one item each round.
void Room_DrawOlderDepthOrder(const CullRect& rect)
{
    CGameRoom* room = g_runningRoom;
    if (room == nullptr)
    {
        return;
    }
    // The sequences run from the largest depth down (the tiles are kept sorted, the active list
    // is in depth order); at equal depths the instance goes first.
    // Particle systems go before an instance they lie above and before a tile they do not lie
    // below.
    constexpr float kParticlesEnd = -1e8f;
    float particleDepth = Particle_GetMaxDepth();
    size_t tile = 0;
    CInstance* instance = room->active.first;
    for (;;)
    {
        // Items that will not be drawn are dropped first, so that the comparisons below see only
        // heads that count.
        while (instance != nullptr && !Drawable(instance))
        {
            instance = instance->activeNext;
        }
        while (tile < room->tiles.size() && !room->tiles[tile].visible)
        {
            ++tile;
        }
        const bool tileLeft = tile < room->tiles.size();
        if (!tileLeft && instance == nullptr)
        {
            // Only particle systems are left: they are drawn from the highest depth down until
            // none remains.
            while (particleDepth > kParticlesEnd)
            {
                // Only the draw depth is capped at 11000, which keeps it below the 12000 used for
                // the backgrounds. A system at depth 15000 is set to 11000 but is still looked up
                // by 15000, and the drawing order does not change.
                GR_SetDrawDepth(std::min(particleDepth, 11000.0f));
                Particle_DrawAtDepth(particleDepth);
                particleDepth = Particle_GetNextDepthBelow(particleDepth);
            }
            break;
        }
        // With an instance, a particle system and a tile all at depth 100, the instance goes
        // first, since 100 > 100 fails for both others. If the next instance is at 50, the
        // particles follow (100 > 50 and 100 >= 100), then the tile, then that instance.
        if (particleDepth > kParticlesEnd &&
            (instance == nullptr || particleDepth > instance->depth) &&
            (!tileLeft || particleDepth >= room->tiles[tile].depth))
        {
            GR_SetDrawDepth(std::min(particleDepth, 11000.0f));
            Particle_DrawAtDepth(particleDepth);
            particleDepth = Particle_GetNextDepthBelow(particleDepth);
            continue;
        }
        if (tileLeft && (instance == nullptr || room->tiles[tile].depth > instance->depth))
        {
            GR_SetDrawDepth(std::min(room->tiles[tile].depth, 11000.0f));
            DrawLegacyTile(room->tiles[tile], rect);
            ++tile;
        }
        else
        {
            // The instance cannot be null here: with no instance left there must be a tile, and
            // the condition above would have taken it.
            GR_SetDrawDepth(std::min(instance->depth, 11000.0f));
            // Read before drawing, because the Draw event may run code that changes the instance's
            // place in the list.
            CInstance* next = instance->activeNext;
            Room_DrawInstance(instance);
            instance = next;
        }
    }
    VertexBatch_Flush();
}

void Room_DrawView(const CullRect& rect)
{
    const ProfilerSectionScope profiled(kSectionDrawTheRoom);
    SetCull(rect);
    CGameRoom* room = g_runningRoom;
    if (room == nullptr)
    {
        return;
    }
    // Either switch brings on a clear. The display buffer switch alone gives 2 | 6 = 6, the
    // background colour switch alone 1 | 6 = 7, both together 7; with neither, the target keeps
    // what it holds.
    const int flags = (room->clearDisplayBuffer ? 2 : 0) | (room->showBackgroundColour ? 1 : 0);
    if (flags != 0)
    {
        GR_D3D_Clear(room->backgroundColour | 0xFF000000u, 1.0f, 0, flags | 6);
    }
    Room_PerformDrawEvent(rect, kEventDraw, kDrawEventBegin);
    if (room->layers.count > 0)
    {
        Room_DrawLayers(rect);
    }
    else
    {
        // Rooms without layers: the background slots, then the legacy tiles, instances and
        // particle systems by depth, then the foreground slots.
        GR_SetDrawDepth(12000.0f);
        DrawBackgroundSlots(*room, rect, false);
        float particleDepth = Particle_GetMaxDepth();
        // The three-way merge is needed when there are tiles; it also takes the room without
        // active instances, where it simply draws the particle systems that exist.
        if (!room->tiles.empty() || room->active.first == nullptr || std::isnan(particleDepth))
        {
            Room_DrawOlderDepthOrder(rect);
        }
        else
        {
            // Each particle system goes before the first instance it lies above.
            for (CInstance* i = room->active.first; i != nullptr; i = i->activeNext)
            {
                if (!Drawable(i))
                {
                    continue;
                }
                // Systems at 300 and 100 with instances at 200 and 50 are drawn 300, 200, 100, 50.
                // At equal depth the instance goes first, as in the merge.
                while (particleDepth > kNoParticleDepth && particleDepth > i->depth)
                {
                    Particle_DrawAtDepth(particleDepth);
                    particleDepth = Particle_GetNextDepthBelow(particleDepth);
                }
                Room_DrawInstance(i);
            }
            // Draws the systems that do not lie above any drawable instance, which therefore come
            // out in front of them all.
            while (particleDepth > kNoParticleDepth)
            {
                Particle_DrawAtDepth(particleDepth);
                particleDepth = Particle_GetNextDepthBelow(particleDepth);
            }
        }
        GR_SetDrawDepth(-12000.0f);
        DrawBackgroundSlots(*room, rect, true);
        // Stays set for Draw End, since PerformThroughLayers sets no depth in a room without
        // layers.
        GR_SetDrawDepth(-13000.0f);
    }
    Room_PerformDrawEvent(rect, kEventDraw, kDrawEventEnd);
}

void Room_DrawLayers(const CullRect& rect)
{
    CGameRoom* room = g_runningRoom;
    if (room == nullptr)
    {
        return;
    }
    for (const CRoomLayer* layer = room->layers.last; layer != nullptr; layer = layer->prev)
    {
        if (!layer->visible)
        {
            continue;
        }
        // Set before LayerBegin, so that what the effect or the begin script draws also lies at
        // the layer's depth.
        LayerDrawDepth(layer);
        LayerBegin(layer, kEventDraw, kDrawEventDraw);
        for (const CLayerElement* e = layer->firstElement; e != nullptr; e = e->next)
        {
            bool stop = false;
            switch (e->type)
            {
                case kLayerElementBackground:
                    Room_DrawBackgroundElement(rect, layer,
                                               static_cast<const CLayerBackgroundElement*>(e));
                    break;
                case kLayerElementInstance:
                {
                    CInstance* instance = static_cast<const CLayerInstanceElement*>(e)->instance;
                    if (instance != nullptr && instance->IsDeactivated())
                    {
                        // A break here would only leave the switch, hence the flag. It ends all
                        // remaining elements of the layer, not just the instances, and LayerEnd
                        // still runs.
                        stop = true;
                    }
                    else if (instance != nullptr && DrawableOnLayer(instance))
                    {
                        Room_DrawInstance(instance);
                    }
                    break;
                }
                case kLayerElementTileBlockSet:
                    Room_DrawTileBlockSet(rect, layer,
                                          static_cast<const CLayerTileBlockSetElement*>(e));
                    break;
                case kLayerElementSprite:
                    Room_DrawSpriteElement(layer, static_cast<const CLayerSpriteElement*>(e));
                    break;
                case kLayerElementTile:
                    Room_DrawTileElement(rect, layer, static_cast<const CLayerTileElement*>(e));
                    break;
                case kLayerElementTilemap:
                    Tilemap_Draw(rect, layer, static_cast<const CLayerTilemapElement*>(e), 0.0f,
                                 0.0f, 0.0f);
                    break;
                case kLayerElementParticleSystem:
                    ParticleSystem_DrawElement(
                        static_cast<const CLayerParticleElement*>(e)->systemIndex);
                    break;
                case kLayerElementSequence:
                    // Gets Room_DrawInstance as a callback, so instances belonging to a sequence
                    // follow the same choice between Draw handler and default sprite.
                    Room_DrawSequenceElement(rect, layer,
                                             static_cast<const CLayerSequenceElement*>(e),
                                             Room_DrawInstance);
                    break;
                default:
                    break;
            }
            if (stop)
            {
                break;
            }
        }
        LayerEnd(layer, kEventDraw, kDrawEventDraw);
    }
    // Submits what is still batched, so that it is not held over into whatever is drawn after the
    // layers.
    VertexBatch_Flush();
}

// Lets a caller find out beforehand that raising the event would have no effect. It must stay in
// step with the early returns of PerformThroughLayers.
bool Room_DrawEventRunsNothing(int32_t type, int32_t number)
{
    // As PerformThroughLayers walks: without handlers, the layers are only wrapped while a layer
    // script can run.
    return ObjectLists_Get(type, number).empty() &&
           (g_runningRoom == nullptr || g_runningRoom->layers.count == 0 ||
            g_layers.scriptInstance == nullptr);
}

void Room_PerformDrawEvent(const CullRect& rect, int32_t type, int32_t number)
{
    PerformThroughLayers(rect, type, number, nullptr);
}

// Returns whether the clear was made. False with clear requested means that no handler ran, so the
// target still holds its old contents.
bool Room_PerformPreDrawEvent(const CullRect& rect, int32_t type, int32_t number, bool clear)
{
    PassClear pass;
    pass.wanted = clear;
    PerformThroughLayers(rect, type, number, &pass);
    return pass.done;
}

// ------------------------------------------------------------------------------------------------
// Element renderers
// ------------------------------------------------------------------------------------------------

void Room_DrawBackgroundElement(const CullRect& rect, const CRoomLayer* layer,
                                const CLayerBackgroundElement* element)
{
    const LayerBackground* bg = element->background.get();
    if (bg == nullptr || !bg->visible)
    {
        return;
    }
    CSprite* sprite = Sprite_Get(bg->spriteIndex);
    if (sprite == nullptr)
    {
        // Clamped before the cast, since converting a float outside the integer's range is
        // undefined. Alpha 0.5 gives 127.5, cut to 127; alpha 2 gives 510, held at 255; a negative
        // alpha gives 0.
        const float clamped = std::clamp(std::trunc(bg->alpha * 255.0f), 0.0f, 255.0f);
        // A background without a sprite is a plain colour over the whole target, not just the
        // view's rectangle.
        FillTarget((bg->blend & 0xFFFFFFu) | static_cast<uint32_t>(clamped) << 24);
        return;
    }
    float xscale = bg->xscale;
    float yscale = bg->yscale;
    const CGameRoom* room = g_runningRoom;
    if (bg->stretch && room != nullptr)
    {
        // Stretching replaces the element's own scales: a 64 pixel wide sprite in a room 1920 wide
        // gets an xscale of 30.
        xscale = static_cast<float>(room->width) / static_cast<float>(sprite->width);
        yscale = static_cast<float>(room->height) / static_cast<float>(sprite->height);
    }
    // The origin is set to zero so that the tiling starts with the sprite's top left corner at the
    // layer's position. The sprite object is shared with everything else that draws it, so its
    // origin has to be put back right after.
    const int32_t originX = sprite->originX;
    const int32_t originY = sprite->originY;
    sprite->originX = 0;
    sprite->originY = 0;
    sprite->DrawTiled(static_cast<int32_t>(std::trunc(bg->imageIndex)), layer->x, layer->y, xscale,
                      yscale, bg->htiled, bg->vtiled, rect.left, rect.top, rect.right - rect.left,
                      rect.bottom - rect.top, bg->blend & 0xFFFFFFu, bg->alpha);
    sprite->originX = originX;
    sprite->originY = originY;
}

void Room_DrawSpriteElement(const CRoomLayer* layer, const CLayerSpriteElement* element)
{
    if (CSprite* sprite = Sprite_Get(element->spriteIndex))
    {
        // The element's position is relative to the layer, so moving the layer moves its sprites.
        // No culling is done here, unlike for tiles.
        sprite->Draw(element->imageIndex, element->x + layer->x, element->y + layer->y,
                     element->xscale, element->yscale, element->angle, element->blend & 0xFFFFFFu,
                     element->alpha);
    }
}

void Room_DrawTileElement(const CullRect& rect, const CRoomLayer* layer,
                          const CLayerTileElement* element)
{
    if (!element->visible)
    {
        return;
    }
    DrawTilePart(rect, layer, element->backgroundIndex, element->x, element->y, element->left,
                 element->top, element->width, element->height, element->xscale, element->yscale,
                 element->blend, element->alpha);
}

void Room_DrawTileBlockSet(const CullRect& rect, const CRoomLayer* layer,
                           const CLayerTileBlockSetElement* element)
{
    for (const TileBlock* block = element->firstBlock; block != nullptr; block = block->next)
    {
        // Only the first used entries of a block are read, and the blocks are drawn in chain
        // order.
        for (int32_t i = 0; i < block->used; ++i)
        {
            const TileBlockEntry& t = block->entries[i];
            if (!t.visible)
            {
                continue;
            }
            DrawTilePart(rect, layer, t.backgroundIndex, t.x, t.y, t.left, t.top, t.width, t.height,
                         t.xscale, t.yscale, t.blend, t.alpha);
        }
    }
}

}  // namespace runner
