// Each particle built-in checks first that the current room has a world and reports its own
// text when it has none (several name another built-in; they are the texts scripts have always
// seen). Built-ins that answer a value store -1 before that check, so -1 is what a failed call
// leaves with errors suppressed; the three data built-ins answer -1 on success too. Room
// positions, lengths and velocities are multiplied by the world's scale in the class layer;
// angles are degrees.
#include "Files/Function/Function_PhysicsParticles.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_PhysicsInternal.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_DS_Handles.h"

#include <cmath>
#include <vector>

namespace runner
{

namespace
{

// Radians per degree as a float, so 90 degrees becomes about 1.5708. The one built-in here that
// takes an angle converts it before the world sees it.
constexpr float kDegToRad = 3.1415927f / 180.0f;

using Args = RValue*;

// Gives a definition the five-parameter signature that a table row points to. The bodies below
// rely on these parameter names.
#define PARTICLE_BUILTIN(name) \
    void name(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args)
// The casts keep the compiler quiet about parameters a body leaves alone and do nothing to those
// it uses. The last one has no semicolon, so the place of use supplies it.
#define UNUSED_BUILTIN_ARGS \
    (void)result;           \
    (void)self;             \
    (void)other;            \
    (void)argc;             \
    (void)args

// The world check with a built-in's text; null after the error.
CPhysicsWorld* World(const char* name)
{
    // Looked up afresh on each call and never kept, so a built-in works on the world that is
    // current at that moment.
    CPhysicsWorld* world = CurrentPhysicsWorld();
    if (world == nullptr)
    {
        // This call can return when errors are suppressed, and the null is then handed back.
        // Callers must therefore test the pointer even after the message.
        ReportRuntimeError("%s() The current room does not have a physics world representation",
                           name);
    }
    return world;
}

// Turns argument i into a buffer, or reports and answers null. The data built-ins reach it after
// the world check, so a call that lacks both gives one error, the one about the world.
IBuffer* BufferArg(Args args, int i)
{
    IBuffer* buffer = Buffer_Get(GetArgInt32(args, i));
    if (buffer == nullptr)
    {
        ReportRuntimeError("Illegal Buffer Index");
    }
    return buffer;
}

// ------------------------------------------------------------------------------------------------
// Particles
// ------------------------------------------------------------------------------------------------

PARTICLE_BUILTIN(F_ParticleCreate)
{
    UNUSED_BUILTIN_ARGS;
    // Stored first because any of the three checks below can end the call; the world's answer
    // replaces it on the last line.
    SetRealResult(result, -1);
    CPhysicsWorld* world = World("physics_particle_create");
    float v[4];
    float alpha = 0.0f;
    // The size of v sets how many reals are read: four from argument 1 on, so 1 to 4. That leaves
    // 5 and 7 to the integer reader and 6 to alpha. The || stops at the first failure, so no
    // argument is read without a world.
    if (world == nullptr || !PhysicsRealArgs(args, 1, v) || !PhysicsRealArg(args, 6, &alpha))
    {
        return;
    }
    SetRealResult(result, world->CreateParticle(GetArgUInt32(args, 0), v[0], v[1], v[2], v[3],
                                                GetArgInt32(args, 5), alpha, GetArgInt32(args, 7)));
}

// Writes no result: like the other built-ins here that act without answering, it leaves result as
// the caller set it up.
PARTICLE_BUILTIN(F_ParticleDelete)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsWorld* world = World("physics_particle_delete"))
    {
        // An index outside the particles is ignored.
        world->DeleteParticle(GetArgInt32(args, 0));
    }
}

PARTICLE_BUILTIN(F_ParticleDeleteRegionCircle)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsWorld* world = World("physics_particle_delete_region_circle");
    float v[3];
    if (world != nullptr && PhysicsRealArgs(args, 0, v))
    {
        world->DeleteParticlesInCircle(v[0], v[1], v[2]);
    }
}

// Hands arguments 0 to 3 over in the order given; nothing here sorts or compares them.
PARTICLE_BUILTIN(F_ParticleDeleteRegionBox)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsWorld* world = World("physics_particle_delete_region_box");
    float v[4];
    if (world != nullptr && PhysicsRealArgs(args, 0, v))
    {
        world->DeleteParticlesInBox(v[0], v[1], v[2], v[3]);
    }
}

