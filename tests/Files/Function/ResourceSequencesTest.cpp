// The sequence, track and curve built-ins over the sequence and curve tables: new sequences and
// their settings, destruction rules, track queries, curves, channels and their evaluation.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Run/GameData.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/SequenceInstance.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace resource_sequences_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// Runs the built-ins against sequence and curve tables set up anew for each test. Call hands back
// both result and message, Number insists on no message, and Raised keeps only the message.
class ResourceSequences : public testing::Test
{
protected:
    void SetUp() override
    {
        // This flag is global to the program, so TearDown sets it back to false for the tests that
        // follow.
        GameData().header.version2 = true;
        FreeBuiltinFunctions();
        InitResourceFunctions();
        Sequence_Init();
    }
    void TearDown() override
    {
        // Tracks, curves and sequences made by a test are not freed one by one in the test bodies;
        // the tables are emptied here, before the built-ins go.
        Sequence_FreeAll();
        FreeBuiltinFunctions();
        GameData().header.version2 = false;
    }

    // The argument values are made for the call, and freed after it as a game's call does.
    static void FreeArgs(std::vector<RValue>& args)
    {
        // Tests pass one object value to call after call, so freeing an argument must leave the
        // object itself alive.
        for (RValue& arg : args)
        {
            FreeValue(&arg);
        }
    }
    // The result (the caller's to free) and the raised message in *error.
    RValue Call(const char* name, std::vector<RValue> args, std::string* error)
    {
        // The arguments are passed on without std::move, because FreeArgs still needs them after
        // the call.
        RValue result = CallBuiltin(name, args, error);
        FreeArgs(args);
        return result;
    }
    double Number(const char* name, std::vector<RValue> args)
    {
        std::string error;
        RValue result = CallBuiltin(name, args, &error);
        FreeArgs(args);
        EXPECT_EQ(error, "") << name;
        // NAN marks a result that is not a number. It equals nothing, so any comparison with an
        // expected value fails.
        const double value = GetValueKind(&result) == kKindReal ? result.real : NAN;
        FreeValue(&result);
        return value;
    }
    // An empty string means that the built-in accepted the call.
    std::string Raised(const char* name, std::vector<RValue> args)
    {
        std::string error;
        RValue result = CallBuiltin(name, args, &error);
        FreeArgs(args);
        FreeValue(&result);
        return error;
    }
};

TEST_F(ResourceSequences, ANewSequenceHasTheDefaultsAndTakesItsSettings)
{
    std::string error;
    RValue sequence = Call("sequence_create", {}, &error);
    // The object pointer is cast and followed below, so the test cannot go on without an object.
    ASSERT_EQ(GetValueKind(&sequence), kKindObject);
    RValue name = Call("sequence_get_name", {sequence}, &error);
    EXPECT_STREQ(GetValueString(&name), "");
    FreeValue(&name);
    EXPECT_EQ(Number("sequence_get_loopmode", {sequence}), 0.0);
    EXPECT_EQ(Number("sequence_get_fps", {sequence}), 30.0);
    EXPECT_EQ(Number("sequence_get_length", {sequence}), 0.0);
    RValue tracks = Call("sequence_get_tracks", {sequence}, &error);
    EXPECT_EQ(GetValueKind(&tracks), kKindArray);
    EXPECT_TRUE(ArrayOf(tracks).empty());
    FreeValue(&tracks);

    // Sequences can be named by index, by object or by name. The calls below mix the three to
    // cover each way of looking one up.
    const double index = static_cast<CSequence*>(sequence.obj)->index;
    // A negative speed is raised to 0, and the fractional length 12.7 set next is cut to 12.
    Number("sequence_fps", {Real(index), Real(-5)});
    Number("sequence_length", {Real(index), Real(12.7)});
    Number("sequence_loopmode", {sequence, Real(2)});
    Number("sequence_name", {sequence, StringValue("seq_made")});
    EXPECT_EQ(Number("sequence_get_fps", {sequence}), 0.0);
    EXPECT_EQ(Number("sequence_get_length", {sequence}), 12.0);
    // Finding the sequence by "seq_made" also proves that the name was stored.
    EXPECT_EQ(Number("sequence_get_loopmode", {StringValue("seq_made")}), 2.0);
    // An index with no sequence gives -1 and no message, while a missing argument raises one.
    EXPECT_EQ(Number("sequence_get_fps", {Real(index + 1)}), -1.0);
    EXPECT_EQ(Raised("sequence_get_fps", {}), "sequence_get_fps() - wrong number of arguments");

    // Destroyed: its object is no longer in the table.
    EXPECT_EQ(Number("sequence_exists", {Real(index)}), 1.0);
    EXPECT_EQ(Raised("sequence_destroy", {sequence}), "");
    // After destruction neither the object nor its old index may be found.
    EXPECT_EQ(Number("sequence_exists", {sequence}), 0.0);
    EXPECT_EQ(Number("sequence_exists", {Real(index)}), 0.0);
    EXPECT_EQ(Raised("sequence_get", {Real(index)}),
              "sequence_get() - specified sequence not valid");

    // A sequence of the data file stays.
    RValue loaded = Call("sequence_create", {}, &error);
    // Set by hand to stand for a sequence loaded with the game. Destroying it must raise the
    // message and leave it in the table.
    static_cast<CSequence*>(loaded.obj)->fromDataFile = true;
    EXPECT_EQ(Raised("sequence_destroy", {loaded}),
              "sequence_destroy() - can't delete a sequence created in the IDE");
    EXPECT_EQ(Number("sequence_exists", {loaded}), 1.0);
}

