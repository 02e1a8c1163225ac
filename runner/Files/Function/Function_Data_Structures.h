// The ds_* built-ins: lists, maps, stacks, queues, priority queues and grids by handle.
//
// Every handle-taking built-in reads its handle as argument 0 (GetArgInt32) and raises
// "Data structure with index does not exist." for a handle that names no live structure; with
// errors suppressed it then returns the neutral result it had set. Values handed out are counted
// copies; the list and map built-ins clear the nesting marks of what they return, the others
// return the kind word as stored. Every map built-in, ds_exists, ds_list_create and
// ds_list_clear hold "DsMutex" for their whole body. Main thread.
#pragma once

#include <cstdint>

namespace runner
{

// Registers the data-structure built-ins in their order: ds_set_precision, ds_exists, then the
// stack, queue, list, map, priority and grid built-ins. Makes "DsMutex".
void InitDSFunctions();

// Binds "ds_grid_get" and "ds_grid_set" to their checked forms (bounds messages, handle errors)
// or to the release-mode forms, which skip the messages and errors but still store nothing and
// read undefined outside a grid.
void DS_SelectGridAccess(bool checked);

}  // namespace runner
