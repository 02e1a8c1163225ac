// The script properties of tracks, keyframe stores, keyframes and key data, read and written
// through their accessors as compiled code does.
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence.h"
#include "Support/BuiltinCall.h"
#include "Support/DebugConsoleLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace track_properties_test
{

using namespace runner;
using runner::test::Object;
using runner::test::Real;
using runner::test::StringValue;

namespace
{

// The accessors of one object: found on the object itself (a store's "keyframes"), else on
// its class prototype.
struct Props
{
    VKObjectBase* o;
    // The error text of the latest Read or Write, empty when it went through. Each call replaces
    // it, so a test checks it before the next access.
    std::string error;

    // The prototype is asked first, and its slot is taken when it holds an object, as an accessor
    // does. Otherwise the object's own slot is used, which is how a store's keyframes property is
    // reached.
    RValue* Slot(const char* name)
    {
        RValue* slot = o->prototype->FindPropertyByName(name);
        if (slot == nullptr || GetValueKind(slot) != kKindObject)
        {
            slot = o->FindPropertyByName(name);
        }
        return slot;
    }
    // Assigns through the slot with the object as the receiver. Without an index the whole
    // property is written. A script error ends up in error instead of ending the test.
    void Write(const char* name, const RValue& value, int32_t index = kNoArrayIndex)
    {
        error = test::ErrorOf([&] { AssignToSlot(Slot(name), &value, o, index); });
    }
    // Writes a text made for the write, and frees it after, as game code's temporary is.
    void WriteText(const char* name, const char* text, int32_t index = kNoArrayIndex)
    {
        RValue value = StringValue(text);
        Write(name, value, index);
        // The text is released straight after the write, so a later read succeeds just when the
        // property has kept a hold on the text of its own.
        FreeValue(&value);
    }
    // The result starts zeroed, so a read that fails before storing anything returns a defined
    // value. Text read this way is released by the caller with FreeValue.
    RValue Read(const char* name, int32_t index = kNoArrayIndex)
    {
        RValue out{};
        error = test::ErrorOf([&] { GetValueAtIndex(&out, Slot(name), o, index, false, false); });
        return out;
    }
    // Numbers can arrive as int32 or as real, and the two are stored in different members of the
    // value, so the kind decides which one is read. It is meant for numeric properties: the member
    // read for an object would mean nothing.
    double Number(const char* name, int32_t index = kNoArrayIndex)
    {
        RValue v = Read(name, index);
        return GetValueKind(&v) == kKindInt32 ? v.i32 : v.real;
    }
};

// Grow comes first because ElementAt needs the slots to exist.
RValue ArrayOf(const std::vector<RValue>& items)
{
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    array->Grow(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
    {
        *array->ElementAt(static_cast<int>(i)) = items[i];
    }
    return test::Array(array);
}

// Gives the objects of an array in order, or an empty list when the value is not an array. The
// kind of each element is not checked, so it suits arrays known to hold objects.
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

template <typename K>
K* KeyOn(Keyframe<K>* keyframe, int32_t channel)
{
    K* key = new K();
    key->channel = channel;
    keyframe->channels.Insert(channel, key);
    return key;
}

}  // namespace

// Walks through the plain properties of a fresh track: their defaults, the traits behind visible
// and enabled, and links to other tracks.
TEST(TrackProperties, ScalarsTraitsAndLinks)
{
    CSequenceBaseTrack* track = Track_CreateWithStore(kTrackGraphic);
    Props p{track, {}};
    EXPECT_STREQ(track->className, "SequenceTrack");
    EXPECT_EQ(p.Number("type"), kTrackGraphic);
    EXPECT_EQ(p.Number("linked"), 0);
    EXPECT_EQ(p.Number("linkedTrack"), -1);
    EXPECT_EQ(p.Number("visible"), 1);

    // A new name selects its parameter; traits read as int32.
    p.WriteText("name", "position");
    RValue name = p.Read("name");
    EXPECT_STREQ(GetValueString(&name), "position");
    FreeValue(&name);
    // Nothing wrote subType; it follows from the name, since position is parameter 14.
    EXPECT_EQ(p.Number("subType"), 14);
    p.Write("traits", Real(3));
    RValue traits = p.Read("traits");
    EXPECT_EQ(GetValueKind(&traits), kKindInt32);
    EXPECT_EQ(traits.i32, 3);

    // Hiding twice makes one trait; showing takes it away again.
    p.Write("visible", Real(0));
    p.Write("visible", Real(0));
    EXPECT_EQ(track->tags->Count(), 1);
    EXPECT_EQ(p.Number("visible"), 0);
    // Hidden and disabled are separate traits, so a hidden track still reads as enabled.
    EXPECT_EQ(p.Number("enabled"), 1);
    p.Write("visible", Real(1));
    EXPECT_EQ(p.Number("visible"), 1);
    EXPECT_EQ(track->tags->Count(), 0);
    p.Write("enabled", Real(0));
    EXPECT_EQ(p.Number("enabled"), 0);

    // A link trait is followed; a track without keys reads -1 for its keyframes.
    CSequenceBaseTrack* group = Track_CreateWithStore(kTrackGroup);
    auto link = std::make_unique<TagLink>();
    // The link stores the other track's id and not a pointer, and reading linkedTrack looks the
    // track up. The id must be set before SetTag takes the trait over, as the local pointer is
    // empty after the move.
    link->trackId = group->trackId;
    track->SetTag(std::move(link));
    EXPECT_EQ(p.Number("linked"), 1);
    EXPECT_EQ(p.Read("linkedTrack").obj, group);
    Props groupProps{group, {}};
    EXPECT_EQ(groupProps.Number("keyframes"), -1);

    // A plain property refuses an index, even index 0, and does so for reading and writing alike.
    p.Read("type", 0);
    EXPECT_EQ(p.error, "trying to index a property which is not an array");
    p.WriteText("name", "x", 1);
    EXPECT_EQ(p.error, "trying to index a property which is not an array");
}

// A written array becomes the list of children in the same order and sets their parent. A refused
// array must leave both lists as they were.
TEST(TrackProperties, ChildTracksKeepArrayOrder)
{
    CSequenceBaseTrack* parent = Track_CreateWithStore(kTrackGroup);
    CSequenceBaseTrack* a = Track_CreateWithStore(kTrackGraphic);
    CSequenceBaseTrack* b = Track_CreateWithStore(kTrackReal);
    Props p{parent, {}};
    p.Write("tracks", ArrayOf({Object(a), Object(b)}));
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(Objects(p.Read("tracks")), (std::vector<VKObjectBase*>{a, b}));
    EXPECT_EQ(a->parent, parent);
    EXPECT_EQ(p.Read("tracks", 1).obj, b);

    // A write that has to leave the two children in place, with the error it should give. An empty
    // text means that the write is ignored without an error, as for the plain number 7.
    struct Case
    {
        RValue value;
        int32_t index;
        const char* error;
    };
    const Case refused[] = {
        {ArrayOf({Object(b), Real(2)}), kNoArrayIndex,
         "Entry 1 in array passed to tracks property is not a track"},
        {ArrayOf({Object(parent)}), kNoArrayIndex,
         "Entry 0 in array passed to tracks property is not a track"},
        {ArrayOf({Object(a)}), 0,
         "Can't currently set an individual element of the tracks property"},
        {Real(7), kNoArrayIndex, ""},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.error);
        p.Write("tracks", c.value, c.index);
        EXPECT_EQ(p.error, c.error);
        // The first refused array starts with a valid track and fails at entry 1. The unchanged
        // list shows that the entries are checked before any of them is applied.
        EXPECT_EQ(Objects(p.Read("tracks")), (std::vector<VKObjectBase*>{a, b}));
    }
    // Two children have the indices 0 and 1, so 2 is the first one out of range.
    p.Read("tracks", 2);
    EXPECT_EQ(p.error, "trying to access index 2 from an array with 2 elements");

    // A track cannot take its parent or one track twice; a child moved to another track
    // leaves its old list.
    Props child{a, {}};
    // Accepting this would make the track its own grandparent, and a walk down the children would
    // not end.
    child.Write("tracks", ArrayOf({Object(parent)}));
    EXPECT_EQ(child.error, "Entry 0 in array passed to tracks property is not a track");
    // The error names entry 1, the repeat, since the first mention of the track is fine.
    p.Write("tracks", ArrayOf({Object(a), Object(a)}));
    EXPECT_EQ(p.error, "Entry 1 in array passed to tracks property is not a track");
    CSequenceBaseTrack* other = Track_CreateWithStore(kTrackGroup);
    Props otherProps{other, {}};
    // A track has one parent at a time, so giving it to another track both removes it from the old
    // list and changes its parent.
    otherProps.Write("tracks", ArrayOf({Object(b)}));
    EXPECT_EQ(Objects(p.Read("tracks")), (std::vector<VKObjectBase*>{a}));
    EXPECT_EQ(b->parent, other);
}

// Contrasts two ways of refusing a value: interpolation logs a message and keeps its old value,
// while the parts of a clip mask raise a script error.
TEST(TrackProperties, InterpolationAndClipParts)
{
    // Created before the writes, so that it is there to catch the message.
    runtest::DebugConsoleLog log;
    Props real{Track_CreateWithStore(kTrackReal), {}};
    EXPECT_STREQ(real.o->className, "SequenceRealTrack");
    real.Write("interpolation", Real(1));
    real.Write("interpolation", Real(2));
    // The 1 from the earlier write is still there after the refused 2.
    EXPECT_EQ(real.Number("interpolation"), 1);
    EXPECT_NE(log.Text().find(
                  "Trying to set interpolation property of track to out-of-bounds value 2.000000"),
              std::string::npos);

    auto* clip = static_cast<CSequenceClipMaskTrack*>(Track_CreateWithStore(kTrackClipMask));
    Props p{clip, {}};
    EXPECT_STREQ(clip->prototype->className, "SequenceClipMaskTrackPrototype");
    // A part that has not been set reads as -1 and not as an object.
    EXPECT_EQ(p.Number("mask"), -1);
    CSequenceBaseTrack* mask = Track_CreateWithStore(kTrackClipMaskMask);
    CSequenceBaseTrack* subject = Track_CreateWithStore(kTrackClipMaskSubject);
    p.Write("mask", Object(mask));
    p.Write("subject", Object(subject));
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.Read("mask").obj, mask);
    EXPECT_EQ(p.Read("subject").obj, subject);
    // A mask track is a track, but not of the kind this part needs, so the check is on the exact
    // kind for each part.
    p.Write("subject", Object(mask));
    EXPECT_EQ(p.error, "Attempting to set subject track to an invalid value");
    p.Write("mask", Real(3));
    EXPECT_EQ(p.error, "Attempting to set mask track to an invalid value");
    // Both refused writes leave the parts that were set before.
    EXPECT_EQ(clip->mask, mask);
    EXPECT_EQ(clip->subject, subject);
}