TEST_F(ResourceSequences, TracksAreFoundByIdOrObject)
{
    CSequenceBaseTrack* track = Track_CreateOfType(kTrackReal);
    ASSERT_NE(track, nullptr);
    CSequenceBaseTrack* child = Track_CreateOfType(kTrackGroup);
    // The parent lists its children by track id, which is what the array read below holds.
    track->AddChild(child);
    RValue object = Object(track);
    // The same track answers to its id and to its object, and 3 is the number of the real kind.
    EXPECT_EQ(Number("sequence_track_get_type", {Real(track->trackId)}), 3.0);
    EXPECT_EQ(Number("sequence_track_get_type", {object}), 3.0);
    EXPECT_EQ(Number("sequence_track_get_numkeyframes", {object}), 0.0);
    std::string error;
    RValue children = Call("sequence_track_get_tracks", {object}, &error);
    EXPECT_EQ(ArrayOf(children), std::vector<double>{static_cast<double>(child->trackId)});
    FreeValue(&children);
    // An unknown id raises nothing: the type reads -1, but the keyframe count reads 0.
    EXPECT_EQ(Number("sequence_track_get_type", {Real(9999)}), -1.0);
    EXPECT_EQ(Number("sequence_track_get_numkeyframes", {Real(9999)}), 0.0);
}

