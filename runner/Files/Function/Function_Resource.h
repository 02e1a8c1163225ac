// The resource built-ins: asset lookup by name and the asset tags, sprites, paths, object types
// and rooms, scripts and timelines, sequences and curves, fonts, effects, textures and texture
// groups.
//
// InitResourceFunctions registers them in one fixed order, family by family. The sprite speed
// built-ins, the room viewport and camera built-ins, the texture and texture-group built-ins and
// every sequence, curve and effect built-in exist only in data files with the new-format flag.
//
// Shared conventions: resource indices are read as int32; an index naming no resource is no error
// (getters answer -1, 0 or "<undefined>", setters do nothing) unless a family says otherwise.
// Main thread only.
#pragma once

#include "Files/Code/RValue.h"

namespace runner
{

// value := the index of the asset named name as a real, or -1 when no asset has that name; true
// when one was found.
bool Asset_GetIndexValue(const char* name, RValue* value);

void InitResourceFunctions();

}  // namespace runner
