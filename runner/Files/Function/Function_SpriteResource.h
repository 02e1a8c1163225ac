// The sprite resource built-ins: queries of the sprite record, its box, masks, offsets and
// speed; run-time creation, replacement, duplication, assignment, merging, saving and deletion;
// nine-slice settings.
//
// A sprite argument is an index read as an int32; a missing sprite gives the built-in's neutral
// result (-1 for the queries) unless its row says otherwise. Flags count as set when above 0.
// Main thread only.
#pragma once

namespace runner
{

// Registers the rows; sprite_get_speed, sprite_get_speed_type and sprite_set_speed only for
// data files with the version-2 flag.
void RegisterSpriteResourceFunctions();

}  // namespace runner
