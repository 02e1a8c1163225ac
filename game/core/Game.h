// Everything game code uses, in one include: values, variables, built-ins, object types, rooms,
// scripts and the registration of rows.
#pragma once

#include "game/core/Access.h"
#include "game/core/AssetNames.h"
#include "game/core/Builtins.h"
#include "game/core/Call.h"
#include "game/core/Names.h"
#include "game/core/Objects.h"
#include "game/core/Register.h"
#include "game/core/RoomEntry.h"
#include "game/core/Rooms.h"
#include "game/core/StoryKeys.h"
#include "game/core/Value.h"
