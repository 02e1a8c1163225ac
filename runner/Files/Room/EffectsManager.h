// The effects manager: layer effects made from their descriptions, kept on room layers, stepped
// once per frame and told when rooms start and end.
//
// At game start (Init) every room's layers get their effects: a layer whose room data names an
// effect type gets an instance of it with the data's parameter values; a layer named
// "effect_..." or "filter_..." without one gets the effect "_<layer name>". Game end (Clear)
// takes the effects off every room's layers and frees the temporary surfaces; a restart runs
// Clear, then Init. Scripted effects are structs made by their constructor scripts on a
// placeholder instance that the manager keeps pinned.
//
// Main thread only.
#pragma once

#include <cstdint>

namespace runner
{

class CGameRoom;
class EffectInstance;
struct CRoomLayer;

// A new effect instance of the named effect (its description found or made): a filter host over
// the shader of the description's shader name, or the struct its constructor script makes. Null
// for a null name, a missing shader or script, or a description of unknown kind.
EffectInstance* EffectsManager_CreateEffectInstance(const char* name);
// Gives the layer the effect its room data or its name asks for, and lists it in the room.
void EffectsManager_InstantiateLayerEffect(CGameRoom* room, CRoomLayer* layer);

// Game start and restart: the placeholder instance, then every room's layer effects (once until
// Clear).
void EffectsManager_Init();
// Game end and restart: every room's layers let go of their effects, the temporary surfaces are
// freed. The descriptions stay.
void EffectsManager_Clear();
// For each effect layer of the room (the running room when null; nothing without one), the
// effect state the draw uses takes the requested one (so enabling or disabling a layer's effect
// takes effect at the next step); a visible layer with an active effect steps its host (each
// instance once per frame however many layers share it); then the temporary-surface pool is aged
// and the frame counter advances.
void EffectsManager_Step(CGameRoom* room);
// Calls the named method ("room_start", "room_end") of the effect host of every effect layer of
// the room (the running room when null), skipping invisible layers when visibleOnly is set.
void EffectsManager_CallOnAllLayers(const char* method, CGameRoom* room, bool visibleOnly);
// A new data file: the manager forgets its placeholder and the effect classes' prototypes, which
// belonged to the previous file's objects.
void EffectsManager_Forget();

}  // namespace runner