TEST_F(ResourceSequences, CurvesChannelsAndEvaluation)
{
    std::string error;
    RValue curveValue = Call("animcurve_create", {}, &error);
    ASSERT_EQ(GetValueKind(&curveValue), kKindObject);
    auto* curve = static_cast<CAnimCurve*>(curveValue.obj);
    EXPECT_EQ(Number("animcurve_exists", {curveValue}), 1.0);
    EXPECT_EQ(Number("animcurve_exists", {Real(curve->index + 1)}), 0.0);

    RValue channelValue = Call("animcurve_channel_new", {}, &error);
    auto* channel = static_cast<CAnimCurveChannel*>(channelValue.obj);
    // The name and its flag are set directly on the object, since this test names no channel
    // through a built-in.
    channel->name = "x";
    channel->hasName = true;
    // Two points, (0, 0) and (1, 10), make a straight line, so the expected value at x is 10 times
    // x.
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 10.0f}})
    {
        RValue pointValue = Call("animcurve_point_new", {}, &error);
        auto* point = static_cast<CCurvePoint*>(pointValue.obj);
        point->posx = x;
        point->value = y;
        channel->points.push_back(point);
    }
    curve->channels.push_back(channel);

    EXPECT_EQ(Number("animcurve_get_channel_index", {curveValue, StringValue("x")}), 0.0);
    // A name that no channel has gives -1 without a message, from both the index lookup and the
    // channel lookup. A negative index, below, raises an error instead.
    EXPECT_EQ(Number("animcurve_get_channel_index", {curveValue, StringValue("y")}), -1.0);
    EXPECT_EQ(Number("animcurve_get_channel", {curveValue, StringValue("y")}), -1.0);
    RValue found = Call("animcurve_get_channel", {Real(curve->index), Real(0)}, &error);
    // The channel comes back as the very object that was added, not as a copy.
    EXPECT_EQ(found.obj, channel);
    EXPECT_EQ(Raised("animcurve_get_channel", {curveValue, Real(-1)}),
              "animcurve_get_channel() - specified channel index out of range");
    // A channel is an object too, but of the wrong type for the curve argument.
    EXPECT_EQ(Raised("animcurve_get_channel", {channelValue, Real(0)}),
              "animcurve_get_channel() - invalid object specified as curve object (either null "
              "or wrong type)");

    // Positions outside 0..1 are clamped.
    const struct
    {
        // The x to evaluate and the value expected there: 0.5 gives 5, while -0.5 and 2 take the
        // end values 0 and 10.
        double x;
        double value;
    } cases[] = {{-0.5, 0}, {0, 0}, {0.5, 5}, {1, 10}, {2, 10}};
    for (const auto& c : cases)
    {
        EXPECT_NEAR(Number("animcurve_channel_evaluate", {channelValue, Real(c.x)}), c.value, 1e-4)
            << c.x;
    }
    // A whole curve is refused where a channel is wanted. The result is still a number, 0, and the
    // message spells the name "animcurvechannel_evaluate", unlike the built-in's own.
    RValue result = Call("animcurve_channel_evaluate", {curveValue, Real(0.5)}, &error);
    EXPECT_EQ(error,
              "animcurvechannel_evaluate() - first parameter is not valid animation curve channel");
    EXPECT_EQ(result.real, 0.0);
    EXPECT_EQ(Raised("animcurve_channel_evaluate", {channelValue}),
              "animcurvechannel_evaluate() - wrong number of arguments");

    // The same curve is tried both ways: with the flag set it must survive, and with the flag
    // cleared it can be destroyed.
    curve->fromDataFile = true;
    EXPECT_EQ(Raised("animcurve_destroy", {curveValue}),
              "animcurve_destroy() - can't delete a curve created in the IDE");
    curve->fromDataFile = false;
    EXPECT_EQ(Raised("animcurve_destroy", {curveValue}), "");
    EXPECT_EQ(Number("animcurve_exists", {curveValue}), 0.0);
    EXPECT_EQ(Raised("animcurve_get", {Real(curve->index)}),
              "animcurve_get() - specified curve not valid");
}

// The entries of a data-structure map as text ("key=value"), the map destroyed.
std::map<std::string, std::string> TakeMap(double handle)
{
    std::map<std::string, std::string> entries;
    CDS_Map* map = DS_MapGet(static_cast<int32_t>(handle));
    // A handle that names no map gives no entries, so the caller's comparison fails without a null
    // pointer being followed.
    if (map == nullptr)
    {
        return entries;
    }
    // FindNext goes on from the key of the current entry. The order does not matter, because the
    // std::map sorts the keys.
    for (DSMapEntry* e = map->FindFirst(); e != nullptr; e = map->FindNext(&e->key))
    {
        // Numbers are cut to four characters to keep the expected texts short: 4 becomes
        // "4.000000" and then "4.00", and -1 becomes "-1.0". A large number is compared by its
        // leading digits only.
        const std::string value = GetValueKind(&e->value) == kKindString
                                      ? GetValueString(&e->value)
                                      : std::to_string(e->value.real).substr(0, 4);
        entries[GetValueString(&e->key)] = value;
    }
    // Destroyed only now, after the loop has copied the texts out of the entries.
    DS_DestroyMapHandle(static_cast<int32_t>(handle));
    return entries;
}

// Adds a keyframe with a single key on channel 0 and returns that key. Callers fill in its values
// afterwards, so the store has to hold this same key and not a copy.
template <typename K>
K* AddKey(CSequenceBaseTrack* track, float frame, float length)
{
    // The cast is unchecked: K must be the key type of the track's kind, and the track must have
    // been made with a store.
    auto* store = static_cast<CKeyFrameStore<K>*>(track->GetKeyframeStore());
    typename Keyframe<K>::ChannelMap channels(1);
    K* key = new K();
    key->channel = 0;
    channels.Insert(0, key);
    EXPECT_TRUE(store->AddKeyframe(frame, length, false, false, channels));
    return key;
}

