/*
 * Checks what a sequence's script properties accept, refuse and give back. Reads and writes go
 * through the Props helper, which finds an accessor slot on the prototype, applies it to the
 * sequence and keeps the resulting error text for the next check. The first test covers defaults
 * and scalar limits, the second whole arrays of tracks and keyframes. Both tests reuse one
 * sequence from top to bottom, so later expectations depend on the values that earlier writes left
 * behind.
 */
#include "Files/Sequence/Sequence.h"

#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/SlotAccess.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sequence_properties_test
{

using namespace runner;

namespace
{

// Reads and writes the properties through their accessors, as compiled code does.
struct Props
{
    CSequence* s;
    // Replaced by each Read and Write and empty after a success, so it has to be checked before
    // the next access.
    std::string error;

    // The accessors live on the prototype, which is why the sequence itself is passed separately
    // to the slot functions. The event properties are different: the first test finds them
    // directly on the sequence.
    RValue* Slot(const char* name) { return s->prototype->FindPropertyByName(name); }
    void Write(const char* name, const RValue& value, int32_t index = kNoArrayIndex)
    {
        error = test::ErrorOf([&] { AssignToSlot(Slot(name), &value, s, index); });
    }
    RValue Read(const char* name, int32_t index = kNoArrayIndex)
    {
        RValue out{};
        error = test::ErrorOf([&] { GetValueAtIndex(&out, Slot(name), s, index, false, false); });
        return out;
    }
};

RValue Real(double v)
{
    RValue r{};
    r.real = v;
    r.kind = kKindReal;
    return r;
}

// The array is grown to its full size before any element is written. An empty list gives an array
// of length 0, which is still an array and not the same input as a number.
RValue ArrayOf(const std::vector<RValue>& items)
{
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    array->Grow(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
    {
        *array->ElementAt(static_cast<int>(i)) = items[i];
    }
    RValue v{};
    v.arr = array;
    v.kind = kKindArray;
    return v;
}

RValue Object(VKObjectBase* o)
{
    RValue v{};
    v.obj = o;
    v.kind = kKindObject;
    return v;
}

// A value that is not an array gives an empty list, so comparing it with expected objects fails
// cleanly. The items' kinds are not checked, so this suits arrays that hold nothing but objects.
std::vector<VKObjectBase*> Objects(const RValue& v)
{
    std::vector<VKObjectBase*> out;
    if (GetValueKind(&v) == kKindArray)
    {
        for (int i = 0; i < v.arr->length; ++i)
        {
            out.push_back(v.arr->items[i].obj);
        }
    }
    return out;
}

}  // namespace

TEST(SequenceProperties, DefaultsAndScalarWritesWithTheirLimits)
{
    Props p{new CSequence(), {}};
    EXPECT_STREQ(p.s->className, "Sequence");
    EXPECT_EQ(p.Read("playbackSpeed").real, 30);
    EXPECT_EQ(p.Read("volume").real, 1);
    EXPECT_EQ(p.Read("length").real, 0);
    EXPECT_EQ(p.Read("loopmode").real, 0);
    for (const char* event :
         {"event_create", "event_destroy", "event_clean_up", "event_step", "event_step_begin",
          "event_step_end", "event_async_system", "event_broadcast_message"})
    {
        SCOPED_TRACE(event);
        const RValue* v = p.s->FindPropertyByName(event);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->real, -1);
    }

    struct Case
    {
        const char* name;
        double written, stored;
    };
    // The order matters, since a refused write keeps the previous value: loopmode is set to 2,
    // then 3 and -1 both leave it at 2. In the same way playbackSpeedType stays at 1 after a write
    // of 2.
    const Case cases[] = {
        {"loopmode", 2, 2},          {"loopmode", 3, 2},
        {"loopmode", -1, 2},         {"playbackSpeedType", 1, 1},
        {"playbackSpeedType", 2, 1}, {"length", -5, 0},
        {"length", 12.5, 12.5},      {"volume", 0, 0},
        {"volume", -1, 0},           {"volume", 0.5, 0.5},
        {"xorigin", -3, -3},         {"playbackSpeed", 7.25, 7.25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " = " << c.written);
        p.Write(c.name, Real(c.written));
        EXPECT_EQ(p.error, "");
        EXPECT_EQ(p.Read(c.name).real, c.stored);
    }

    // Giving an index to a scalar property is an error even for index 0, on reads as well as
    // writes.
    p.Read("loopmode", 0);
    EXPECT_EQ(p.error, "trying to index a property which is not an array");
    p.Write("volume", Real(1), 2);
    EXPECT_EQ(p.error, "trying to index a property which is not an array");
}

TEST(SequenceProperties, TracksAndKeyframeArrays)
{
    Props p{new CSequence(), {}};
    auto* a = new CSequenceGraphicTrack();
    auto* b = new CSequenceGroupTrack();
    auto* c = new CSequenceRealTrack();

    // Tracks go in at the front, so they read back reversed.
    p.Write("tracks", ArrayOf({Object(a), Object(b), Object(c)}));
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(Objects(p.Read("tracks")), (std::vector<VKObjectBase*>{c, b, a}));
    EXPECT_EQ(p.Read("tracks", 1).obj, b);
    // With three tracks the valid indices are 0 to 2, so 3 is the first one past the end.
    p.Read("tracks", 3);
    EXPECT_EQ(p.error, "trying to access index 3 from an array with 3 elements");

    // A wrong entry changes nothing.
    p.Write("tracks", ArrayOf({Object(a), Real(5)}));
    EXPECT_EQ(p.error, "Entry 1 in array passed to tracks property is not a track");
    EXPECT_EQ(Objects(p.Read("tracks")), (std::vector<VKObjectBase*>{c, b, a}));
    p.Write("tracks", ArrayOf({Object(a)}), 0);
    EXPECT_EQ(p.error, "Can't currently set an individual element of the tracks property");
    // A plain number is ignored without an error, unlike an array with a bad entry, and the three
    // tracks stay.
    p.Write("tracks", Real(1));
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.s->tracks.Count(), 3);

    // Keyframe arrays: a number is ignored, a track is refused, keyframes go in as given.
    Keyframe<CMomentEventKey>::ChannelMap channels(1);
    // Frame 4 is added before frame 2, yet frame 2 reads back first: AddKeyframe keeps the store
    // ordered by frame.
    ASSERT_TRUE(p.s->momentKeyframes->AddKeyframe(4, 0, false, false, channels));
    ASSERT_TRUE(p.s->momentKeyframes->AddKeyframe(2, 0, false, false, channels));
    const std::vector<VKObjectBase*> moments = Objects(p.Read("momentKeyframes"));
    ASSERT_EQ(moments.size(), 2u);
    EXPECT_EQ(static_cast<CKeyframeBase*>(moments[0])->frame, 2);
    p.Write("momentKeyframes", Real(3));
    EXPECT_EQ(p.error, "");
    p.Write("momentKeyframes", ArrayOf({Object(a)}));
    EXPECT_EQ(p.error, "Invalid value found in keyframe array passed to keyframes property");
    // Assigning an array does not sort. Frames 4 and 2 are written in that order and read back in
    // that order.
    p.Write("momentKeyframes", ArrayOf({Object(moments[1]), Object(moments[0])}));
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(Objects(p.Read("momentKeyframes")),
              (std::vector<VKObjectBase*>{moments[1], moments[0]}));
    // A keyframe of another key kind does not fit a moment store.
    Keyframe<CMessageEventKey>::ChannelMap more(1);
    ASSERT_TRUE(p.s->messageEventKeyframes->AddKeyframe(1, 0, false, false, more));
    p.Write("momentKeyframes", ArrayOf({Object(p.s->messageEventKeyframes->keyframes[0])}));
    EXPECT_EQ(p.error, "Invalid value found in keyframe array passed to keyframes property");
    p.Write("messageEventKeyframes", ArrayOf({}), 0);
    EXPECT_EQ(p.error, "Can't currently set an individual element of the keyframes property");

    // A sequence without its moment store reads -1 there.
    p.s->momentKeyframes = nullptr;
    EXPECT_EQ(p.Read("momentKeyframes").real, -1);
    p.Write("momentKeyframes", ArrayOf({}));
    EXPECT_EQ(p.error, "Sequence data is corrupted");
}

}  // namespace sequence_properties_test