// Copies a list of coordinates into a flat vector, checks it item by item and gives it to the
// world in one call. No particle is touched until the whole list has passed, so one bad item means
// nothing is deleted.
PARTICLE_BUILTIN(F_ParticleDeleteRegionPoly)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsWorld* world = World("physics_particle_delete_region_poly");
    if (world == nullptr)
    {
        return;
    }
    CDS_List* list = DS_ListTable().Get(GetArgInt32(args, 0));
    if (list == nullptr)
    {
        DS_ReportBadHandle();
        return;
    }
    const int n = list->Size();
    // An empty list ends the call quietly, while a bad handle is an error. A list of one item goes
    // on: it rounds down to no pairs, and the empty vector is left for the world to judge.
    if (n == 0)
    {
        return;
    }
    // (x, y) pairs; an odd last item is left out.
    std::vector<float> xy(static_cast<size_t>(n / 2 * 2));
    // With 7 items, 7 / 2 * 2 is 6, so items 0 to 5 are read and item 6 is never looked at,
    // whatever it holds.
    for (size_t i = 0; i < xy.size(); ++i)
    {
        // The reader expects an argument array, so the item is passed as an array of one value and
        // read at position 0.
        xy[i] = GetArgFloat(list->GetItem(static_cast<int>(i)), 0);
        // The isfinite test is needed beside the size test: a NaN makes the > comparison false and
        // would slip through. A magnitude of exactly 1.0e15f is still accepted.
        if (!std::isfinite(xy[i]) || std::fabs(xy[i]) > 1.0e15f)
        {
            // The number reported is the position in the list, counted from 0, and not the number
            // of the point: item 3 is the y of the second point.
            ReportRuntimeError(
                "physics_particle_delete_region_poly: list item %d is not a usable number",
                static_cast<int>(i));
            return;
        }
    }
    if (!world->DeleteParticlesInPolygon(xy))
    {
        ReportRuntimeError(
            "physics_particle_delete_region_poly: the points do not make a polygon (at least 3 "
            "points enclosing an area)");
    }
}

// The index is read as signed and the flags as unsigned, because the flags are a bit mask. The
// category setter below reads its arguments the same way. Neither checks the index before passing
// it on.
PARTICLE_BUILTIN(F_ParticleSetFlags)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsWorld* world = World("physics_particle_group_delete"))
    {
        world->SetParticleFlags(GetArgInt32(args, 0), GetArgUInt32(args, 1));
    }
}

PARTICLE_BUILTIN(F_ParticleSetCategoryFlags)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsWorld* world = World("physics_particle_group_delete"))
    {
        world->SetParticleCategoryFlags(GetArgInt32(args, 0), GetArgUInt32(args, 1));
    }
}

// The world is checked before the sprite, so a room without a world reports the error even when
// the sprite index is bad too.
PARTICLE_BUILTIN(F_ParticleDraw)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsWorld* world = World("physics_particles_draw");
    if (world == nullptr)
    {
        return;
    }
    // A sprite index that names no sprite draws nothing, silently.
    if (CSprite* sprite = Sprite_Get(GetArgInt32(args, 2)))
    {
        world->DrawParticles(GetArgUInt32(args, 0), GetArgInt32(args, 1), sprite,
                             GetArgInt32(args, 3));
    }
}

// Takes the four arguments of the plain draw call and adds three reals (4 to 6), an integer (7)
// and an alpha (8).
PARTICLE_BUILTIN(F_ParticleDrawExt)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsWorld* world = World("physics_particles_draw");
    if (world == nullptr)
    {
        return;
    }
    CSprite* sprite = Sprite_Get(GetArgInt32(args, 2));
    float v[3];
    float alpha = 0.0f;
    // The sprite is tested first, so an index without a sprite returns before the reals are even
    // read.
    if (sprite == nullptr || !PhysicsRealArgs(args, 4, v) || !PhysicsRealArg(args, 8, &alpha))
    {
        return;
    }
    // Of the three reals only v[2] is an angle and converted: an argument 6 of 180 arrives as
    // about 3.1416.
    world->DrawParticlesExt(GetArgUInt32(args, 0), GetArgInt32(args, 1), sprite,
                            GetArgInt32(args, 3), v[0], v[1], v[2] * kDegToRad,
                            GetArgInt32(args, 7), alpha);
}

// A world without particles answers 0, which a script can tell from the -1 of a missing world.
PARTICLE_BUILTIN(F_ParticleCount)
{
    UNUSED_BUILTIN_ARGS;
    SetRealResult(result, -1);
    if (CPhysicsWorld* world = World("physics_particle_count"))
    {
        SetRealResult(result, world->Particles().GetParticleCount());
    }
}

