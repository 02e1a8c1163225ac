// What a name read from a file names (see AssetNames.h).
#include "game/core/AssetNames.h"

#include "game/core/Builtins.h"

namespace game
{

bool NamesAsset(const Value& name, AssetType type)
{
    return name.isString() && asset_get_type(name) == Value(static_cast<int>(type));
}

}  // namespace game