// A track and its store expose the same keyframes, so a change made through one must be seen
// through the other, and a refused write must change neither.
TEST(TrackProperties, KeyframesOfTracksAndStores)
{
    CSequenceBaseTrack* track = Track_CreateWithStore(kTrackGraphic);
    // The cast is valid because a graphic track is created with a store of graphic keys.
    auto* store = static_cast<CKeyFrameStore<CGraphicTrackKey>*>(track->GetKeyframeStore());
    Keyframe<CGraphicTrackKey>::ChannelMap none(1);
    // A keyframe without channels is accepted, which is enough here because the test looks at
    // order and identity.
    ASSERT_TRUE(store->AddKeyframe(0, 1, false, false, none));
    Keyframe<CGraphicTrackKey>::ChannelMap more(1);
    ASSERT_TRUE(store->AddKeyframe(5, 1, false, false, more));
    CKeyframeBase* first = store->keyframes[0];
    CKeyframeBase* second = store->keyframes[1];

    // The track's list and the store's own property are the same keyframes; a write takes the
    // given order.
    Props t{track, {}};
    Props s{store, {}};
    EXPECT_EQ(Objects(t.Read("keyframes")), (std::vector<VKObjectBase*>{first, second}));
    EXPECT_EQ(s.Read("keyframes", 1).obj, second);
    // Written through the store and read back through the track below, which shows that there is
    // one list and not two copies.
    s.Write("keyframes", ArrayOf({Object(second), Object(first)}));
    EXPECT_EQ(s.error, "");
    EXPECT_EQ(Objects(t.Read("keyframes")), (std::vector<VKObjectBase*>{second, first}));

    // A keyframe of another key kind is refused like any other value.
    CKeyframeBase* foreign = Keyframe_CreateOfType(kKeyKindAudio);
    // The first array starts with a keyframe that is valid, so a store that still holds two
    // keyframes afterwards was not partly rewritten.
    for (const RValue& bad : {ArrayOf({Object(first), Object(foreign)}), ArrayOf({Real(1)})})
    {
        t.Write("keyframes", bad);
        EXPECT_EQ(t.error, "Invalid value found in keyframe array passed to keyframes property");
        EXPECT_EQ(store->keyframes.size(), 2u);
    }
    t.Write("keyframes", ArrayOf({}), 0);
    EXPECT_EQ(t.error, "Can't currently set an individual element of the keyframes property");
    *track->GetKeyframeStoreRef() = nullptr;
    // With the store taken away, even an empty array cannot be written, and the track reports an
    // error instead of using the null store.
    t.Write("keyframes", ArrayOf({}));
    EXPECT_EQ(t.error, "Track data is corrupted");
}

