/*
 * Checks the keyframe store that sequence tracks and event lists are built on: how it keeps
 * keyframes sorted, which key covers a position, and which keys a move of the head crosses in each
 * loop mode. MakeStore feeds rows of frame, length and stretch through AddKeyframe, so the query
 * tests also depend on its sorting and its takeover of the channel map. The later tests cover
 * change stamps, where a container takes on the newest stamp of its children when it refreshes,
 * and the prototypes that script objects share.
 */
#include "Files/Sequence/KeyframeStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace keyframe_store_test
{

using namespace runner;

namespace
{

struct Key
{
    float frame;
    float length;
    bool stretch;
};

using Store = CKeyFrameStore<CGraphicTrackKey>;

// Puts one key in channel 0 of each keyframe. The rows may come in any frame order but must not
// repeat a frame, or the expectation inside fails.
Store* MakeStore(const std::vector<Key>& keys)
{
    auto* store = new Store();
    for (const Key& k : keys)
    {
        Store::KeyframeType::ChannelMap channels(1);
        auto* key = new CGraphicTrackKey();
        key->channel = 0;
        channels.Insert(0, key);
        EXPECT_TRUE(store->AddKeyframe(k.frame, k.length, k.stretch, false, channels));
    }
    return store;
}

std::vector<float> Frames(const Store& store)
{
    std::vector<float> frames;
    for (const auto* keyframe : store.keyframes)
    {
        frames.push_back(keyframe->frame);
    }
    return frames;
}

}  // namespace

TEST(KeyframeStore, AddingKeepsFramesSortedAndRefusesADuplicate)
{
    Store* store = MakeStore({{10, 1, false}, {0, 1, false}, {5, 1, false}});
    EXPECT_EQ(Frames(*store), (std::vector<float>{0, 5, 10}));

    // A refused keyframe leaves the store unchanged and the map with the caller.
    Store::KeyframeType::ChannelMap channels(1);
    auto* key = new CGraphicTrackKey();
    // Channel 3 sets this key apart from the channel 0 keys of MakeStore, so it can be recognised
    // after the insert.
    channels.Insert(3, key);
    const int32_t stamp = store->changeStamp;
    // The frame alone decides a duplicate: this one is 2 long and the stored one 1, yet frame 5 is
    // refused.
    EXPECT_FALSE(store->AddKeyframe(5, 2, false, false, channels));
    EXPECT_EQ(store->GetKeyframeCount(), 3);
    ASSERT_NE(channels.Find(3), nullptr);
    EXPECT_EQ(channels.Find(3)->value, key);
    EXPECT_EQ(store->changeStamp, stamp);

    // An accepted one takes the map over and gives keyframe and store new stamps, the store's
    // newer than the keyframe's.
    EXPECT_TRUE(store->AddKeyframe(7, 2, false, false, channels));
    EXPECT_EQ(Frames(*store), (std::vector<float>{0, 5, 7, 10}));
    EXPECT_EQ(store->keyframes[2]->channels.Find(3)->value, key);
    EXPECT_EQ(channels.Count(), 0);
    EXPECT_GT(store->changeStamp, store->keyframes[2]->changeStamp);
    EXPECT_GT(store->keyframes[2]->changeStamp, stamp);
}

TEST(KeyframeStore, KeyAtAPositionAndTheSpanOfAKey)
{
    Store* plain = MakeStore({{0, 10, false}, {20, 5, false}});
    Store* stretched = MakeStore({{0, 1, true}, {10, 1, true}, {20, 1, true}});
    struct Case
    {
        Store* store;
        float position, end;
        int32_t index;
    };
    // A plain key covers its start but not its end, so [0, 10) misses 10 and [20, 25) misses 25.
    // The exception is a position equal to the end passed in: 25 with end 25 still finds key 1. A
    // stretched key lasts until the next one starts, so 9.5 is in key 0 despite its length of 1,
    // and the last one has no upper limit, as 1e30 shows.
    const Case cases[] = {
        {plain, 15, 100, -1},      {plain, 20, 100, 1},      {plain, 0, 100, 0},
        {plain, 10, 100, -1},      {plain, 25, 100, -1},     {plain, 25, 25, 1},
        {plain, -1, 100, -1},      {stretched, 25, 30, 2},   {stretched, 15, 30, 1},
        {stretched, 1e30f, 30, 2}, {stretched, 9.5f, 30, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.store == plain ? "plain " : "stretched ")
                                        << c.position << " end " << c.end);
        EXPECT_EQ(c.store->FindKeyAt(c.position, c.end), c.index);
    }
    EXPECT_EQ(Store().FindKeyAt(0, 0), -1);

    // A stretched key spans up to one frame before the next key, 10 - 0 - 1 = 9, and the last one
    // up to one frame before the end, 30 - 20 - 1 = 9. A plain key gives its length, and an index
    // outside the store gives 0.
    EXPECT_FLOAT_EQ(stretched->GetKeySpan(0, 30), 9);
    EXPECT_FLOAT_EQ(stretched->GetKeySpan(2, 30), 9);
    EXPECT_FLOAT_EQ(plain->GetKeySpan(1, 30), 5);
    EXPECT_FLOAT_EQ(plain->GetKeySpan(-1, 30), 0);
    EXPECT_FLOAT_EQ(plain->GetKeySpan(2, 30), 0);
}

