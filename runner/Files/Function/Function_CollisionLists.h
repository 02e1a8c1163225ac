// The list forms of the collision and instance queries: collision_point_list,
// collision_rectangle_list, collision_circle_list, collision_ellipse_list, collision_line_list,
// instance_place_list and instance_position_list.
//
// Each takes a ds_list handle and an ordered flag as its last two arguments, appends the ids of
// every instance the query finds after what the list holds (nearest first when ordered) and
// answers the number of hits. A list handle that names no list raises "Data structure with index
// does not exist." and nothing else happens. Main thread.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Motion/InstanceQueries.h"

namespace runner
{

class CDS_List;

// Appends the hits' ids to the list as numbers: in hit order, or ordered by the squared distance
// (single precision) of each instance's position from (px, py), nearest first.
void Game_AddInstanceIdsToList(CDS_List* list, const InstanceList& hits, bool ordered, float px,
                               float py);

// The seven list forms, registered among the game built-ins.
void F_CollisionPointList(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                          RValue* args);
void F_CollisionRectangleList(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                              RValue* args);
void F_CollisionCircleList(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                           RValue* args);
void F_CollisionEllipseList(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                            RValue* args);
void F_CollisionLineList(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                         RValue* args);
void F_InstancePlaceList(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                         RValue* args);
void F_InstancePositionList(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                            RValue* args);

}  // namespace runner