// Covers the simple fields of a keyframe and its list of channels, which is ordered by channel
// number and not by position in the written array.
TEST(TrackProperties, KeyframeFieldsAndChannels)
{
    auto* keyframe = static_cast<Keyframe<CRealTrackKey>*>(Keyframe_CreateOfType(kKeyKindReal));
    Props p{keyframe, {}};
    p.Write("frame", Real(12.5));
    p.Write("stretch", Real(1));
    EXPECT_EQ(p.Number("frame"), 12.5);
    EXPECT_EQ(p.Number("stretch"), 1);
    EXPECT_EQ(p.Number("disabled"), 0);

    // Channels written as 2, 0, 1 read back sorted by channel.
    std::vector<CTrackKeyBase*> keys;
    // keys[0] gets channel 2, keys[1] channel 0 and keys[2] channel 1, so the sorted list is
    // keys[1], keys[2], keys[0].
    for (int channel : {2, 0, 1})
    {
        keys.push_back(TrackKey_CreateOfType(kKeyKindReal));
        keys.back()->channel = channel;
    }
    p.Write("channels", ArrayOf({Object(keys[0]), Object(keys[1]), Object(keys[2])}));
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(Objects(p.Read("channels")), (std::vector<VKObjectBase*>{keys[1], keys[2], keys[0]}));
    // Reading by index follows the sorted order as well: entry 0 is the key with the lowest
    // channel, not the first one written.
    EXPECT_EQ(p.Read("channels", 0).obj, keyframe->ChannelKeys()[0]);

    // Key data of another kind, or no key data at all, changes nothing.
    CTrackKeyBase* graphic = TrackKey_CreateOfType(kKeyKindGraphic);
    // Entry 0 is valid and entry 1 has the wrong kind, so this catches a write that replaces the
    // channels before it has checked them all.
    p.Write("channels", ArrayOf({Object(keys[0]), Object(graphic)}));
    EXPECT_EQ(p.error, "Entry 1 in array passed to channels property is not an keyframe channel");
    p.Write("channels", ArrayOf({Real(4)}));
    EXPECT_EQ(p.error, "Entry 0 in array passed to channels property is not an keyframe channel");
    p.Write("channels", ArrayOf({}), 0);
    EXPECT_EQ(p.error, "Can't currently set an individual element of the channels property");
    EXPECT_EQ(keyframe->ChannelKeys().size(), 3u);
}