PARTICLE_BUILTIN(F_ParticleGetData)
{
    UNUSED_BUILTIN_ARGS;
    SetRealResult(result, -1);
    CPhysicsWorld* world = World("physics_particle_data");
    // BufferArg runs only when there is a world, and a null buffer stands for either failure, so
    // the single test below covers both.
    IBuffer* buffer = world != nullptr ? BufferArg(args, 0) : nullptr;
    if (buffer != nullptr)
    {
        world->GetParticleData(buffer, GetArgUInt32(args, 1));
    }
}

// The particle index takes argument 0 here, which moves the buffer to argument 1 and the unsigned
// value to argument 2.
PARTICLE_BUILTIN(F_ParticleGetDataParticle)
{
    UNUSED_BUILTIN_ARGS;
    SetRealResult(result, -1);
    CPhysicsWorld* world = World("physics_particle_get_data_particle");
    IBuffer* buffer = world != nullptr ? BufferArg(args, 1) : nullptr;
    if (buffer != nullptr)
    {
        world->GetParticleDataParticle(GetArgInt32(args, 0), buffer, GetArgUInt32(args, 2));
    }
}

// ------------------------------------------------------------------------------------------------
// Settings
// ------------------------------------------------------------------------------------------------

double MaxCountOf(const CPhysicsWorld& w)
{
    // The five readers of this section share one signature so that GetSetting can take any of them
    // as its template argument.
    return w.Particles().GetMaxParticleCount();
}
// Turns metres back into room units, the reverse of F_ParticleSetRadius: with a scale of 0.1, a
// stored 0.5 reads as 5. Change one and the other must follow.
double RadiusOf(const CPhysicsWorld& w)
{
    return w.Particles().GetRadius() / w.scale;
}
// No division by the scale here, nor in the damping and gravity-scale readers below, because their
// setters do not multiply by it either.
double DensityOf(const CPhysicsWorld& w)
{
    return w.Particles().GetDensity();
}
double DampingOf(const CPhysicsWorld& w)
{
    return w.Particles().GetDamping();
}
double GravityScaleOf(const CPhysicsWorld& w)
{
    return w.Particles().GetGravityScale();
}

// A getter of one setting; the texts drop "get_".
template <double (*Get)(const CPhysicsWorld&)>
void GetSetting(RValue* result, const char* name)
{
    SetRealResult(result, -1);
    // Get takes a reference, so it must not be reached without a world; the -1 stays in that case.
    if (CPhysicsWorld* world = World(name))
    {
        SetRealResult(result, Get(*world));
    }
}

// The reader and the text are paired by hand in each getter, and nothing checks that they belong
// together.
PARTICLE_BUILTIN(F_ParticleGetMaxCount)
{
    UNUSED_BUILTIN_ARGS;
    GetSetting<&MaxCountOf>(result, "physics_particle_max_count");
}

PARTICLE_BUILTIN(F_ParticleGetRadius)
{
    UNUSED_BUILTIN_ARGS;
    GetSetting<&RadiusOf>(result, "physics_particle_radius");
}

PARTICLE_BUILTIN(F_ParticleGetDensity)
{
    UNUSED_BUILTIN_ARGS;
    GetSetting<&DensityOf>(result, "physics_particle_density");
}

PARTICLE_BUILTIN(F_ParticleGetDamping)
{
    UNUSED_BUILTIN_ARGS;
    GetSetting<&DampingOf>(result, "physics_particle_damping");
}

PARTICLE_BUILTIN(F_ParticleGetGravityScale)
{
    UNUSED_BUILTIN_ARGS;
    GetSetting<&GravityScaleOf>(result, "physics_particle_gravity_scale");
}

// The limit is passed on as read, without a range check here.
PARTICLE_BUILTIN(F_ParticleSetMaxCount)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsWorld* world = World("physics_particle_set_max_count"))
    {
        world->Particles().SetMaxParticleCount(GetArgInt32(args, 0));
    }
}

// Converts to metres before the check, so the value tested is the value stored: with a scale of
// 0.1, a radius of 4 becomes 0.4. A refused value leaves the old radius in place.
PARTICLE_BUILTIN(F_ParticleSetRadius)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsWorld* world = World("physics_particle_set_radius");
    float radius = 0.0f;
    if (world == nullptr || !PhysicsRealArg(args, 0, &radius))
    {
        return;
    }
    // The radius sizes the neighbour grid: it must be a length.
    const float metres = radius * world->scale;
    // Written as !(metres > 0) so that a NaN is refused too; metres <= 0 would be false for it.
    // The isfinite test stops a product that overflowed to infinity, and a tiny radius that scales
    // down to 0 fails the first test.
    if (!(metres > 0.0f) || !std::isfinite(metres))
    {
        ReportRuntimeError("physics_particle_set_radius: the radius must be greater than 0");
        return;
    }
    world->Particles().SetRadius(metres);
}