TEST_F(ResourceSequences, ConstructorsMakeEveryKindAndRefuseTheOthers)
{
    struct Case
    {
        int kind;
        const char* trackClass;  // null: no track of the kind
        bool keyed;              // keyframes and key data of the kind exist
    };
    // Having a track and having keys are independent: 8 to 11 make tracks without keys, 15 and 16
    // keys without a track, and 12 neither. The kinds 0 and 18 lie just outside the range.
    const Case cases[] = {
        {1, "SequenceTrack", true},
        {2, "SequenceTrack", true},
        {3, "SequenceRealTrack", true},
        {4, "SequenceColourTrack", true},
        {5, "SequenceTrack", true},
        {6, "SequenceTrack", true},
        {7, "SequenceTrack", true},
        {8, "SequenceClipMaskTrack", false},
        {9, "SequenceTrack", false},
        {10, "SequenceTrack", false},
        {11, "SequenceTrack", false},
        {12, nullptr, false},
        {13, "SequenceTrack", true},
        {14, "SequenceTrack", true},
        {15, nullptr, true},
        {16, nullptr, true},
        {17, "SequenceTrack", true},
        {0, nullptr, false},
        {18, nullptr, false},
    };
    std::vector<int32_t> ids;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // One string serves all three calls. For kinds 15 and 16 the track call raises a message
        // and the keyframe call must then give an empty one, so each call has to reset it.
        std::string error;
        RValue track = Call("sequence_track_new", {Real(c.kind)}, &error);
        if (c.trackClass == nullptr)
        {
            EXPECT_EQ(error, "Unsupported track type");
            // A refused track is the number -1, not an undefined value.
            EXPECT_EQ(track.real, -1);
        }
        else
        {
            ASSERT_EQ(GetValueKind(&track), kKindObject);
            auto* made = static_cast<CSequenceBaseTrack*>(track.obj);
            EXPECT_STREQ(made->className, c.trackClass);
            EXPECT_EQ(Number("sequence_track_get_type", {Real(made->trackId)}), c.kind);
            // The store exists exactly for the kinds that have keys, so a track of another kind
            // must be tested for null before its store is used.
            EXPECT_EQ(made->GetKeyframeStore() != nullptr, c.keyed);
            ids.push_back(made->trackId);
        }
        RValue keyframe = Call("sequence_keyframe_new", {Real(c.kind)}, &error);
        EXPECT_EQ(error, c.keyed ? "" : "Unsupported keyframe type");
        EXPECT_EQ(GetValueKind(&keyframe) == kKindObject, c.keyed);
        if (c.keyed)
        {
            EXPECT_STREQ(keyframe.obj->className, "SequenceKeyframe");
            // A new keyframe has no channel keys yet; they are added later.
            EXPECT_EQ(static_cast<CKeyframeBase*>(keyframe.obj)->ChannelKeys().size(), 0u);
        }
        RValue data = Call("sequence_keyframedata_new", {Real(c.kind)}, &error);
        EXPECT_EQ(error, c.keyed ? "" : "Unsupported keyframe type");
        EXPECT_EQ(GetValueKind(&data) == kKindObject, c.keyed);
    }
    // Every track has its own id.
    std::sort(ids.begin(), ids.end());
    // Sorting brings equal ids together, so finding no equal neighbours means that no id is
    // repeated.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(Raised("sequence_track_new", {}), "sequencetrack_new() - requires a type parameter");
    EXPECT_EQ(Raised("sequence_keyframe_new", {}),
              "sequencekeyframe_new() - requires a type parameter");
    // Two arguments are refused like none: the constructor wants exactly one. The message leaves
    // out the first underscore of the built-in's name.
    EXPECT_EQ(Raised("sequence_keyframedata_new", {Real(1), Real(2)}),
              "sequencekeyframedata_new() - requires a type parameter");
}