// Goes through the kinds of key data in turn. Curves and sequences are looked up by index in
// shared tables, so the test runs between Sequence_Init and Sequence_FreeAll.
TEST(TrackProperties, KeyDataFields)
{
    Sequence_Init();
    // Text alignment: H in bits 0-7, V in 8-15.
    Props text{TrackKey_CreateOfType(kKeyKindText), {}};
    text.Write("alignmentH", Real(1));
    text.Write("alignmentV", Real(2));
    // Both parts share one integer: 2 << 8 | 1 = 0x201. Writing the vertical part must not disturb
    // the horizontal one.
    EXPECT_EQ(static_cast<CTextTrackKey*>(text.o)->alignment, 0x201);
    EXPECT_EQ(text.Number("alignmentH"), 1);
    EXPECT_EQ(text.Number("alignmentV"), 2);
    text.WriteText("text", "hi");
    RValue written = text.Read("text");
    EXPECT_STREQ(GetValueString(&written), "hi");
    FreeValue(&written);

    // Colours read and write [alpha, red, green, blue].
    auto* colourKey = static_cast<CColorTrackKey*>(TrackKey_CreateOfType(kKeyKindColour));
    Props colour{colourKey, {}};
    colour.Write("colour", ArrayOf({Real(1), Real(1), Real(0), Real(0)}));
    EXPECT_EQ(colour.error, "");
    // Alpha 1 and red 1 give 0xFF0000FF, with red in the lowest byte. The value is then read under
    // the other spelling, as both names reach the same field.
    EXPECT_EQ(static_cast<uint32_t>(colourKey->colour), 0xFF0000FFu);
    EXPECT_EQ(test::ArrayOf(colour.Read("color")), (std::vector<double>{1, 1, 0, 0}));
    // A packed colour can also arrive as a negative number: 0x80FF0000 minus 2^32 is -2130771968,
    // the same 32 bits read as signed. Its alpha is 128 / 255 and its blue, entry 3, is 1.
    colour.Write("color", Real(static_cast<double>(0x80FF0000u) - 4294967296.0));
    EXPECT_NEAR(colour.Number("colour", 0), 128.0 / 255.0, 1e-9);
    EXPECT_EQ(colour.Number("colour", 3), 1);
    colour.Read("colour", 4);
    EXPECT_EQ(colour.error, "trying to access index 4 from an array with 4 elements");
    // A colour needs all four components, so an array of two is refused. The message says color
    // even though the property was written as colour.
    colour.Write("colour", ArrayOf({Real(1), Real(1)}));
    EXPECT_EQ(colour.error, "Invalid array passed to color property");

    // Curves: by table index, refused when none, dropped by a plain value.
    CAnimCurve* kept = nullptr;
    // Four curves are made so that the index used is 3, which cannot be mistaken for a zero left
    // in the field.
    for (int i = 0; i < 4; ++i)
    {
        kept = AnimCurveManager::CreateCurve();
    }
    ASSERT_EQ(kept->index, 3);
    auto* realKey = static_cast<CRealTrackKey*>(TrackKey_CreateOfType(kKeyKindReal));
    Props real{realKey, {}};
    // Written as an index, the curve reads back as the object.
    real.Write("curve", Real(kept->index));
    EXPECT_EQ(real.Read("curve").obj, kept);
    // No curve has index 99. The write is refused and the key keeps the curve it had.
    real.Write("curve", Real(99));
    EXPECT_EQ(real.error, "Invalid curve passed to curve property of keyframe channel");
    EXPECT_EQ(realKey->curve, kept->index);
    // This curve was not created by the manager, so it has no place in the table, and the key must
    // hold the object itself.
    CAnimCurve* own = new CAnimCurve();
    real.Write("curve", Object(own));
    EXPECT_EQ(real.Read("curve").obj, own);
    // A key follows either a curve or a constant, so writing a value drops the curve, which then
    // reads as -1.
    real.Write("value", Real(4.5));
    EXPECT_EQ(real.Number("value"), 4.5);
    EXPECT_EQ(real.Number("curve"), -1);

    // Sequence keys name an existing sequence.
    CSequence* sequence = new CSequence();
    sequence->index = SequenceManager::AddSequence(sequence);
    Props nested{TrackKey_CreateOfType(kKeyKindSequence), {}};
    EXPECT_EQ(nested.Number("sequence"), -1);
    nested.Write("sequence", Real(sequence->index));
    EXPECT_EQ(nested.Read("sequence").obj, sequence);
    // The index after the sequence just added is not in use, so the write is refused and the
    // earlier sequence stays.
    nested.Write("sequence", Real(sequence->index + 1));
    EXPECT_EQ(nested.error, "Invalid sequence passed to sequence property of keyframe channel");
    EXPECT_EQ(nested.Read("sequence").obj, sequence);

    // Messages: strings only, read whole or by entry.
    Props message{TrackKey_CreateOfType(kKeyKindMessage), {}};
    message.Write("events", ArrayOf({StringValue("a"), StringValue("b")}));
    RValue second = message.Read("events", 1);
    EXPECT_STREQ(GetValueString(&second), "b");
    FreeValue(&second);
    // The first entry is a string and the second is not, so the whole array is refused with the
    // position of the bad entry.
    message.Write("events", ArrayOf({StringValue("c"), Real(1)}));
    EXPECT_EQ(message.error, "Entry 1 in array passed to events property is not a string");
    message.Read("events", 2);
    EXPECT_EQ(message.error, "Trying to access entry 2 in an array with 2 elements");
    Sequence_FreeAll();
}

// The tracks property of a sequence follows the same rules as that of a track, including taking a
// track away from the parent it had.
TEST(TrackProperties, ASequenceTakesEachTrackOnceAndFromItsParent)
{
    auto* sequence = new CSequence();
    CSequenceBaseTrack* parent = Track_CreateWithStore(kTrackGroup);
    CSequenceBaseTrack* child = Track_CreateWithStore(kTrackGraphic);
    parent->AddChild(child);
    Props p{sequence, {}};
    p.Write("tracks", ArrayOf({Object(child), Object(child)}));
    EXPECT_EQ(p.error, "Entry 1 in array passed to tracks property is not a track");
    // The first mention of the child was valid, yet nothing has been added: the repeat was found
    // before the sequence was changed.
    EXPECT_EQ(sequence->tracks.Count(), 0);
    p.Write("tracks", ArrayOf({Object(child), Object(parent)}));
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(sequence->tracks.Count(), 2);
    // The child was listed beside its own parent, so it now belongs to the sequence directly. It
    // must have left the parent's list and lost its parent link, or it would be reached twice in a
    // walk.
    EXPECT_EQ(parent->children.first, nullptr);
    EXPECT_EQ(child->parent, nullptr);
}

}  // namespace track_properties_test