// The other setters pass their real through unchanged; set_density's text names set_radius.
template <void (PhysicsParticleSystem::*Set)(float)>
void SetSetting(Args args, const char* name)
{
    // Set is a pointer to a member function, called on the world's particle system. A missing
    // world or an unreadable argument leaves the setting as it was.
    CPhysicsWorld* world = World(name);
    float value = 0.0f;
    if (world != nullptr && PhysicsRealArg(args, 0, &value))
    {
        (world->Particles().*Set)(value);
    }
}

PARTICLE_BUILTIN(F_ParticleSetDensity)
{
    UNUSED_BUILTIN_ARGS;
    SetSetting<&PhysicsParticleSystem::SetDensity>(args, "physics_particle_set_radius");
}

PARTICLE_BUILTIN(F_ParticleSetDamping)
{
    UNUSED_BUILTIN_ARGS;
    SetSetting<&PhysicsParticleSystem::SetDamping>(args, "physics_particle_set_damping");
}

PARTICLE_BUILTIN(F_ParticleSetGravityScale)
{
    UNUSED_BUILTIN_ARGS;
    SetSetting<&PhysicsParticleSystem::SetGravityScale>(args, "physics_particle_set_gravity_scale");
}

// ------------------------------------------------------------------------------------------------
// Groups
// ------------------------------------------------------------------------------------------------

PARTICLE_BUILTIN(F_GroupBegin)
{
    UNUSED_BUILTIN_ARGS;
    // Opens a group that later calls fill in: a circle, box or polygon call for the shape, points
    // for a polygon, then the end call. These functions keep nothing between calls, so the world
    // holds the unfinished group.
    CPhysicsWorld* world = World("physics_particle_group_begin");
    float v[6];
    float alpha = 0.0f;
    float strength = 0.0f;
    // The six reals are arguments 2 to 7, and 9 and 10 are read one by one around the integers 8
    // and 11. A failure returns before BeginParticleGroup, so no group is started.
    if (world == nullptr || !PhysicsRealArgs(args, 2, v) || !PhysicsRealArg(args, 9, &alpha) ||
        !PhysicsRealArg(args, 10, &strength))
    {
        return;
    }
    world->BeginParticleGroup(GetArgUInt32(args, 0), GetArgUInt32(args, 1), v[0], v[1], v[2], v[3],
                              v[4], v[5], GetArgInt32(args, 8), alpha, strength,
                              GetArgInt32(args, 11));
}

PARTICLE_BUILTIN(F_GroupCircle)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsWorld* world = World("physics_particle_group_circle");
    float radius = 0.0f;
    if (world != nullptr && PhysicsRealArg(args, 0, &radius))
    {
        world->SetParticleGroupCircle(radius);
    }
}

PARTICLE_BUILTIN(F_GroupBox)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsWorld* world = World("physics_particle_group_box");
    float v[2];
    if (world != nullptr && PhysicsRealArgs(args, 0, v))
    {
        world->SetParticleGroupBox(v[0], v[1]);
    }
}

// Reads no arguments: it selects the polygon shape, and the corners come from F_GroupAddPoint.
PARTICLE_BUILTIN(F_GroupPolygon)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsWorld* world = World("physics_particle_group_polygon"))
    {
        world->SetParticleGroupPolygon();
    }
}

// One call passes one (x, y) pair, so a triangle takes three calls before the group is ended.
PARTICLE_BUILTIN(F_GroupAddPoint)
{
    UNUSED_BUILTIN_ARGS;
    CPhysicsWorld* world = World("physics_particle_group_add_point");
    float v[2];
    if (world != nullptr && PhysicsRealArgs(args, 0, v))
    {
        world->AddParticleGroupPoint(v[0], v[1]);
    }
}

// Closes the open group and answers its index. With errors suppressed, a script sees the same -1
// for a missing world and for a refused group.
PARTICLE_BUILTIN(F_GroupEnd)
{
    UNUSED_BUILTIN_ARGS;
    SetRealResult(result, -1);
    CPhysicsWorld* world = World("physics_particle_group_end");
    if (world == nullptr)
    {
        return;
    }
    const char* refusal = nullptr;
    // refusal is an out parameter: the world has to point it at a text whenever it answers below
    // 0, because the %s below prints it.
    const int32_t group = world->EndParticleGroup(&refusal);
    // Group 0 is valid, so the test is for negative answers and not for zero.
    if (group < 0)
    {
        ReportRuntimeError("physics_particle_group_end: %s", refusal);
        return;
    }
    SetRealResult(result, group);
}