TEST(KeyframeStore, KeyframesCrossedPerLoopMode)
{
    struct Case
    {
        const char* what;
        std::vector<Key> keys;
        int32_t loopMode;
        float stepInverse, length, from, to, direction;
        bool includeEnd, wrapped;
        bool found;
        int32_t first0, last0, first1, last1;
    };
    const std::vector<Key> ends = {{0, 0, false}, {5, 0, false}};
    const std::vector<Key> loop = {{0, 0, false}, {29, 0, false}};
    const std::vector<Key> pingPong = {{0, 0, false}, {2, 0, false}};
    // Ranges are key indices in travel order, so a backward move can give 1 to 0. The starting
    // position counts and the destination does not unless includeEnd is set: 0 to 5 finds key 0
    // only. A wrapped loop splits in two, so 28 to 2 of 30 gives key 29 first and key 0 second. In
    // ping-pong, a move of 0.5 with stepInverse 1 is less than a whole step and counts as a
    // bounce; stepInverse 0 turns that test off.
    const Case cases[] = {
        {"once forward", ends, 0, 1, 10, 0, 5, 1, false, false, true, 0, 0, -1, -1},
        {"once forward to the end", ends, 0, 1, 5, 0, 5, 1, true, false, true, 0, 1, -1, -1},
        {"once backward", ends, 0, 1, 10, 5, 0, -1, false, false, true, 1, 1, -1, -1},
        {"once backward to 0", ends, 0, 1, 10, 5, 0, -1, true, false, true, 1, 0, -1, -1},
        {"once before every key",
         {{4, 0, false}},
         0,
         1,
         10,
         0,
         3,
         1,
         false,
         false,
         false,
         -1,
         -1,
         -1,
         -1},
        {"loop without wrap", loop, 1, 1, 30, 27, 29.5f, 1, false, false, true, 1, 1, -1, -1},
        {"loop wrapped forward", loop, 1, 1, 30, 28, 2, 1, false, true, true, 1, 1, 0, 0},
        {"loop wrapped backward", loop, 1, 1, 30, 1, 28, -1, false, true, true, -1, -1, 1, 1},
        {"loop wrapped backward onto 0", loop, 1, 1, 30, 1, 28, -1, true, true, true, 0, 0, 1, 1},
        {"ping-pong short move is a bounce", pingPong, 2, 1, 10, 2, 2.5f, 1, false, false, true, 1,
         1, 0, 1},
        {"ping-pong whole step", pingPong, 2, 1, 10, 2, 3, 1, false, false, true, 1, 1, -1, -1},
        {"ping-pong without threshold", pingPong, 2, 0, 10, 2, 2.5f, 1, false, false, true, 1, 1,
         -1, -1},
        {"ping-pong bounced at the end",
         {{8, 0, false}, {9, 0, false}},
         2,
         1,
         10,
         8.5f,
         9.5f,
         -1,
         false,
         true,
         true,
         1,
         1,
         -1,
         -1},
        {"unknown loop mode", ends, 3, 1, 10, 0, 5, 1, false, false, false, -1, -1, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Store* store = MakeStore(c.keys);
        // Neither a valid index here nor the -1 for no key, so a range that the call leaves
        // unwritten shows up in the comparison.
        int32_t first[2] = {7, 7};
        int32_t last[2] = {7, 7};
        EXPECT_EQ(store->FindKeyframesCrossed(c.loopMode, c.stepInverse, c.length, c.from, c.to,
                                              c.direction, first, last, c.includeEnd, c.wrapped),
                  c.found);
        EXPECT_EQ((std::vector<int32_t>{first[0], last[0], first[1], last[1]}),
                  (std::vector<int32_t>{c.first0, c.last0, c.first1, c.last1}));
    }
}

TEST(SequenceChangeStamps, NewObjectsAreNewerAndContainersRefreshOncePerCounterValue)
{
    Store* store = MakeStore({{0, 1, false}});
    const int32_t seen = store->changeStamp;
    EXPECT_FALSE(store->ChangedSince(seen));

    // A key that changes makes its keyframe and store newer once they refresh.
    CGraphicTrackKey* key = store->keyframes[0]->channels.Find(0)->value;
    key->MarkChanged();
    EXPECT_TRUE(store->ChangedSince(seen));
    // The store takes over the key's stamp during ChangedSince, so this must follow the call
    // above.
    EXPECT_EQ(store->changeStamp, key->changeStamp);

    // Without a new counter value the store does not look at its children again.
    store->changeStamp = seen;
    EXPECT_FALSE(store->ChangedSince(seen));

    auto* fresh = new CBoolTrackKey();
    EXPECT_TRUE(fresh->ChangedSince(key->changeStamp));
    EXPECT_EQ(fresh->objectKind, kObjectKindTrackKey);
    EXPECT_STREQ(fresh->className, "SequenceBoolKeyframeData");
    EXPECT_STREQ(store->className, "SequenceKeyframeStore");
    EXPECT_EQ(store->objectKind, kObjectKindKeyframeStore);
    EXPECT_EQ(store->keyframes[0]->objectKind, kObjectKindKeyframe);
}

TEST(SequenceClasses, KeyframesShareOnePrototypeAndPlainStructsShareTheStoresOne)
{
    auto* a = new Keyframe<CBoolTrackKey>();
    auto* b = new Keyframe<CTextTrackKey>();
    EXPECT_STREQ(a->className, "SequenceKeyframe");
    ASSERT_NE(a->prototype, nullptr);
    // Two different key types, and so two different template instances, still give keyframes one
    // common prototype.
    EXPECT_EQ(a->prototype, b->prototype);
    EXPECT_STREQ(a->prototype->className, "SequenceKeyframePrototype");
    EXPECT_NE(a->prototype->FindPropertyByName("toString"), nullptr);

    RValue plain{};
    plain.obj = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    plain.kind = kKindObject;
    // Works through the RValue, so obj and kind are filled in first.
    Struct_SetObjectPrototype(&plain);
    auto* store = new CKeyFrameStore<CAudioTrackKey>();
    EXPECT_STREQ(plain.obj->className, "Object");
    // Unlike keyframes, a store has no prototype of its own and uses the one of plain structs.
    EXPECT_EQ(plain.obj->prototype, store->prototype);
    EXPECT_STREQ(store->prototype->className, "[[Object]]");
}

}  // namespace keyframe_store_test
