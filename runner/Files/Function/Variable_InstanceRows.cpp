// The instance rows of the built-in variable table: x, speed, sprite_index, alarm, the path and
// timeline block, the layer and the physics body of the self instance. They are registered
// first, so their ids run from 0 in the order of kInstanceRows; compiled code depends on that
// order.
//
// Every row works on an instance. For a self that is not one (a plain struct), `id` reads -1,
// every other row reads undefined and ignores writes.
#include "Files/Motion/InstanceBounds.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Variable/Variable_Instance.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/GameFormat.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/VariableConvert.h"
#include "Files/Function/Variable_BuiltIn.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceHooks.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Run/GameData.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/GameClock.h"
#include "Files/Variable/GameGlobals.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace runner
{

namespace
{

constexpr float kPi = 3.1415927f;
// The float nearest 1e-5: the right and bottom edges are exclusive without whole-pixel boxes.
constexpr double kBoxEdgeTolerance = 9.999999747378752e-6;
constexpr int32_t kDefaultRoomSpeed = 30;

// ------------------------------------------------------------------------------------------------
// Conversions of written values
// ------------------------------------------------------------------------------------------------

float NumberAsFloat(const RValue* value)
{
    return static_cast<float>(VariableNumber(value));
}

void SetBit(CInstance& self, uint32_t bit, bool on)
{
    if (on)
    {
        self.instanceFlags |= bit;
    }
    else
    {
        self.instanceFlags &= ~bit;
    }
}

bool HasBit(const CInstance& self, uint32_t bit)
{
    return (self.instanceFlags & bit) != 0;
}

// ------------------------------------------------------------------------------------------------
// Guards: every row but `id` needs an instance as self
// ------------------------------------------------------------------------------------------------

bool IsInstance(const CInstance* self)
{
    return self != nullptr && self->objectKind == kObjectKindInstance;
}

using InstanceGetter = bool (*)(CInstance& self, int32_t index, RValue* out);
using InstanceSetter = bool (*)(CInstance& self, int32_t index, const RValue* value);

template <InstanceGetter Get>
bool GuardedGet(CInstance* self, int32_t index, RValue* out)
{
    if (!IsInstance(self))
    {
        SetUndefined(out);
        return true;
    }
    return Get(*self, index, out);
}

template <InstanceSetter Set>
bool GuardedSet(CInstance* self, int32_t index, const RValue* value)
{
    if (!IsInstance(self))
    {
        return true;
    }
    return Set(*self, index, value);
}

// ------------------------------------------------------------------------------------------------
// Position and motion
// ------------------------------------------------------------------------------------------------

bool SV_X(CInstance& self, int32_t, const RValue* value)
{
    self.SetPosition(NumberAsFloat(value), self.y);
    return true;
}

bool SV_Y(CInstance& self, int32_t, const RValue* value)
{
    self.SetPosition(self.x, NumberAsFloat(value));
    return true;
}

// A field read as a real.
template <auto Field>
bool GV_Field(CInstance& self, int32_t, RValue* out)
{
    SetVariableReal(out, self.*Field);
    return true;
}

// A float field written as the number, nothing else following.
template <float CInstance::*Field>
bool SV_Field(CInstance& self, int32_t, const RValue* value)
{
    self.*Field = NumberAsFloat(value);
    return true;
}

// A float field written through one of the instance's setters.
template <void (CInstance::*Setter)(float)>
bool SV_ThroughSetter(CInstance& self, int32_t, const RValue* value)
{
    (self.*Setter)(NumberAsFloat(value));
    return true;
}

// ------------------------------------------------------------------------------------------------
// Identity and flags
// ------------------------------------------------------------------------------------------------

// Not guarded: a plain struct as self reads -1.
bool GV_Id(CInstance* self, int32_t, RValue* out)
{
    SetVariableReal(out, IsInstance(self) ? self->id : -1);
    return true;
}

// alarm[i]: an index outside the twelve alarms, or none, addresses alarm 0.
int32_t AlarmSlot(int32_t index)
{
    return index >= 0 && index < kAlarmCount ? index : 0;
}

bool GV_Alarm(CInstance& self, int32_t index, RValue* out)
{
    SetVariableReal(out, self.GetAlarm(AlarmSlot(index)));
    return true;
}

bool SV_Alarm(CInstance& self, int32_t index, const RValue* value)
{
    self.SetAlarm(AlarmSlot(index), TruncatedNumberOf(VariableNumber(value)));
    return true;
}

// The flag rows solid, visible and persistent take any non-zero whole number as true, so -1
// counts as true here, unlike the rows that take the number as a flag.
bool NonZeroWhole(const RValue* value)
{
    return WholeNumberOf(NumberAsFloat(value)) != 0;
}

template <uint32_t Bit>
bool GV_Bit(CInstance& self, int32_t, RValue* out)
{
    SetVariableReal(out, HasBit(self, Bit) ? 1 : 0);
    return true;
}

bool SV_Solid(CInstance& self, int32_t, const RValue* value)
{
    if (NonZeroWhole(value))
    {
        self.instanceFlags |= kInstanceSolid | kInstanceBoxDirty;
        self.MarkCollisionDirty();
        return true;
    }
    self.instanceFlags &= ~kInstanceSolid;
    const bool keptInTree =
        g_allInstancesInTree ||
        (self.object != nullptr &&
         (self.object->flags & (kObjectFlagCollisionMember | kObjectFlagTreeMember)) != 0);
    if (!keptInTree)
    {
        self.RemoveFromCollision();
    }
    return true;
}

template <uint32_t Bit>
bool SV_NonZeroBit(CInstance& self, int32_t, const RValue* value)
{
    SetBit(self, Bit, NonZeroWhole(value));
    return true;
}

bool SV_Depth(CInstance& self, int32_t, const RValue* value)
{
    const float depth = NumberAsFloat(value);
    if (depth != self.depth)
    {
        self.depth = depth;
        g_depthChangeList.Add(&self);
    }
    return true;
}

// ------------------------------------------------------------------------------------------------
// Bounding box
// ------------------------------------------------------------------------------------------------

void RefreshBoundingBox(CInstance& self)
{
    if (HasBit(self, kInstanceBoxDirty) && SERVICE_FILLED(g_instanceHooks, computeBoundingBox))
    {
        g_instanceHooks.computeBoundingBox(&self);
    }
}

double FarEdge(float edge)
{
    // Whole-pixel boxes (the options' collision option) have inclusive edges.
    return Collision_WholePixel() ? edge : edge - kBoxEdgeTolerance;
}

// One edge of the box, recomputed first when dirty; the right and bottom edges are far ones.
template <float CInstance::*Edge, bool Far>
bool GV_BboxEdge(CInstance& self, int32_t, RValue* out)
{
    RefreshBoundingBox(self);
    SetVariableReal(out, Far ? FarEdge(self.*Edge) : self.*Edge);
    return true;
}

// ------------------------------------------------------------------------------------------------
// Sprite and image
// ------------------------------------------------------------------------------------------------

bool SV_SpriteIndex(CInstance& self, int32_t, const RValue* value)
{
    self.SetSpriteIndex(ValueToInt32(value));
    return true;
}

bool GV_ImageIndex(CInstance& self, int32_t, RValue* out)
{
    SetVariableReal(out, self.GetImageIndex());
    return true;
}

bool GV_ImageSingle(CInstance& self, int32_t, RValue* out)
{
    SetVariableReal(out, self.imageSpeed != 0.0f ? -1.0 : self.GetImageIndex());
    return true;
}

bool SV_ImageSingle(CInstance& self, int32_t, const RValue* value)
{
    const double number = VariableNumber(value);
    if (number < 0)
    {
        self.imageSpeed = 1.0f;
    }
    else
    {
        self.imageIndex = static_cast<float>(number);
        self.imageSpeed = 0.0f;
    }
    return true;
}

bool GV_ImageNumber(CInstance& self, int32_t, RValue* out)
{
    SetVariableReal(out, self.GetImageNumber());
    return true;
}

// The sprite's size and origin times the image scale; 0 without a sprite.
enum class SpriteMeasure
{
    Width,
    Height,
    XOffset,
    YOffset
};

template <SpriteMeasure Measure>
bool GV_SpriteMeasure(CInstance& self, int32_t, RValue* out)
{
    SpriteInfo info;
    float result = 0.0f;
    if (Sprite_GetInfo(self.spriteIndex, info))
    {
        switch (Measure)
        {
            case SpriteMeasure::Width:
                result = static_cast<float>(info.width) * self.xScale;
                break;
            case SpriteMeasure::Height:
                result = static_cast<float>(info.height) * self.yScale;
                break;
            case SpriteMeasure::XOffset:
                result = static_cast<float>(info.originX) * self.xScale;
                break;
            case SpriteMeasure::YOffset:
                result = static_cast<float>(info.originY) * self.yScale;
                break;
        }
    }
    SetVariableReal(out, result);
    return true;
}

bool SV_ImageAlpha(CInstance& self, int32_t, const RValue* value)
{
    self.alpha = NumberAsFloat(value);
    self.UpdateSimpleDrawFlag();
    return true;
}

bool SV_ImageBlend(CInstance& self, int32_t, const RValue* value)
{
    self.blend = GetArgUInt32(value, 0);
    self.UpdateSimpleDrawFlag();
    return true;
}

bool SV_MaskIndex(CInstance& self, int32_t, const RValue* value)
{
    self.SetMaskIndex(WholeNumberOf(NumberAsFloat(value)));
    return true;
}

// ------------------------------------------------------------------------------------------------
// Path and timeline block (an absent block reads its defaults; every write makes it)
// ------------------------------------------------------------------------------------------------

template <auto Field>
bool GV_BlockField(CInstance& self, int32_t, RValue* out)
{
    SetVariableReal(out, self.PathTimeline().*Field);
    return true;
}

template <int32_t PathTimelineBlock::*Field>
bool SV_BlockWhole(CInstance& self, int32_t, const RValue* value)
{
    self.EnsurePathTimeline().*Field = WholeNumberOf(NumberAsFloat(value));
    return true;
}

template <uint32_t Bit>
bool SV_FlagBit(CInstance& self, int32_t, const RValue* value)
{
    SetBit(self, Bit, VariableFlag(value));
    return true;
}

// ------------------------------------------------------------------------------------------------
// System values kept in the instance table
// ------------------------------------------------------------------------------------------------

// A map id kept in a global.
template <const int32_t* Global>
bool GV_GlobalId(CInstance&, int32_t, RValue* out)
{
    SetVariableReal(out, *Global);
    return true;
}

bool GV_DisplayAa(CInstance&, int32_t, RValue* out)
{
    // The mask holds the bit of every supported count among 2, 4, 8 and 16: their sum.
    SetVariableReal(out, GR_D3D_GetMultisampleMask() & 0x1Eu);
    return true;
}

bool GV_DeltaTime(CInstance&, int32_t, RValue* out)
{
    SetVariableReal(out, static_cast<double>(g_gameGlobals.deltaTime));
    return true;
}

bool GV_WebglEnabled(CInstance&, int32_t, RValue* out)
{
    SetVariableReal(out, 1);
    return true;
}

// ------------------------------------------------------------------------------------------------
// Layer and sequence
// ------------------------------------------------------------------------------------------------

// A layer the runner made for a depth is no layer of the game's: the instance reads -1.
bool GV_Layer(CInstance& self, int32_t, RValue* out)
{
    const CRoomLayer* layer = HasBit(self, kInstanceOnLayer)
                                  ? RoomLayers_FindLayer(g_runningRoom, self.layerId)
                                  : nullptr;
    SetVariableReal(out, layer != nullptr && !layer->managed ? self.layerId : -1);
    return true;
}

bool SV_Layer(CInstance& self, int32_t, const RValue* value)
{
    const int32_t layerId = TruncatedNumberOf(VariableNumber(value));
    RoomLayers_RemoveInstance(g_runningRoom, &self);
    self.instanceFlags &= ~kInstanceOnLayer;
    self.layerId = layerId;
    RoomLayers_AddInstanceToLayer(g_runningRoom, RoomLayers_FindLayer(g_runningRoom, layerId),
                                  &self);
    return true;
}

bool GV_SequenceInstance(CInstance& self, int32_t, RValue* out)
{
    if (self.owningSequence == nullptr)
    {
        SetUndefined(out);
        return true;
    }
    // Sequence instances are script objects deriving from VKObjectBase alone, so both share
    // one address (as instances do).
    out->obj = reinterpret_cast<VKObjectBase*>(self.owningSequence);
    out->flags = 0;
    out->kind = kKindObject;
    return true;
}

// ------------------------------------------------------------------------------------------------
// Physics
// ------------------------------------------------------------------------------------------------

// The room's physics world, null without a room or without a world.
void* PhysicsWorld()
{
    return g_runningRoom != nullptr ? g_runningRoom->physicsWorld : nullptr;
}

float WorldScale(void* world)
{
    return SERVICE_FILLED(g_instanceVariableHooks, worldScale)
               ? g_instanceVariableHooks.worldScale(world)
               : 1.0f;
}

// Frames per second: the game clock's with the version-2 flag, else the room's speed.
double SpeedPerStep()
{
    if (g_version2)
    {
        return g_gameClock.GetFPS();
    }
    return g_runningRoom != nullptr ? g_runningRoom->speed : kDefaultRoomSpeed;
}

// The body's state; false when the instance has no physics object (or nothing answers).
bool ReadBody(const CInstance& self, PhysicsBodyState& state)
{
    return self.physicsObject != nullptr && SERVICE_FILLED(g_instanceVariableHooks, readBody) &&
           g_instanceVariableHooks.readBody(self.physicsObject, &state);
}

const char* ObjectName(const CInstance& self)
{
    const char* name = self.object != nullptr ? self.object->GetName() : nullptr;
    return name != nullptr ? name : "<undefined>";
}

// False after raising the error for an instance without a physics object.
bool RequirePhysicsObject(const CInstance& self)
{
    if (self.physicsObject == nullptr)
    {
        ReportRuntimeError(
            "Can not set the physics property for object \"%s\", as physics have "
            "not been enabled for this object.",
            ObjectName(self));
        return false;
    }
    return true;
}

void WriteBody(CInstance& self, PhysicsWrite what, float a, float b = 0.0f)
{
    if (SERVICE_FILLED(g_instanceVariableHooks, writeBody))
    {
        g_instanceVariableHooks.writeBody(self.physicsObject, what, a, b);
    }
}

// What one physics row reads of the body; every one is a real.
enum class BodyValue
{
    Rotation,
    AngularVelocity,
    AngularDamping,
    LinearDamping,
    Bullet,
    FixedRotation,
    Active,
    Mass,
    Inertia,
    Dynamic,
    Kinematic,
    Sleeping,
};

template <BodyValue Value>
bool GV_Body(CInstance& self, int32_t, RValue* out)
{
    PhysicsBodyState body;
    if (!ReadBody(self, body))
    {
        SetUndefined(out);
        return true;
    }
    double result = 0;
    switch (Value)
    {
        case BodyValue::Rotation:
            result = body.angle * 180.0f / kPi;
            break;
        case BodyValue::AngularVelocity:
            result = body.angularVelocity * 180.0f / kPi;
            break;
        case BodyValue::AngularDamping:
            result = body.angularDamping;
            break;
        case BodyValue::LinearDamping:
            result = body.linearDamping;
            break;
        case BodyValue::Bullet:
            result = body.bullet ? 1 : 0;
            break;
        case BodyValue::FixedRotation:
            result = body.fixedRotation ? 1 : 0;
            break;
        case BodyValue::Active:
            result = body.active ? 1 : 0;
            break;
        case BodyValue::Mass:
            result = body.mass;
            break;
        case BodyValue::Inertia:
            result = body.inertia + body.mass * (body.localCentreX * body.localCentreX +
                                                 body.localCentreY * body.localCentreY);
            break;
        case BodyValue::Dynamic:
            result = body.type == 2 ? 1 : 0;
            break;
        case BodyValue::Kinematic:
            result = body.type == 1 ? 1 : 0;
            break;
        case BodyValue::Sleeping:
            result = body.awake ? 0 : 1;
            break;
    }
    SetVariableReal(out, result);
    return true;
}

// What one world row reads: body values in metres turned into room pixels.
enum class WorldValue
{
    PositionX,
    PositionY,
    VelocityX,
    VelocityY,
    SpeedX,
    SpeedY,
    CentreX,
    CentreY,
    Speed,
    PreviousX,
    PreviousY,
};

template <WorldValue Value>
bool GV_World(CInstance& self, int32_t, RValue* out)
{
    void* world = PhysicsWorld();
    PhysicsBodyState body;
    if (world == nullptr || !ReadBody(self, body))
    {
        SetUndefined(out);
        return true;
    }
    const double scale = WorldScale(world);
    double result = 0;
    switch (Value)
    {
        case WorldValue::PositionX:
            result = body.x / scale;
            break;
        case WorldValue::PositionY:
            result = body.y / scale;
            break;
        case WorldValue::VelocityX:
            result = body.velocityX / scale;
            break;
        case WorldValue::VelocityY:
            result = body.velocityY / scale;
            break;
        case WorldValue::SpeedX:
            result = body.velocityX / scale / SpeedPerStep();
            break;
        case WorldValue::SpeedY:
            result = body.velocityY / scale / SpeedPerStep();
            break;
        case WorldValue::CentreX:
            result = body.worldCentreX / scale;
            break;
        case WorldValue::CentreY:
            result = body.worldCentreY / scale;
            break;
        case WorldValue::Speed:
        {
            const double s = SpeedPerStep();
            const double vx = body.velocityX / scale / s;
            const double vy = body.velocityY / scale / s;
            result = std::sqrt(vx * vx + vy * vy);
            break;
        }
        case WorldValue::PreviousX:
            result = body.previousX / scale;
            break;
        case WorldValue::PreviousY:
            result = body.previousY / scale;
            break;
    }
    SetVariableReal(out, result);
    return true;
}

template <PhysicsWrite What>
bool SV_BodyNumber(CInstance& self, int32_t, const RValue* value)
{
    if (!RequirePhysicsObject(self))
    {
        return false;
    }
    WriteBody(self, What, NumberAsFloat(value));
    return true;
}

// Bullet, fixed rotation and active: on when the number is above 0.5.
template <PhysicsWrite What>
bool SV_BodyBit(CInstance& self, int32_t, const RValue* value)
{
    if (!RequirePhysicsObject(self))
    {
        return false;
    }
    WriteBody(self, What, VariableNumber(value) > 0.5 ? 1.0f : 0.0f);
    return true;
}

// The writes that need the world: nothing without a room, an error without a world (before the
// physics-object check), then one component in pixels (times the speed per step for the
// phy_speed rows) turned into metres with the other component kept.
enum class WorldWrite
{
    PositionX,
    PositionY,
    VelocityX,
    VelocityY,
    SpeedX,
    SpeedY,
};

template <WorldWrite What>
bool SV_World(CInstance& self, int32_t, const RValue* value)
{
    if (g_runningRoom == nullptr)
    {
        return true;
    }
    void* world = PhysicsWorld();
    if (world == nullptr)
    {
        ReportRuntimeError(
            "Can not set any physics properties as physics has not been in this room.");
        return false;
    }
    if (!RequirePhysicsObject(self))
    {
        return false;
    }
    PhysicsBodyState body;
    ReadBody(self, body);
    const float scale = WorldScale(world);
    const float number = NumberAsFloat(value);
    const float perStep = static_cast<float>(SpeedPerStep());
    switch (What)
    {
        case WorldWrite::PositionX:
            WriteBody(self, PhysicsWrite::Position, number * scale, body.y);
            break;
        case WorldWrite::PositionY:
            WriteBody(self, PhysicsWrite::Position, body.x, number * scale);
            break;
        case WorldWrite::VelocityX:
            WriteBody(self, PhysicsWrite::LinearVelocity, number * scale, body.velocityY);
            break;
        case WorldWrite::VelocityY:
            WriteBody(self, PhysicsWrite::LinearVelocity, body.velocityX, number * scale);
            break;
        case WorldWrite::SpeedX:
            WriteBody(self, PhysicsWrite::LinearVelocity, number * scale * perStep, body.velocityY);
            break;
        case WorldWrite::SpeedY:
            WriteBody(self, PhysicsWrite::LinearVelocity, body.velocityX, number * scale * perStep);
            break;
    }
    return true;
}

bool GV_PhyCollisionPoints(CInstance& self, int32_t, RValue* out)
{
    void* world = PhysicsWorld();
    if (world == nullptr)
    {
        SetUndefined(out);
        return true;
    }
    const int32_t count = SERVICE_FILLED(g_instanceVariableHooks, collisionPointCount)
                              ? g_instanceVariableHooks.collisionPointCount(world, &self)
                              : 0;
    SetVariableReal(out, count);
    return true;
}

// The indexed contact rows. A point the current contact does not hold leaves the value unset.
enum class ContactValue
{
    PointX,
    PointY,
    NormalX,
    NormalY,
};

constexpr const char* ContactRowName(ContactValue value)
{
    switch (value)
    {
        case ContactValue::PointX:
            return "phy_collision_x";
        case ContactValue::PointY:
            return "phy_collision_y";
        case ContactValue::NormalX:
            return "phy_col_normal_x";
        case ContactValue::NormalY:
            return "phy_col_normal_y";
    }
    return "";
}

template <ContactValue Value>
bool GV_Contact(CInstance& self, int32_t index, RValue* out)
{
    if (g_runningRoom == nullptr)
    {
        SetUndefined(out);
        return true;
    }
    if (index < 0)
    {
        ReportRuntimeError("Invalid index passed to %s %d", ContactRowName(Value), index);
        return false;
    }
    void* world = PhysicsWorld();
    if (world == nullptr)
    {
        SetUndefined(out);
        return true;
    }
    const bool point = Value == ContactValue::PointX || Value == ContactValue::PointY;
    const auto lookup =
        point ? g_instanceVariableHooks.collisionPoint : g_instanceVariableHooks.collisionNormal;
    float x = 0.0f;
    float y = 0.0f;
    if (lookup != nullptr && lookup(world, &self, index, &x, &y))
    {
        SetVariableReal(out,
                        Value == ContactValue::PointX || Value == ContactValue::NormalX ? x : y);
    }
    return true;
}

// ------------------------------------------------------------------------------------------------
// The rows, in id order
// ------------------------------------------------------------------------------------------------

struct InstanceRow
{
    const char* name;
    BuiltinVariableGetter getter;
    BuiltinVariableSetter setter;  // null: read-only
};

template <InstanceGetter Get>
constexpr BuiltinVariableGetter G = &GuardedGet<Get>;
template <InstanceSetter Set>
constexpr BuiltinVariableSetter S = &GuardedSet<Set>;

using I = CInstance;
using B = PathTimelineBlock;

const InstanceRow kInstanceRows[] = {
    // Position and motion
    {"x", G<GV_Field<&I::x>>, S<SV_X>},
    {"y", G<GV_Field<&I::y>>, S<SV_Y>},
    {"xprevious", G<GV_Field<&I::xPrevious>>, S<SV_Field<&I::xPrevious>>},
    {"yprevious", G<GV_Field<&I::yPrevious>>, S<SV_Field<&I::yPrevious>>},
    {"xstart", G<GV_Field<&I::xStart>>, S<SV_Field<&I::xStart>>},
    {"ystart", G<GV_Field<&I::yStart>>, S<SV_Field<&I::yStart>>},
    {"hspeed", G<GV_Field<&I::hspeed>>, S<SV_ThroughSetter<&I::SetHSpeed>>},
    {"vspeed", G<GV_Field<&I::vspeed>>, S<SV_ThroughSetter<&I::SetVSpeed>>},
    {"direction", G<GV_Field<&I::direction>>, S<SV_ThroughSetter<&I::SetDirection>>},
    {"speed", G<GV_Field<&I::speed>>, S<SV_ThroughSetter<&I::SetSpeed>>},
    {"friction", G<GV_Field<&I::friction>>, S<SV_Field<&I::friction>>},
    {"gravity", G<GV_Field<&I::gravity>>, S<SV_Field<&I::gravity>>},
    {"gravity_direction", G<GV_Field<&I::gravityDirection>>, S<SV_Field<&I::gravityDirection>>},
    // Identity and flags
    {"in_collision_tree", G<GV_Bit<kInstanceInTree>>, nullptr},
    {"object_index", G<GV_Field<&I::objectIndex>>, nullptr},
    {"id", GV_Id, nullptr},
    {"alarm", G<GV_Alarm>, S<SV_Alarm>},
    {"solid", G<GV_Bit<kInstanceSolid>>, S<SV_Solid>},
    {"visible", G<GV_Bit<kInstanceVisible>>, S<SV_NonZeroBit<kInstanceVisible>>},
    {"persistent", G<GV_Bit<kInstancePersistent>>, S<SV_NonZeroBit<kInstancePersistent>>},
    {"depth", G<GV_Field<&I::depth>>, S<SV_Depth>},
    // Bounding box
    {"bbox_left", G<GV_BboxEdge<&I::bboxLeft, false>>, nullptr},
    {"bbox_right", G<GV_BboxEdge<&I::bboxRight, true>>, nullptr},
    {"bbox_top", G<GV_BboxEdge<&I::bboxTop, false>>, nullptr},
    {"bbox_bottom", G<GV_BboxEdge<&I::bboxBottom, true>>, nullptr},
    // Sprite and image
    {"sprite_index", G<GV_Field<&I::spriteIndex>>, S<SV_SpriteIndex>},
    {"image_index", G<GV_ImageIndex>, S<SV_Field<&I::imageIndex>>},
    {"image_single", G<GV_ImageSingle>, S<SV_ImageSingle>},
    {"image_number", G<GV_ImageNumber>, nullptr},
    {"sprite_width", G<GV_SpriteMeasure<SpriteMeasure::Width>>, nullptr},
    {"sprite_height", G<GV_SpriteMeasure<SpriteMeasure::Height>>, nullptr},
    {"sprite_xoffset", G<GV_SpriteMeasure<SpriteMeasure::XOffset>>, nullptr},
    {"sprite_yoffset", G<GV_SpriteMeasure<SpriteMeasure::YOffset>>, nullptr},
    {"image_xscale", G<GV_Field<&I::xScale>>, S<SV_ThroughSetter<&I::SetImageXScale>>},
    {"image_yscale", G<GV_Field<&I::yScale>>, S<SV_ThroughSetter<&I::SetImageYScale>>},
    {"image_angle", G<GV_Field<&I::angle>>, S<SV_ThroughSetter<&I::SetImageAngle>>},
    {"image_alpha", G<GV_Field<&I::alpha>>, S<SV_ImageAlpha>},
    {"image_blend", G<GV_Field<&I::blend>>, S<SV_ImageBlend>},
    {"image_speed", G<GV_Field<&I::imageSpeed>>, S<SV_Field<&I::imageSpeed>>},
    {"mask_index", G<GV_Field<&I::maskIndex>>, S<SV_MaskIndex>},
    // Path and timeline block
    {"path_index", G<GV_BlockField<&B::pathIndex>>, nullptr},
    {"path_position", G<GV_BlockField<&B::pathPosition>>, S<SV_ThroughSetter<&I::SetPathPosition>>},
    {"path_positionprevious", G<GV_BlockField<&B::pathPositionPrevious>>,
     S<SV_ThroughSetter<&I::SetPathPositionPrevious>>},
    {"path_speed", G<GV_BlockField<&B::pathSpeed>>, S<SV_ThroughSetter<&I::SetPathSpeed>>},
    {"path_scale", G<GV_BlockField<&B::pathScale>>, S<SV_ThroughSetter<&I::SetPathScale>>},
    {"path_orientation", G<GV_BlockField<&B::pathOrientation>>,
     S<SV_ThroughSetter<&I::SetPathOrientation>>},
    {"path_endaction", G<GV_BlockField<&B::pathEndAction>>, S<SV_BlockWhole<&B::pathEndAction>>},
    {"timeline_index", G<GV_BlockField<&B::timelineIndex>>, S<SV_BlockWhole<&B::timelineIndex>>},
    {"timeline_position", G<GV_BlockField<&B::timelinePosition>>,
     S<SV_ThroughSetter<&I::SetTimelinePosition>>},
    {"timeline_speed", G<GV_BlockField<&B::timelineSpeed>>,
     S<SV_ThroughSetter<&I::SetTimelineSpeed>>},
    {"timeline_running", G<GV_Bit<kInstanceTimelineRunning>>,
     S<SV_FlagBit<kInstanceTimelineRunning>>},
    {"timeline_loop", G<GV_Bit<kInstanceTimelineLoop>>, S<SV_FlagBit<kInstanceTimelineLoop>>},
    // Event maps
    {"async_load", G<GV_GlobalId<&g_asyncLoadMapId>>, nullptr},
    {"event_data", G<GV_GlobalId<&g_eventDataMapId>>, nullptr},
    // Physics
    {"phy_rotation", G<GV_Body<BodyValue::Rotation>>, S<SV_BodyNumber<PhysicsWrite::Rotation>>},
    {"phy_position_x", G<GV_World<WorldValue::PositionX>>, S<SV_World<WorldWrite::PositionX>>},
    {"phy_position_y", G<GV_World<WorldValue::PositionY>>, S<SV_World<WorldWrite::PositionY>>},
    {"phy_angular_velocity", G<GV_Body<BodyValue::AngularVelocity>>,
     S<SV_BodyNumber<PhysicsWrite::AngularVelocity>>},
    {"phy_linear_velocity_x", G<GV_World<WorldValue::VelocityX>>,
     S<SV_World<WorldWrite::VelocityX>>},
    {"phy_linear_velocity_y", G<GV_World<WorldValue::VelocityY>>,
     S<SV_World<WorldWrite::VelocityY>>},
    {"phy_speed_x", G<GV_World<WorldValue::SpeedX>>, S<SV_World<WorldWrite::SpeedX>>},
    {"phy_speed_y", G<GV_World<WorldValue::SpeedY>>, S<SV_World<WorldWrite::SpeedY>>},
    {"phy_angular_damping", G<GV_Body<BodyValue::AngularDamping>>,
     S<SV_BodyNumber<PhysicsWrite::AngularDamping>>},
    {"phy_linear_damping", G<GV_Body<BodyValue::LinearDamping>>,
     S<SV_BodyNumber<PhysicsWrite::LinearDamping>>},
    {"phy_bullet", G<GV_Body<BodyValue::Bullet>>, S<SV_BodyBit<PhysicsWrite::Bullet>>},
    {"phy_fixed_rotation", G<GV_Body<BodyValue::FixedRotation>>,
     S<SV_BodyBit<PhysicsWrite::FixedRotation>>},
    {"phy_active", G<GV_Body<BodyValue::Active>>, S<SV_BodyBit<PhysicsWrite::Active>>},
    {"phy_mass", G<GV_Body<BodyValue::Mass>>, nullptr},
    {"phy_inertia", G<GV_Body<BodyValue::Inertia>>, nullptr},
    {"phy_com_x", G<GV_World<WorldValue::CentreX>>, nullptr},
    {"phy_com_y", G<GV_World<WorldValue::CentreY>>, nullptr},
    {"phy_speed", G<GV_World<WorldValue::Speed>>, nullptr},
    {"phy_dynamic", G<GV_Body<BodyValue::Dynamic>>, nullptr},
    {"phy_kinematic", G<GV_Body<BodyValue::Kinematic>>, nullptr},
    {"phy_sleeping", G<GV_Body<BodyValue::Sleeping>>, nullptr},
    {"phy_position_xprevious", G<GV_World<WorldValue::PreviousX>>, nullptr},
    {"phy_position_yprevious", G<GV_World<WorldValue::PreviousY>>, nullptr},
    {"phy_collision_points", G<GV_PhyCollisionPoints>, nullptr},
    {"phy_collision_x", G<GV_Contact<ContactValue::PointX>>, nullptr},
    {"phy_collision_y", G<GV_Contact<ContactValue::PointY>>, nullptr},
    {"phy_col_normal_x", G<GV_Contact<ContactValue::NormalX>>, nullptr},
    {"phy_col_normal_y", G<GV_Contact<ContactValue::NormalY>>, nullptr},
    // System values
    {"display_aa", G<GV_DisplayAa>, nullptr},
    {"delta_time", G<GV_DeltaTime>, nullptr},
    {"webgl_enabled", G<GV_WebglEnabled>, nullptr},
    // Layer and sequence
    {"layer", G<GV_Layer>, S<SV_Layer>},
    {"in_sequence", G<GV_Bit<kInstanceInSequence>>, nullptr},
    {"sequence_instance", G<GV_SequenceInstance>, nullptr},
};
static_assert(std::size(kInstanceRows) == 88, "the instance rows have ids 0 to 87");

}  // namespace

void BuiltinVariables_RegisterInstance()
{
    for (const InstanceRow& row : kInstanceRows)
    {
        RegisterBuiltinVariable(row.name, row.getter, row.setter);
    }
}

}  // namespace runner
