// Drawing a sequence element from its instance's evaluation nodes: the element transform, the
// sequence's origin, then the track walk (tracks and nodes side by side) that draws graphic
// tracks (sprites), instance tracks (the instances the sequence made), nested sequences, clip
// masks (stencil clipping) and text tracks (laid out in their frames, clipped when wrapped text
// overflows them).
//
// Nested clip masks: each level gets its own stencil reference (the nesting level); the inner
// mask is drawn inside the outer one (greater than its level marks only pixels the outer mask
// left at the outer level), the inner subject passes where the stencil equals the inner level,
// and ending the inner clip applies the outer level's record again.
//
// Thread: main thread, inside the room draw.
#pragma once

#include "Files/Graphics_API/WinMetro/Viewport.h"

namespace runner
{

class CInstance;
struct CRoomLayer;
struct CLayerSequenceElement;

// drawInstance draws an instance an instance track made, as the room draws its instances.
void Room_DrawSequenceElement(const CullRect& rect, const CRoomLayer* layer,
                              const CLayerSequenceElement* element,
                              void (*drawInstance)(CInstance* instance));

}  // namespace runner