PARTICLE_BUILTIN(F_GroupJoin)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsWorld* world = World("physics_particle_group_join"))
    {
        world->JoinParticleGroups(GetArgInt32(args, 0), GetArgInt32(args, 1));
    }
}

// Three flag setters in this file report with this built-in's name, so the message alone does not
// show that this function ran.
PARTICLE_BUILTIN(F_GroupDelete)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsWorld* world = World("physics_particle_group_delete"))
    {
        world->DeleteParticleGroup(GetArgInt32(args, 0));
    }
}

// Counts for the one group named by argument 0, where F_ParticleCount asks about the whole
// particle system.
PARTICLE_BUILTIN(F_GroupCount)
{
    UNUSED_BUILTIN_ARGS;
    SetRealResult(result, -1);
    if (CPhysicsWorld* world = World("physics_particle_group_count"))
    {
        SetRealResult(result, world->GetParticleGroupCount(GetArgInt32(args, 0)));
    }
}

PARTICLE_BUILTIN(F_GroupGetData)
{
    UNUSED_BUILTIN_ARGS;
    SetRealResult(result, -1);
    CPhysicsWorld* world = World("physics_particle_group_get_data");
    IBuffer* buffer = world != nullptr ? BufferArg(args, 1) : nullptr;
    if (buffer != nullptr)
    {
        world->GetParticleGroupData(GetArgInt32(args, 0), buffer, GetArgUInt32(args, 2));
    }
}

// A group query: -1 before the world check, then the class's answer (0 for no group).
template <float (CPhysicsWorld::*Query)(int32_t) const>
void GroupQuery(RValue* result, Args args, const char* name)
{
    SetRealResult(result, -1);
    if (CPhysicsWorld* world = World(name))
    {
        SetRealResult(result, (world->*Query)(GetArgInt32(args, 0)));
    }
}

// Expands to a whole function definition, so its uses end without a semicolon. The text is a
// separate parameter because it need not match the built-in. The query must be a member of type
// float (int32_t) const, or the template argument does not compile.
#define GROUP_QUERY(builtin, query, text)                      \
    PARTICLE_BUILTIN(builtin)                                  \
    {                                                          \
        UNUSED_BUILTIN_ARGS;                                   \
        GroupQuery<&CPhysicsWorld::query>(result, args, text); \
    }

// A new query needs a line here and a row in kRows; without the row it is never registered.
GROUP_QUERY(F_GroupGetMass, GetParticleGroupMass, "physics_particle_group_get_mass")
GROUP_QUERY(F_GroupGetInertia, GetParticleGroupInertia, "physics_particle_group_get_inertia")
GROUP_QUERY(F_GroupGetCentreX, GetParticleGroupCentreX, "physics_particle_group_get_centre_x")
GROUP_QUERY(F_GroupGetCentreY, GetParticleGroupCentreY, "physics_particle_group_get_centre_y")
GROUP_QUERY(F_GroupGetVelX, GetParticleGroupVelocityX, "physics_particle_group_get_vel_x")
GROUP_QUERY(F_GroupGetVelY, GetParticleGroupVelocityY, "physics_particle_group_get_vel_y")
GROUP_QUERY(F_GroupGetAngVel, GetParticleGroupAngularVelocity, "physics_particle_group_get_x")
GROUP_QUERY(F_GroupGetX, GetParticleGroupX, "physics_particle_group_get_x")
GROUP_QUERY(F_GroupGetY, GetParticleGroupY, "physics_particle_group_get_y")
GROUP_QUERY(F_GroupGetAngle, GetParticleGroupAngle, "physics_particle_group_get_angle")

PARTICLE_BUILTIN(F_SetGroupFlags)
{
    UNUSED_BUILTIN_ARGS;
    if (CPhysicsWorld* world = World("physics_particle_group_delete"))
    {
        world->SetParticleGroupFlags(GetArgInt32(args, 0), GetArgUInt32(args, 1));
    }
}

