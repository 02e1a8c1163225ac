// The instance built-in cores that ask where instances are, count them and act on the ones at a
// point: instance_place, instance_position, position_meeting, the collision_* queries,
// position_destroy, position_change, instance_nearest, instance_furthest and instance_number.
// The placement and movement cores that act on one instance are CInstance members
// (InstanceMovement.cpp, with place_free, place_empty and place_meeting here).
//
// Targets are instance selectors: -3 all, an object index (its instances and its descendants'),
// or an instance id. Destroyed and deactivated instances are never found. With a result list a
// query appends every match and returns null; without one it returns the first match. Queries
// return null when no room runs.
//
// Thread: main thread.
#pragma once

#include <cstdint>
#include <vector>

namespace runner
{

class CInstance;

using InstanceList = std::vector<CInstance*>;

CInstance* Instance_Place(CInstance* self, float x, float y, int32_t target, InstanceList* list);
CInstance* Instance_Position(float x, float y, int32_t target, InstanceList* list);
bool PositionMeeting(float x, float y, int32_t target);

CInstance* FindCollisionPoint(CInstance* self, float x, float y, int32_t target, bool precise,
                              bool notMe, InstanceList* list);
CInstance* FindCollisionRectangle(CInstance* self, float x1, float y1, float x2, float y2,
                                  int32_t target, bool precise, bool notMe, InstanceList* list);
CInstance* FindCollisionEllipse(CInstance* self, float x1, float y1, float x2, float y2,
                                int32_t target, bool precise, bool notMe, InstanceList* list);
CInstance* FindCollisionLine(CInstance* self, float x1, float y1, float x2, float y2,
                             int32_t target, bool precise, bool notMe, InstanceList* list);

void PositionDestroy(float x, float y);
void PositionChange(float x, float y, int32_t objectIndex, bool performEvents);

CInstance* Instance_Nearest(float x, float y, int32_t target);
CInstance* Instance_Furthest(float x, float y, int32_t target);
int32_t Instance_Number(int32_t target);

// Calls visit (returning false to stop) for every instance of a target in the linear search
// order: the active list for -3, the type's instances-with-descendants list for an object
// index, the id map for an instance id. Destroyed and deactivated instances are skipped.
template <typename Visit>
void ForEachTargetInstance(int32_t target, Visit&& visit);

}  // namespace runner

#include "Files/Motion/InstanceQueriesImpl.h"
