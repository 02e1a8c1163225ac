// What a name read from a file (a save slot, a room's data) names. Asset names are unique across
// the kinds, so a name names at most one asset.
#pragma once

#include "game/core/Value.h"

namespace game
{

// The asset kinds as asset_get_type reports them.
enum class AssetType : int
{
    object = 0,
    sprite = 1,
    sound = 2,
    room = 3,
};

// True when name is a text that names an asset of that kind.
bool NamesAsset(const Value& name, AssetType type);

}  // namespace game