// The flags come back as a real, which holds any 32-bit integer exactly, so no bit is lost on the
// way to the script.
PARTICLE_BUILTIN(F_GetGroupFlags)
{
    UNUSED_BUILTIN_ARGS;
    SetRealResult(result, -1);
    if (CPhysicsWorld* world = World("physics_particle_create"))
    {
        SetRealResult(result, world->GetParticleGroupFlags(GetArgInt32(args, 0)));
    }
}

// ------------------------------------------------------------------------------------------------
// Registration
// ------------------------------------------------------------------------------------------------

#define ROW(name, function, count) PHYSICS_ROW(name, function, count)

// Ties script names to functions, with the argument count as the last column. The names scripts
// call come from this table; the texts inside the built-ins play no part in registration.
const BuiltinRow kRows[] = {
    ROW("physics_particle_create", F_ParticleCreate, 8),
    ROW("physics_particle_delete", F_ParticleDelete, 1),
    ROW("physics_particle_delete_region_circle", F_ParticleDeleteRegionCircle, 3),
    ROW("physics_particle_delete_region_box", F_ParticleDeleteRegionBox, 4),
    ROW("physics_particle_delete_region_poly", F_ParticleDeleteRegionPoly, 1),
    ROW("physics_particle_set_flags", F_ParticleSetFlags, 2),
    ROW("physics_particle_set_category_flags", F_ParticleSetCategoryFlags, 2),
    ROW("physics_particle_draw", F_ParticleDraw, 4),
    ROW("physics_particle_draw_ext", F_ParticleDrawExt, 9),
    ROW("physics_particle_count", F_ParticleCount, 0),
    ROW("physics_particle_get_data", F_ParticleGetData, 2),
    // Registered with 2 arguments, reads 3.
    PHYSICS_ROW_READING("physics_particle_get_data_particle", F_ParticleGetDataParticle, 2, 3),
    ROW("physics_particle_group_begin", F_GroupBegin, 12),
    ROW("physics_particle_group_circle", F_GroupCircle, 2),
    ROW("physics_particle_group_box", F_GroupBox, 3),
    ROW("physics_particle_group_polygon", F_GroupPolygon, 1),
    ROW("physics_particle_group_add_point", F_GroupAddPoint, 3),
    ROW("physics_particle_group_end", F_GroupEnd, 0),
    ROW("physics_particle_group_join", F_GroupJoin, 2),
    ROW("physics_particle_group_delete", F_GroupDelete, 1),
    ROW("physics_particle_group_count", F_GroupCount, 1),
    ROW("physics_particle_group_get_data", F_GroupGetData, 3),
    ROW("physics_particle_group_get_mass", F_GroupGetMass, 1),
    ROW("physics_particle_group_get_inertia", F_GroupGetInertia, 1),
    ROW("physics_particle_group_get_centre_x", F_GroupGetCentreX, 1),
    ROW("physics_particle_group_get_centre_y", F_GroupGetCentreY, 1),
    ROW("physics_particle_group_get_vel_x", F_GroupGetVelX, 1),
    ROW("physics_particle_group_get_vel_y", F_GroupGetVelY, 1),
    ROW("physics_particle_group_get_ang_vel", F_GroupGetAngVel, 1),
    ROW("physics_particle_group_get_x", F_GroupGetX, 1),
    ROW("physics_particle_group_get_y", F_GroupGetY, 1),
    ROW("physics_particle_group_get_angle", F_GroupGetAngle, 1),
    ROW("physics_particle_set_group_flags", F_SetGroupFlags, 2),
    ROW("physics_particle_get_group_flags", F_GetGroupFlags, 1),
    ROW("physics_particle_get_max_count", F_ParticleGetMaxCount, 0),
    ROW("physics_particle_get_radius", F_ParticleGetRadius, 0),
    ROW("physics_particle_get_density", F_ParticleGetDensity, 0),
    ROW("physics_particle_get_damping", F_ParticleGetDamping, 0),
    ROW("physics_particle_get_gravity_scale", F_ParticleGetGravityScale, 0),
    ROW("physics_particle_set_max_count", F_ParticleSetMaxCount, 1),
    ROW("physics_particle_set_radius", F_ParticleSetRadius, 1),
    ROW("physics_particle_set_density", F_ParticleSetDensity, 1),
    ROW("physics_particle_set_damping", F_ParticleSetDamping, 1),
    ROW("physics_particle_set_gravity_scale", F_ParticleSetGravityScale, 1),
};

}  // namespace

// The span points into kRows, which has static storage, so it stays valid for the whole run and
// nothing is copied.
std::span<const BuiltinRow> PhysicsParticleRows()
{
    return kRows;
}

}  // namespace runner
