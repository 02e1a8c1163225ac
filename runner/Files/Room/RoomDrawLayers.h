// The layer walk of the room draw: one view's clear, Draw Begin, layers (or the older depth order
// of rooms without layers) and Draw End; the draw events raised through the layers with each
// layer's shader and begin/end scripts around them; and the renderers of the layer elements.
//
// Thread: main thread, inside the room draw.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"

#include <cstdint>

namespace runner
{

class CInstance;
struct CRoomLayer;
struct CLayerBackgroundElement;
struct CLayerSpriteElement;
struct CLayerTileElement;
struct CLayerTileBlockSetElement;
struct CLayerTilemapElement;
class CBackground;
struct TileBlockEntry;

// The draw event numbers of event type 8.
constexpr int32_t kDrawEventDraw = 0;
constexpr int32_t kDrawEventGUI = 64;
constexpr int32_t kDrawEventBegin = 72;
constexpr int32_t kDrawEventEnd = 73;
constexpr int32_t kDrawEventGUIBegin = 74;
constexpr int32_t kDrawEventGUIEnd = 75;
constexpr int32_t kDrawEventPre = 76;
constexpr int32_t kDrawEventPost = 77;

void Room_DrawView(const CullRect& rect);
void Room_DrawLayers(const CullRect& rect);
// Rooms without layers: the legacy tiles and the drawable active instances merged by depth.
void Room_DrawOlderDepthOrder(const CullRect& rect);
void Room_PerformDrawEvent(const CullRect& rect, int32_t type, int32_t number);
// Whether a draw pass of the event would run nothing: no object type has a handler for it and no
// layer script, shader or effect runs around the layers.
bool Room_DrawEventRunsNothing(int32_t type, int32_t number);
// Clears the target with the window colour just before the first handler when clear is set;
// whether it cleared.
bool Room_PerformPreDrawEvent(const CullRect& rect, int32_t type, int32_t number, bool clear);
void Room_RunLayerScript(int32_t layerId, const RValue* script, int32_t type, int32_t number);
// Calls the named method of the layer's effect host (the layer id its one argument) with the
// current layer and event set to the layer's and (type, number); nothing while the layer's
// effect is off or holds no host.
void Room_CallLayerEffect(const CRoomLayer* layer, const char* name, int32_t type, int32_t number);

// The default drawing of an instance: its Draw event, else its sprite.
void Room_DrawInstance(CInstance* instance);

// ---- Element renderers ----
void Room_DrawBackgroundElement(const CullRect& rect, const CRoomLayer* layer,
                                const CLayerBackgroundElement* element);
void Room_DrawSpriteElement(const CRoomLayer* layer, const CLayerSpriteElement* element);
void Room_DrawTileElement(const CullRect& rect, const CRoomLayer* layer,
                          const CLayerTileElement* element);
void Room_DrawTileBlockSet(const CullRect& rect, const CRoomLayer* layer,
                           const CLayerTileBlockSetElement* element);

// A tilemap's cells from the tileset's packed image: with a layer at the element's position plus
// the layer's offset and the draw depth, without one (draw_tilemap) at (x, y, depth).
void Tilemap_Draw(const CullRect& rect, const CRoomLayer* layer,
                  const CLayerTilemapElement* element, float x, float y, float depth);
// One tile word at (x, y), its top-left corner (draw_tile); rect is not used for culling.
void Tile_Draw(const CullRect* rect, const CBackground* tileset, uint32_t word, int32_t frame,
               float x, float y, float depth);

// The current layer and event of a running layer script (the layer built-ins read them).
struct LayerScriptContext
{
    int32_t layerId = -1;
    int32_t eventType = 0;
    int32_t eventNumber = 0;
};
extern LayerScriptContext g_layerScriptContext;

}  // namespace runner