TEST_F(ResourceSequences, AKeyframeIsDescribedByItsTrackKind)
{
    // Made with a store, because AddKey puts its keyframe there.
    CSequenceBaseTrack* text = Track_CreateWithStore(kTrackText);
    auto* t = AddKey<CTextTrackKey>(text, 4, 2);
    t->text = "hello";
    t->hasText = true;
    t->wrap = true;
    // Two alignments share one number: the low byte 1 is read back as alignmentH and the next byte
    // 2 as alignmentV.
    t->alignment = 0x0201;
    t->fontIndex = 3;
    CSequenceBaseTrack* str = Track_CreateWithStore(kTrackString);
    auto* s = AddKey<CStringTrackKey>(str, 0, 1);
    s->value = "words";
    s->hasValue = true;
    CSequenceBaseTrack* real = Track_CreateWithStore(kTrackReal);
    // Its curve is left at the default, which must read back as -1, the same as for a key whose
    // curve does not exist.
    AddKey<CRealTrackKey>(real, 0, 1)->value = 2.5f;
    CAnimCurve* curve = AnimCurveManager::CreateCurve();
    AddKey<CRealTrackKey>(real, 5, 1)->curve = curve->index;
    AddKey<CRealTrackKey>(real, 9, 1)->curve = curve->index + 50;  // names no curve
    CSequenceBaseTrack* colour = Track_CreateWithStore(kTrackColour);
    // The bits 0xFF0000FF are negative as an int32_t, but the description must give them as the
    // unsigned 4278190335. The cut text is then "4278", where a signed reading would begin with
    // "-167".
    AddKey<CColorTrackKey>(colour, 0, 1)->colour = static_cast<int32_t>(0xFF0000FF);
    CSequenceBaseTrack* clip = Track_CreateWithStore(kTrackClipMask);
    CSequenceBaseTrack* empty = Track_CreateWithStore(kTrackGraphic);

    using Map = std::map<std::string, std::string>;
    // A negative handle means that no map was made, and the "none" entry marks it. Otherwise
    // TakeMap destroys the map, so each call describes the keyframe afresh and leaves nothing
    // behind.
    auto describe = [&](CSequenceBaseTrack* track, int index) {
        const double handle = Number("sequence_track_get_keyframe", {Object(track), Real(index)});
        return handle < 0 ? Map{{"none", ""}} : TakeMap(handle);
    };
    // The whole map is compared, so an extra or a missing entry fails as well as a wrong value.
    EXPECT_EQ(describe(text, 0), (Map{{"key", "4.00"},
                                      {"length", "2.00"},
                                      {"stretch", "0.00"},
                                      {"disabled", "0.00"},
                                      {"text", "hello"},
                                      {"wrap", "1.00"},
                                      {"alignmentH", "1.00"},
                                      {"alignmentV", "2.00"},
                                      {"font_index", "3.00"}}));
    EXPECT_EQ(describe(str, 0)["value"], "words");
    EXPECT_EQ(describe(real, 0)["value"], "2.50");
    EXPECT_EQ(describe(real, 0)["curve_index"], "-1.0");
    // Multiplying by 1.0 makes the index a double, so it is written and cut in the same way as the
    // map's numbers.
    EXPECT_EQ(describe(real, 1)["curve_index"], std::to_string(curve->index * 1.0).substr(0, 4));
    EXPECT_EQ(describe(real, 2)["curve_index"], "-1.0");
    EXPECT_EQ(describe(colour, 0)["value"], std::to_string(4278190335.0).substr(0, 4));
    // No map: an index outside the store, a kind without keys, a store without keyframes.
    for (auto [track, index] : {std::pair{real, 3}, {real, -1}, {clip, 0}, {empty, 0}})
    {
        // The real track has keys at 0 to 2, so 3 is the first index outside it.
        EXPECT_EQ(describe(track, index), (Map{{"none", ""}}));
    }
    EXPECT_EQ(Raised("sequence_track_get_keyframe", {Object(real)}),
              "sequence_track_get_keyframe() - wrong number of arguments");
}

