// The surface built-ins: creating, resizing and freeing surfaces, the surface target stack,
// drawing surfaces, reading their pixels back, saving them as PNG files of the save folder and
// copying between them.
//
// Every built-in that names a surface (all but surface_create, surface_exists, the size queries,
// the target built-ins and the depth switch) first checks that it exists and otherwise raises
// "Trying to use non-existing surface." and does nothing else. Integer arguments are truncated
// from reals. Main thread only.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <span>

namespace runner
{

// The rows of the 30 surface built-ins; the graphics registration places them in the group's
// order.
std::span<const BuiltinRow> SurfaceFunctionRows();

}  // namespace runner
