// The instance record of a saved game.
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceHooks.h"
#include "Files/Instance/InstanceSaveBuffer.h"
#include "Platform/MemoryManager.h"

#include <string>

namespace runner
{

namespace
{

// The flag bits a saved record restores: the instance's own state. Every other bit says where
// the instance is linked (tree, room lists, deferred lists, layer, sequence) or what the room
// has still to do with it (destroyed, carried), and stays as the reading instance has it.
constexpr uint32_t kSavedStateFlags = kInstanceDeactivated | kInstanceCreated | kInstanceVisible |
                                      kInstanceSolid | kInstancePersistent | kInstancePrecise |
                                      kInstanceTimelineRunning | kInstanceTimelineLoop |
                                      kInstanceWasOutside | kInstanceSimpleDraw;

// Smallest record after the variable count: none. Each variable is an id and a stored value.
constexpr size_t kVariableMinSize = 4 + kStoredValueMinSize;

// Reads fields in sequence and remembers the first failure. After that, further reads are skipped
// and their targets keep their values, so one ok() check covers a whole run of fields.
class RecordReader
{
public:
    explicit RecordReader(InstanceSaveBuffer& buffer) : buffer_(buffer) {}

    void S32(int32_t* out) { ok_ = ok_ && buffer_.ReadS32(out); }
    void U32(uint32_t* out) { ok_ = ok_ && buffer_.ReadU32(out); }
    void F32(float* out) { ok_ = ok_ && buffer_.ReadF32(out); }
    bool ok() const { return ok_; }

private:
    InstanceSaveBuffer& buffer_;
    bool ok_ = true;
};

Error Truncated(const char* what)
{
    return Error{std::string("saved instance: record ends inside ") + what};
}

}  // namespace

// Writes the record in a fixed order without field tags. Deserialise reads the same fields by
// position, so a change of order, width or alarm count here must be matched there.
void CInstance::Serialise(InstanceSaveBuffer& buffer)
{
    // The box is brought up to date before the flags and bounds are written, so the two agree.
    // With the hook left null, the stored bounds go out as they are.
    if ((instanceFlags & kInstanceBoxDirty) != 0 &&
        SERVICE_FILLED(g_instanceHooks, computeBoundingBox))
    {
        g_instanceHooks.computeBoundingBox(this);
    }
    buffer.WriteS32(id);
    // All flag bits are written; the choice of which ones to restore is made on reading, through
    // kSavedStateFlags.
    buffer.WriteU32(instanceFlags);
    buffer.WriteS32(objectIndex);
    buffer.WriteS32(spriteIndex);
    for (float value : {imageIndex, imageSpeed, xScale, yScale, angle, alpha})
    {
        buffer.WriteF32(value);
    }
    buffer.WriteU32(blend);
    buffer.WriteS32(maskIndex);
    buffer.WriteF32(depth);
    for (float value : {x, y, xStart, yStart, xPrevious, yPrevious, direction, speed, friction,
                        gravityDirection, gravity, hspeed, vspeed})
    {
        buffer.WriteF32(value);
    }
    for (float value : {bboxLeft, bboxRight, bboxTop, bboxBottom})
    {
        buffer.WriteF32(value);
    }
    buffer.WriteS32((instanceFlags & kInstancePersistent) != 0 ? 1 : 0);
    for (int32_t alarm : alarms)
    {
        buffer.WriteS32(alarm);
    }
    // A presence marker comes first, so that the reader knows whether the path and timeline fields
    // follow.
    buffer.WriteS32(pathTimeline != nullptr ? 1 : 0);
    if (pathTimeline != nullptr)
    {
        const PathTimelineBlock& block = *pathTimeline;
        buffer.WriteS32(block.pathIndex);
        for (float value : {block.pathPosition, block.pathPositionPrevious, block.pathSpeed,
                            block.pathScale, block.pathOrientation})
        {
            buffer.WriteF32(value);
        }
        buffer.WriteS32(block.pathEndAction);
        buffer.WriteF32(block.pathOriginX);
        buffer.WriteF32(block.pathOriginY);
        buffer.WriteS32(block.timelineIndex);
        buffer.WriteF32(block.timelinePositionPrevious);
        buffer.WriteF32(block.timelinePosition);
        buffer.WriteF32(block.timelineSpeed);
    }
    buffer.WriteS32(layerId);
    // An instance without a property map writes the same count of 0 as one with an empty map.
    buffer.WriteS32(propertyMap != nullptr ? propertyMap->Count() : 0);
    if (propertyMap != nullptr)
    {
        for (const auto& entry : *propertyMap)
        {
            buffer.WriteS32(entry.key);
            WriteStoredValue(entry.value, buffer);
        }
    }
}

// Restores an instance from the record that Serialise writes. Fields after the header are read
// straight into the instance, so an error later on leaves it partly overwritten, and the caller
// must not treat it as restored.
Result<void> CInstance::Deserialise(InstanceSaveBuffer& buffer, bool addToObjectLists)
{
    RecordReader in(buffer);
    int32_t savedId = 0;
    uint32_t savedFlags = 0;
    int32_t savedObject = 0;
    in.S32(&savedId);
    in.U32(&savedFlags);
    in.S32(&savedObject);
    // The header sits in locals until this check, so a record cut short here leaves the instance
    // unchanged.
    if (!in.ok())
    {
        return Truncated("its header");
    }
    // Just the field changes on this line. g_instanceMap is keyed by id, so an instance already
    // entered under another id would still be filed under that one.
    id = savedId;
    // Binding first: it copies the object's visible, solid and persistent flags, which the
    // saved state then overrides.
    SetObjectIndex(savedObject, addToObjectLists && (savedFlags & kInstanceDeactivated) == 0);
    // The saved play position belongs to the saved animation, so GetImageIndex must record the
    // length afresh and not rescale by an older one.
    frameCountSeen = -1.0f;
    // Takes the listed bits from the record and the others from this instance. The box-dirty bit
    // is not listed, so the record cannot set or clear it.
    instanceFlags = (savedFlags & kSavedStateFlags) | (instanceFlags & ~kSavedStateFlags);

    // The fields are filled directly, not through their setters. SetSpriteIndex could reset the
    // image index, and the speed setters would derive one velocity pair again from the other
    // instead of restoring both exactly.
    in.S32(&spriteIndex);
    for (float* field : {&imageIndex, &imageSpeed, &xScale, &yScale, &angle, &alpha})
    {
        in.F32(field);
    }
    in.U32(&blend);
    in.S32(&maskIndex);
    in.F32(&depth);
    for (float* field : {&x, &y, &xStart, &yStart, &xPrevious, &yPrevious, &direction, &speed,
                         &friction, &gravityDirection, &gravity, &hspeed, &vspeed})
    {
        in.F32(field);
    }
    for (float* field : {&bboxLeft, &bboxRight, &bboxTop, &bboxBottom})
    {
        in.F32(field);
    }
    int32_t persistent = 0;
    in.S32(&persistent);
    for (int32_t& alarm : alarms)
    {
        in.S32(&alarm);
    }
    int32_t blockPresent = 0;
    in.S32(&blockPresent);
    if (!in.ok())
    {
        return Truncated("its fields");
    }
    // Persistence is stored both as a flag bit and as this separate field; the field is applied
    // last and decides.
    instanceFlags = persistent != 0 ? instanceFlags | kInstancePersistent
                                    : instanceFlags & ~kInstancePersistent;
    if (blockPresent != 0)
    {
        // The block is read into a local first, so a truncated one reaches none of the instance's
        // path or timeline settings.
        PathTimelineBlock block{};
        in.S32(&block.pathIndex);
        for (float* field : {&block.pathPosition, &block.pathPositionPrevious, &block.pathSpeed,
                             &block.pathScale, &block.pathOrientation})
        {
            in.F32(field);
        }
        in.S32(&block.pathEndAction);
        in.F32(&block.pathOriginX);
        in.F32(&block.pathOriginY);
        in.S32(&block.timelineIndex);
        in.F32(&block.timelinePositionPrevious);
        in.F32(&block.timelinePosition);
        in.F32(&block.timelineSpeed);
        if (!in.ok())
        {
            return Truncated("its path and timeline block");
        }
        SetPathIndex(block.pathIndex);
        SetPathPosition(block.pathPosition);
        SetPathPositionPrevious(block.pathPositionPrevious);
        SetPathSpeed(block.pathSpeed);
        SetPathScale(block.pathScale);
        SetPathOrientation(block.pathOrientation);
        SetPathEndAction(block.pathEndAction);
        SetPathOriginX(block.pathOriginX);
        SetPathOriginY(block.pathOriginY);
        SetTimelineIndex(block.timelineIndex);
        SetTimelinePositionPrevious(block.timelinePositionPrevious);
        SetTimelinePosition(block.timelinePosition);
        SetTimelineSpeed(block.timelineSpeed);
    }
    in.S32(&layerId);
    int32_t variableCount = 0;
    in.S32(&variableCount);
    if (!in.ok())
    {
        return Truncated("its layer and variable count");
    }
    // The negative test comes before the cast, which would turn -1 into a huge count. Dividing the
    // remaining bytes avoids an overflowing product: if a variable took at least 8 bytes, 40
    // remaining bytes would allow 5.
    if (variableCount < 0 ||
        static_cast<size_t>(variableCount) > buffer.Remaining() / kVariableMinSize)
    {
        return Error{"saved instance: variable count " + std::to_string(variableCount) +
                     " exceeds the record"};
    }
    for (int32_t i = 0; i < variableCount; ++i)
    {
        int32_t variableId = 0;
        RValue value{};
        // The value is read in full before its property is looked up, so a bad entry adds no empty
        // property. Variables restored before it stay.
        if (!buffer.ReadS32(&variableId) || !ReadStoredValue(&value, buffer))
        {
            return Error{"saved instance: bad variable " + std::to_string(i)};
        }
        RValue* slot = FindOrAddProperty(variableId);
        // A reference already in the slot is released before the overwrite, or it would leak. This
        // also covers an id that occurs twice in the record, where the later value wins.
        if (HoldsReference(slot->kind))
        {
            FreeValue(slot);
        }
        *slot = value;
    }
    return {};
}

}  // namespace runner
