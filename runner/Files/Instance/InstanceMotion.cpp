// Instance motion and properties: the velocity setters that keep the Cartesian and the polar
// pair in step, the position and shape setters that dirty the bounding box, one step of
// friction, gravity and path following, the path start, the alarms and the animation frame.
//
// Motion values are 32-bit floats and the trigonometry runs in single precision with pi as
// the float 3.1415927, so that results match frame for frame whatever the platform.
#include "Files/Instance/CInstance.h"

#include "Files/Animation/SkeletonInstance.h"
#include "Files/Path/CPath.h"
#include "Files/Path/PathFollow.h"
#include "Files/Path/PathTable.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

#include <cmath>
#include <limits>

namespace runner
{

namespace
{

constexpr float kPi = 3.1415927f;
constexpr int32_t kSkeletonSpriteType = kSpriteKindSkeleton;
constexpr float kSnapDistance = 0.0001f;

// A value closer than 0.0001 to its nearest integer (halves to the even one) becomes that
// integer, so that derived velocities land on whole numbers instead of 1e-8 residues.
float Snap(float value)
{
    // Speed 4 at direction 90 gives a cosine product near -1.7e-7, which lands on zero. An
    // infinite value passes through, because its NaN difference fails the comparison.
    const float nearest = std::nearbyint(value);
    return std::fabs(value - nearest) < kSnapDistance ? nearest : value;
}

// Different, with NaN never equal to anything, itself included.
bool Differs(float stored, float value)
{
    return !(stored == value);
}

// Truncation toward zero; NaN and values outside int32 give INT32_MIN, as the hardware's
// conversion does.
int32_t TruncateToInt32(float value)
{
    // Written as a negated range so that NaN, which fails both comparisons, takes this branch too.
    // The lower bound rounds to -2147483648 as a float, so that exact value also comes here and
    // still gets the right answer.
    if (!(value > -2147483649.0f && value < 2147483648.0f))
    {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Velocity
// ------------------------------------------------------------------------------------------------

void CInstance::SetHSpeed(float value)
{
    // An equal value returns without touching direction, speed or the collision state; a NaN
    // counts as a change on every call.
    if (Differs(hspeed, value))
    {
        hspeed = value;
        UpdateDirectionSpeed();
    }
}

void CInstance::SetVSpeed(float value)
{
    if (Differs(vspeed, value))
    {
        vspeed = value;
        UpdateDirectionSpeed();
    }
}

void CInstance::SetSpeed(float value)
{
    if (Differs(speed, value))
    {
        // A negative speed is stored as it is, since UpdateHVSpeed writes just the components: -4
        // at direction 0 gives hspeed -4. A later SetHSpeed or SetVSpeed derives a speed of 0 or
        // more again.
        speed = value;
        UpdateHVSpeed();
    }
}

void CInstance::SetDirection(float value)
{
    // fmod keeps the sign of its argument, so negative angles need the extra turn: 450 becomes 90,
    // and -90 becomes 270.
    float wrapped = std::fmod(value, 360.0f);
    if (wrapped < 0.0f)
    {
        wrapped += 360.0f;
    }
    direction = wrapped;
    UpdateHVSpeed();
}

// Derives the polar pair from hspeed and vspeed. Angles run counter-clockwise while y grows
// downwards, hence the negated atan2: h 3 and v -4 give about 53.13 degrees and speed 5. When both
// are zero the direction falls back to 0, so the old heading is lost.
void CInstance::UpdateDirectionSpeed()
{
    const float h = hspeed;
    const float v = vspeed;
    float d = 0.0f;
    // Vertical motion gets exact angles without atan2, which would answer 180 for a horizontal
    // speed of minus zero and no vertical speed.
    if (h != 0.0f)
    {
        const float a = std::atan2(v, h) * 180.0f / kPi;
        d = a <= 0.0f ? -a : 360.0f - a;
    }
    else if (v > 0.0f)
    {
        d = 270.0f;
    }
    else if (v < 0.0f)
    {
        d = 90.0f;
    }
    // Snapping comes before the wrap, so that 359.99997 becomes 360 and then 0 instead of staying
    // at 360.
    direction = std::fmod(Snap(d), 360.0f);
    speed = Snap(std::sqrt(h * h + v * v));
    instanceFlags |= kInstanceBoxDirty;
    MarkCollisionDirty();
}

// Derives hspeed and vspeed from the polar pair, which it leaves alone. A heading therefore
// survives speed 0 and applies again when SetSpeed gives a new speed.
void CInstance::UpdateHVSpeed()
{
    const float r = direction * kPi / 180.0f;
    hspeed = Snap(std::cos(r) * speed);
    vspeed = Snap(-std::sin(r) * speed);
    instanceFlags |= kInstanceBoxDirty;
    MarkCollisionDirty();
}

void CInstance::AddMotion(float directionIn, float speedIn)
{
    const float r = directionIn * kPi / 180.0f;
    // The components add up unsnapped; just the direction and speed derived from them are snapped.
    // Adding speed 4 at direction 90 to hspeed 3 gives vspeed -4 and speed 5.
    hspeed += std::cos(r) * speedIn;
    vspeed -= std::sin(r) * speedIn;
    UpdateDirectionSpeed();
}

// ------------------------------------------------------------------------------------------------
// Position and shape
// ------------------------------------------------------------------------------------------------

void CInstance::SetPosition(float newX, float newY)
{
    // A skeleton's bounds follow its animation, so its box is out of date on every move.
    const bool hasSkeleton = GetSkeletonInstance() != nullptr;
    // GetSkeletonInstance may create the skeleton on this first query. Without one, a move to the
    // same place leaves the box and the collision state as they are.
    if (!hasSkeleton && !Differs(x, newX) && !Differs(y, newY))
    {
        return;
    }
    x = newX;
    y = newY;
    instanceFlags |= kInstanceBoxDirty;
    MarkCollisionDirty();
}

void CInstance::SetImageAngle(float value)
{
    if (Differs(angle, value))
    {
        // The angle is stored unwrapped, so 360 stays 360 and UpdateSimpleDrawFlag does not count
        // it as 0.
        angle = value;
        instanceFlags |= kInstanceBoxDirty;
        MarkCollisionDirty();
        UpdateSimpleDrawFlag();
    }
}

void CInstance::SetImageXScale(float value)
{
    if (Differs(xScale, value))
    {
        xScale = value;
        instanceFlags |= kInstanceBoxDirty;
        MarkCollisionDirty();
        UpdateSimpleDrawFlag();
    }
}

void CInstance::SetImageYScale(float value)
{
    if (Differs(yScale, value))
    {
        yScale = value;
        instanceFlags |= kInstanceBoxDirty;
        MarkCollisionDirty();
        UpdateSimpleDrawFlag();
    }
}

void CInstance::SetMaskIndex(int32_t value)
{
    if (maskIndex != value)
    {
        // The mask alters the box but not the drawing, so the simple-draw flag needs no update
        // here.
        maskIndex = value;
        instanceFlags |= kInstanceBoxDirty;
        MarkCollisionDirty();
    }
}

// Caches whether the sprite draws with no scaling, rotation, tint or transparency. The result goes
// stale unless code that writes one of these five fields calls this afterwards.
void CInstance::UpdateSimpleDrawFlag()
{
    const bool simple =
        xScale == 1.0f && yScale == 1.0f && angle == 0.0f && blend == 0xFFFFFF && alpha == 1.0f;
    if (simple)
    {
        instanceFlags |= kInstanceSimpleDraw;
    }
    else
    {
        instanceFlags &= ~kInstanceSimpleDraw;
    }
}

void CInstance::SetSpriteIndex(int32_t sprite)
{
    if (sprite == spriteIndex)
    {
        return;
    }
    // A negative count tells GetImageIndex to record the new animation's length without rescaling
    // the play position by the old one.
    frameCountSeen = -1.0f;
    spriteIndex = sprite;
    SpriteInfo info;
    const bool exists = Sprite_GetInfo(sprite, info);
    int32_t frameCount = 0;
    if (exists)
    {
        frameCount = info.frameCount;
        delete skeleton;
        skeleton = nullptr;
        if (info.type == kSkeletonSpriteType)
        {
            skeleton = Skeleton_CreateInstance(sprite);
        }
    }
    // An unknown sprite has frame count 0, which resets an index of 0 or more. With 4 frames, 3.9
    // is kept because it truncates to 3, while 4.0 restarts at 0.
    if (TruncateToInt32(imageIndex) >= frameCount)
    {
        if (exists && info.hasFirstKeyframe)
        {
            sequenceHead = info.firstKeyframePosition;
        }
        imageIndex = 0.0f;
    }
    instanceFlags |= kInstanceBoxDirty;
    MarkCollisionDirty();
}

// ------------------------------------------------------------------------------------------------
// Paths
// ------------------------------------------------------------------------------------------------

void CInstance::StartPath(int32_t path, float pathSpeed, float scale, float orientation,
                          bool relative, int32_t endAction)
{
    SetPathIndex(path);
    if (path < 0)
    {
        return;
    }
    const CPath* found = Path_Get(path);
    // The negated test also turns away a length of NaN.
    if (found == nullptr || !(found->GetLength() > 0.0f))
    {
        SetPathIndex(-1);
        return;
    }
    SetPathSpeed(pathSpeed);
    // A negative speed runs the path backwards, so it starts at the far end, position 1.
    const float start = pathSpeed >= 0.0f ? 0.0f : 1.0f;
    SetPathPosition(start);
    SetPathPositionPrevious(start);
    SetPathScale(scale);
    // A negative scale cancels the path after its speed, position and scale are stored, but before
    // the instance or its origin moves. A scale of 0 passes here and gives no step in StepPath.
    if (scale < 0.0f)
    {
        SetPathIndex(-1);
        return;
    }
    SetPathOrientation(orientation);
    SetPathEndAction(endAction);
    if (relative)
    {
        // A relative path is anchored where the instance stands, so it does not jump.
        SetPathOriginX(x);
        SetPathOriginY(y);
    }
    else
    {
        SetPosition(found->GetX(start), found->GetY(start));
        // The origin is the point at position 0 even for a backward run, where the instance itself
        // is placed at position 1.
        SetPathOriginX(found->GetX(0.0f));
        SetPathOriginY(found->GetY(0.0f));
    }
}

bool CInstance::StepPath()
{
    if (pathTimeline == nullptr)
    {
        return false;
    }
    const CPath* path = Path_Get(pathTimeline->pathIndex);
    if (path == nullptr || !(path->GetLength() > 0.0f))
    {
        return false;
    }

    PathTimelineBlock& block = *pathTimeline;
    PathFollowState state;
    state.position = block.pathPosition;
    state.speed = block.pathSpeed;
    state.scale = block.pathScale;
    state.orientation = block.pathOrientation;
    state.endAction = block.pathEndAction;
    state.originX = block.pathOriginX;
    state.originY = block.pathOriginY;
    // The step works on a local copy of the path state, so a step that does not move leaves the
    // block unchanged.
    const PathStepResult step = PathFollowStep(*path, state);
    if (!step.moved)
    {
        // A scale of 0 or less gives no step at all rather than an infinite one.
        return false;
    }
    SetPathPosition(state.position);
    block.pathSpeed = state.speed;
    block.pathOriginX = state.originX;
    block.pathOriginY = state.originY;
    if (step.stopped)
    {
        // The path ends here, but the last step is still applied to the instance below.
        block.pathIndex = -1;
    }

    // The instance moves by its speeds, so they carry the path step (and its direction) while
    // speed itself stays 0.
    if (Differs(hspeed, step.x - x))
    {
        hspeed = step.x - x;
        UpdateDirectionSpeed();
    }
    if (Differs(vspeed, step.y - y))
    {
        vspeed = step.y - y;
        UpdateDirectionSpeed();
    }
    // With speed at 0, UpdateHVSpeed also brings hspeed and vspeed back to 0 and keeps the
    // direction just derived. The move itself comes from SetPosition, which takes the path's
    // absolute point.
    if (speed != 0.0f)
    {
        speed = 0.0f;
        UpdateHVSpeed();
    }
    SetPosition(step.x, step.y);
    return step.reachedEnd;
}

// ------------------------------------------------------------------------------------------------
// Friction and gravity
// ------------------------------------------------------------------------------------------------

void CInstance::ApplyFrictionGravity()
{
    if (friction != 0.0f && speed != 0.0f)
    {
        const float s = speed;
        const float n = s > 0.0f ? s - friction : s + friction;
        // Friction stops the motion instead of reversing it: speed 0.3 with friction 0.5 would
        // reach -0.2 and becomes 0, while speed -2 becomes -1.5. A negative friction speeds the
        // instance up.
        if ((s > 0.0f && n < 0.0f) || (s < 0.0f && n > 0.0f))
        {
            speed = 0.0f;
        }
        else if (n != s)
        {
            speed = n;
        }
        UpdateHVSpeed();
    }
    // Gravity comes after friction, so this step's pull is not slowed until the next. From rest,
    // gravity 0.5 towards 270 gives vspeed 0.5, downwards.
    if (gravity != 0.0f)
    {
        const float r = gravityDirection * kPi / 180.0f;
        hspeed += std::cos(r) * gravity;
        vspeed -= std::sin(r) * gravity;
        UpdateDirectionSpeed();
    }
}

// ------------------------------------------------------------------------------------------------
// Alarms, animation frame, depth, skeleton
// ------------------------------------------------------------------------------------------------

int32_t CInstance::GetAlarm(int32_t index) const
{
    // An index out of range reads as -1, and SetAlarm ignores it silently.
    if (index < 0 || index >= kAlarmCount)
    {
        return -1;
    }
    return alarms[index];
}

void CInstance::SetAlarm(int32_t index, int32_t value)
{
    if (index >= 0 && index < kAlarmCount)
    {
        alarms[index] = value;
    }
}

// Besides reading, this may rescale imageIndex and the skeleton's frame when the animation length
// has changed, so a call can alter the instance.
float CInstance::GetImageIndex()
{
    if (objectKind != kObjectKindInstance)
    {
        return 0.0f;
    }
    SpriteInfo info;
    if (skeleton != nullptr && Sprite_GetInfo(spriteIndex, info))
    {
        int32_t frames = info.frameCount;
        if (info.type == kSkeletonSpriteType)
        {
            frames = TruncateToInt32(skeleton->GetAnimationFrames(Sprite_Get(spriteIndex), 0));
        }
        if (frames > 0)
        {
            const float n = static_cast<float>(frames);
            // Going from 20 to 30 frames gives ratio 1.5: imageIndex 10 becomes 15, and skeleton
            // frame 7 becomes 10, truncated from 10.5. The first length seen rescales nothing.
            if (frameCountSeen > 0.0f && frameCountSeen != n)
            {
                // A new animation length keeps the relative play position.
                const float ratio = n / frameCountSeen;
                imageIndex *= ratio;
                skeleton->SetFrame(
                    0, static_cast<float>(TruncateToInt32(
                           static_cast<float>(TruncateToInt32(skeleton->GetFrame(0))) * ratio)));
            }
            frameCountSeen = n;
        }
    }
    return imageIndex;
}

float CInstance::GetImageNumber()
{
    SpriteInfo info;
    if (!Sprite_GetInfo(spriteIndex, info))
    {
        return 0.0f;
    }
    if (info.type == kSkeletonSpriteType)
    {
        // A skeleton sprite counts the frames of its current animation, so this may create the
        // skeleton; without one the count is 0.
        const CSkeletonInstance* record = GetSkeletonInstance();
        return record != nullptr ? static_cast<float>(TruncateToInt32(
                                       record->GetAnimationFrames(Sprite_Get(spriteIndex), 0)))
                                 : 0.0f;
    }
    return static_cast<float>(info.frameCount);
}

// Depth truncates toward zero, so 10.7 gives 10 and -10.7 gives -10. An object of another kind
// takes the caller's depth.
int32_t CInstance::GetDrawDepth(float drawStateDepth) const
{
    if (objectKind != kObjectKindInstance)
    {
        return TruncateToInt32(drawStateDepth);
    }
    return TruncateToInt32(depth);
}

// Creates the skeleton on first need and caches it in the instance, where SetSpriteIndex deletes
// it on a change to another existing sprite. A null result is not remembered as a failure, so the
// next call tries again.
CSkeletonInstance* CInstance::GetSkeletonInstance()
{
    if (skeleton == nullptr)
    {
        SpriteInfo info;
        if (Sprite_GetInfo(spriteIndex, info) && info.type == kSkeletonSpriteType)
        {
            skeleton = Skeleton_CreateInstance(spriteIndex);
        }
    }
    return skeleton;
}

}  // namespace runner
