// The game built-ins of the "Game.." registration group: finding, counting, creating, copying,
// changing, destroying and (de)activating instances; collision, position and geometry queries;
// direct motion, motion planning and path following; ending, restarting and leaving the game
// and moving between rooms. InitGameFunctions registers all of them in one fixed order.
//
// Compiled game code also calls a few of them directly, with native arguments, through the
// Game_* entries below.
//
// Thread: main thread.
#pragma once

#include "Files/Code/RValue.h"

#include <cstdint>
#include <span>
#include <vector>

namespace runner
{

class CInstance;
struct BuiltinRow;

// Registers the game built-ins in their order (a step of the built-in registration).
void InitGameFunctions();

// ---- Direct entries -------------------------------------------------------------------------

// True when any instance of the target (-1 self, -2 other, -3 all, an object index with its
// descendants, an instance id) is neither destroyed nor deactivated.
bool Game_InstanceExists(VKObjectBase* self, VKObjectBase* other, int32_t target);
// The number of such instances; -1 and -2 count self or other (0 or 1).
int32_t Game_InstanceNumber(VKObjectBase* self, VKObjectBase* other, int32_t target);
// instance_destroy with compiled-code arguments: none destroys self with events; else the
// first is the target and the second, when given, the perform-event flag.
void Game_InstanceDestroy(VKObjectBase* self, VKObjectBase* other, int argc, const RValue* args);
// Destroys every active instance of the target: Destroy and Clean Up when performEvent, else
// Clean Up only.
void Game_DestroyInstances(VKObjectBase* self, VKObjectBase* other, int32_t target,
                           bool performEvent);
// position_meeting's test: an active instance of the target contains the point.
bool Game_PositionMeeting(VKObjectBase* self, VKObjectBase* other, float x, float y,
                          int32_t target);
// game_end with compiled-code arguments: the first, when given, is the exit code.
void Game_End(int argc, const RValue* args);

// ---- Cores the built-ins share ---------------------------------------------------------------

// The cached arrays of the current room's active and deactivated instances. They are rebuilt
// when an instance's state changed since the last build or when a visitor is given (called
// with each entry just before it is appended); otherwise the cached array is returned.
using InstanceVisitor = void (*)(CInstance* instance);
const std::vector<CInstance*>& Game_GetActiveInstances(InstanceVisitor visitor);
const std::vector<CInstance*>& Game_GetDeactivatedInstances(InstanceVisitor visitor);

// The point-in-triangle test of point_in_triangle and rectangle_in_triangle (single precision;
// a degenerate triangle contains nothing).
bool Game_PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3,
                          float y3);

// ---- Rows of each family, in registration order (Function_Game*.cpp) -----------------------

std::span<const BuiltinRow> GameInstanceRows();
std::span<const BuiltinRow> GameCollisionRows();
std::span<const BuiltinRow> GameMotionRows();
std::span<const BuiltinRow> GameControlRows();

}  // namespace runner