TEST_F(ResourceSequences, ObjectsOfASequenceAreListedOnceInFirstSeenOrder)
{
    // Top level: an instance track using objects 4, 2, 4 in three keys, with a nested sequence
    // (through a child sequence track) that uses 7 and 2; a self-nesting key is walked once.
    CSequence* inner = new CSequence();
    // The index must be stored in the sequence, because nested keys refer to a sequence by this
    // number.
    inner->index = SequenceManager::AddSequence(inner);
    CSequenceBaseTrack* innerTrack = Track_CreateWithStore(kTrackInstance);
    AddKey<CInstanceTrackKey>(innerTrack, 0, 1)->objectIndex = 7;
    AddKey<CInstanceTrackKey>(innerTrack, 2, 1)->objectIndex = 2;
    inner->AddTrack(innerTrack);

    CSequence* outer = new CSequence();
    outer->index = SequenceManager::AddSequence(outer);
    CSequenceBaseTrack* dancers = Track_CreateWithStore(kTrackInstance);
    AddKey<CInstanceTrackKey>(dancers, 0, 1)->objectIndex = 4;
    AddKey<CInstanceTrackKey>(dancers, 1, 1)->objectIndex = 2;
    AddKey<CInstanceTrackKey>(dancers, 2, 1)->objectIndex = 4;
    // An object index of -1 names no object and must not be listed.
    AddKey<CInstanceTrackKey>(dancers, 3, 1)->objectIndex = -1;
    CSequenceBaseTrack* nest = Track_CreateWithStore(kTrackSequence);
    AddKey<CSequenceTrackKey>(nest, 0, 1)->sequence = inner->index;
    // The outer sequence nests itself here. Without a check for sequences already visited, the
    // walk would never end.
    AddKey<CSequenceTrackKey>(nest, 1, 1)->sequence = outer->index;
    // Hung below the instance track instead of at the top level, so the inner sequence is found
    // only if the walk goes down into child tracks.
    dancers->AddChild(nest);
    outer->AddTrack(dancers);

    std::string error;
    RValue objects = Call("sequence_get_objects", {Object(outer)}, &error);
    EXPECT_EQ(error, "");
    // The instance track gives 4 and 2, its second 4 is a repeat and -1 is skipped. The inner
    // sequence then adds 7, and its 2 is already listed.
    EXPECT_EQ(ArrayOf(objects), (std::vector<double>{4, 2, 7}));
    FreeValue(&objects);
    // A missing sequence gives -1, not an empty array, and raises no message.
    EXPECT_EQ(Number("sequence_get_objects", {Real(outer->index + 5)}), -1);
    EXPECT_EQ(Raised("sequence_get_objects", {}),
              "sequence_get_objects() - wrong number of arguments");
}

TEST_F(ResourceSequences, OverridingAnObjectNeedsAPlayingInstance)
{
    CSequence* sequence = new CSequence();
    sequence->index = SequenceManager::AddSequence(sequence);
    CSequenceBaseTrack* dancers = Track_CreateWithStore(kTrackInstance);
    AddKey<CInstanceTrackKey>(dancers, 0, 1)->objectIndex = 4;
    // The override must pass over this key, as the single entry expected below shows.
    AddKey<CInstanceTrackKey>(dancers, 1, 1)->objectIndex = -1;  // no instance
    sequence->AddTrack(dancers);
    CSequenceInstance* playing = SequenceInstance_Create();
    // The instance finds its tracks through the sequence's index, so the sequence has to be in the
    // table first.
    playing->sequenceIndex = sequence->index;

    // Object 4 is replaced by object 9, made on the first update.
    EXPECT_EQ(Raised("sequence_instance_override_object", {Object(playing), Real(4), Real(9)}), "");
    std::vector<int32_t> overrides;
    for (const auto& [path, entry] : playing->trackInstances)
    {
        // Packs both numbers into one for comparing: object 4 replaced by object 9 is 4 * 100 + 9
        // = 409.
        overrides.push_back(entry.data->objectIndex * 100 + entry.overrideObject);
    }
    std::sort(overrides.begin(), overrides.end());
    // Exactly one entry: the key with object 4 has its override and the key with -1 has made none.
    EXPECT_EQ(overrides, (std::vector<int32_t>{409}));

    const char* invalid =
        "sequence_instance_override_object() - specified sequence instance is not valid";
    // A sequence is not an instance of one, so its object is refused although the sequence itself
    // exists.
    EXPECT_EQ(Raised("sequence_instance_override_object", {Object(sequence), Real(4), Real(9)}),
              invalid);
    SequenceInstance_Free(playing->id);
    // Once freed, the instance that was accepted above gets the same message as an object of the
    // wrong type.
    EXPECT_EQ(Raised("sequence_instance_override_object", {Object(playing), Real(4), Real(9)}),
              invalid);
    EXPECT_EQ(Raised("sequence_instance_override_object", {Object(playing), Real(4)}),
              "sequence_instance_override_object() - wrong number of arguments");
}

}  // namespace

}  // namespace resource_sequences_test
