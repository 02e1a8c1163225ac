// Track evaluation without a room: play-head rules, parameter rows and their colour packing,
// integration of image-speed channels, sprite-frame lookup, the creation mask and the walk
// over node trees (matrices, inheritance, self-nesting sequences).
#include "Files/Sequence/ParameterTrack.h"
#include "Files/Sequence/SequenceInstance.h"
#include "Files/Sequence/TrackEval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace track_eval_test
{

using namespace runner;

namespace
{

// One value on one channel. Entries that share a frame become channels of one keyframe, so a
// position is written as two entries, channel 0 for x and channel 1 for y.
struct RealKey
{
    float frame;
    float length;
    bool stretch;
    float value;
    int32_t channel = 0;
};

// Puts one key alone in a new keyframe. The channel number goes both into the key and into the map
// it is inserted under, and the two must agree. ASSERT_TRUE returns from this helper and not from
// the test that called it, so a refused keyframe is reported while the test runs on.
template <typename K>
void AddKey(CKeyFrameStore<K>* store, float frame, float length, bool stretch, K* key,
            int32_t channel = 0)
{
    typename CKeyFrameStore<K>::KeyframeType::ChannelMap channels(1);
    key->channel = channel;
    channels.Insert(channel, key);
    ASSERT_TRUE(store->AddKeyframe(frame, length, stretch, false, channels));
}

// Builds a real track from a flat list. The first entry for a frame creates the keyframe through
// AddKey; a later entry with the same frame just adds its channel there, and its own length and
// stretch are ignored. The caller can change the interpolation afterwards.
CSequenceRealTrack* RealTrack(const std::vector<RealKey>& keys, int32_t interpolation,
                              int32_t subType = 0)
{
    auto* track = new CSequenceRealTrack();
    auto* store = new CKeyFrameStore<CRealTrackKey>();
    track->keyframeStore = store;
    track->interpolation = interpolation;
    track->subType = subType;
    for (const RealKey& k : keys)
    {
        auto* key = new CRealTrackKey();
        key->value = k.value;
        // Frames are compared exactly, which works because entries meant to share a keyframe are
        // written with the same literal.
        if (auto* at = [&]() -> Keyframe<CRealTrackKey>* {
                for (auto* f : store->keyframes)
                {
                    if (f->frame == k.frame)
                    {
                        return f;
                    }
                }
                return nullptr;
            }())
        {
            // This path does not go through AddKey, so the key has to be given its channel number
            // here.
            key->channel = k.channel;
            at->channels.Insert(k.channel, key);
            continue;
        }
        AddKey(store, k.frame, k.length, k.stretch, key, k.channel);
    }
    return track;
}

// A track with a single stretched key at frame 0, so the same colour holds at whatever later head
// the tests evaluate.
CSequenceColorTrack* ColourTrack(int32_t colour, int32_t subType)
{
    auto* track = new CSequenceColorTrack();
    auto* store = new CKeyFrameStore<CColorTrackKey>();
    track->keyframeStore = store;
    track->subType = subType;
    auto* key = new CColorTrackKey();
    key->colour = colour;
    AddKey(store, 0, 1, true, key);
    return track;
}

// Copies the cached samples of a row into pairs that EXPECT_EQ can compare. The rows are filled by
// Evaluate, so a test evaluates the track first; at() throws for a row that is not there.
std::vector<std::pair<float, float>> Row(const CSequenceParameterTrack& track, size_t row)
{
    std::vector<std::pair<float, float>> out;
    for (const CurveSample& s : track.rows.at(row).samples)
    {
        out.emplace_back(s.x, s.y);
    }
    return out;
}

// The default loop mode 1 is the one that wraps at the end. Tests that depend on the speed
// overwrite playbackSpeed after this call.
CSequence* MakeSequence(float length, int32_t loopmode = 1)
{
    auto* sequence = new CSequence();
    sequence->length = length;
    sequence->loopmode = loopmode;
    sequence->playbackSpeed = 1.0f;
    sequence->playbackSpeedType = 1;
    return sequence;
}

}  // namespace

// Each case is a head that has already been moved, given to Sequence_AdvanceHead to be brought
// back into a sequence of length 10. Mode 0 clamps, mode 1 wraps, mode 2 reflects and mode 3
// leaves the head alone.
TEST(SequenceHead, AdvanceFollowsTheLoopMode)
{
    struct Case
    {
        int32_t loopmode;
        float head;
        float direction;
        float wantHead;
        float wantDirection;
        bool finished;
        bool wrapped;
    };
    // Worked values: in mode 1, 10.4 becomes 10.4 - 10 = 0.4 and -0.3 becomes 9.7. In mode 2, 12
    // reflects to 20 - 12 = 8 and turns backwards, while 25 is past two ends, so it lands on 25 -
    // 20 = 5 going forwards even though the direction passed in was -1.
    const Case cases[] = {
        {0, 10.0f, 1, 10.0f, 1, true, true},  // reaches the end moving forwards
        {0, 0.0f, -1, 0.0f, -1, true, true},  // reaches the start moving backwards
        {0, 0.0f, 1, 0.0f, 1, false, false},  // clamped while pointing inwards
        {0, 12.0f, -1, 10.0f, -1, false, false}, {0, 5.0f, 1, 5.0f, 1, false, false},
        {1, 10.4f, 1, 0.4f, 1, false, true},     {1, -0.3f, -1, 9.7f, -1, false, true},
        {2, 12.0f, 1, 8.0f, -1, false, true},    {2, -2.0f, -1, 2.0f, 1, false, true},
        {2, 25.0f, -1, 5.0f, 1, false, true},  // the direction comes from the parity
        {3, 25.0f, 1, 25.0f, 1, false, false},
    };
    for (const Case& c : cases)
    {
        CSequence* sequence = MakeSequence(10.0f, c.loopmode);
        float head = c.head;
        float direction = c.direction;
        // Starts as true so that the cases which expect false prove that the function clears the
        // flag itself.
        bool finished = true;
        bool wrapped = false;
        Sequence_AdvanceHead(sequence, &head, &direction, &finished, &wrapped);
        EXPECT_NEAR(head, c.wantHead, 1e-4f) << c.loopmode << " " << c.head;
        EXPECT_EQ(direction, c.wantDirection) << c.loopmode << " " << c.head;
        EXPECT_EQ(finished, c.finished) << c.loopmode << " " << c.head;
        EXPECT_EQ(wrapped, c.wrapped) << c.loopmode << " " << c.head;
    }
    // Without a sequence there is no length to clamp or wrap against, so the head has to come back
    // unchanged.
    float head = 3.0f;
    float direction = 1.0f;
    bool finished = true;
    bool wrapped = false;
    Sequence_AdvanceHead(nullptr, &head, &direction, &finished, &wrapped);
    EXPECT_EQ(head, 3.0f);
}

// Covers constant keys in both modes, the samples they leave in the cached row, and the calls that
// must be refused.
TEST(ParameterTrack, ConstantKeysHoldOrInterpolate)
{
    CSequenceRealTrack* track = RealTrack({{0, 1, false, 1}, {10, 1, false, 5}}, 1);
    struct Case
    {
        float position;
        float linear;
        float step;
    };
    // At 5 the linear result is 1 + (5 / 10) * 4 = 3, while the step result is still the first
    // key's 1. Positions before the first key take its value and positions after the last key take
    // the last value, in both modes.
    const Case cases[] = {{5, 3, 1}, {-1, 1, 1}, {20, 5, 5}, {10, 5, 5}, {0, 1, 1}};
    for (const Case& c : cases)
    {
        float out = -99;
        // The mode is switched between two calls on the same track with no key changed, so
        // Evaluate has to honour the current interpolation even when the row is already cached.
        track->interpolation = 1;
        ASSERT_TRUE(track->Evaluate(0, c.position, 30, &out));
        EXPECT_FLOAT_EQ(out, c.linear) << c.position;
        track->interpolation = 0;
        ASSERT_TRUE(track->Evaluate(0, c.position, 30, &out));
        EXPECT_FLOAT_EQ(out, c.step) << c.position;
    }
    // An unstretched constant key leaves a single sample at its frame; its length of 1 does not
    // show up in the row.
    EXPECT_EQ(Row(*track, 0), (std::vector<std::pair<float, float>>{{0, 1}, {10, 5}}));

    // A stretched key holds its value up to the next key, so it gives two samples. The two samples
    // at x = 10 make a jump from 1 to 5 even with linear interpolation, and the last key runs to
    // 31, one past the 30 passed as length.
    CSequenceRealTrack* stretched = RealTrack({{0, 1, true, 1}, {10, 1, true, 5}}, 1);
    float out = 0;
    ASSERT_TRUE(stretched->Evaluate(0, 0, 30, &out));
    EXPECT_EQ(Row(*stretched, 0),
              (std::vector<std::pair<float, float>>{{0, 1}, {10, 1}, {10, 5}, {31, 5}}));

    // An empty or disabled track gives nothing and leaves the output alone.
    auto* empty = new CSequenceRealTrack();
    out = 7;
    EXPECT_FALSE(empty->Evaluate(0, 1, 30, &out));
    // This track has keys and was evaluated above, so the tag alone is what stops it. The 7 put
    // into the output before the two refused calls must survive both of them.
    track->SetTag(std::make_unique<TagDisable>());
    EXPECT_FALSE(track->Evaluate(0, 1, 30, &out));
    EXPECT_EQ(out, 7);
}

// The first Evaluate caches a row with one sample. The second key must make that row out of date:
// a stale row would still give 1 at position 5, where the rebuilt one gives 3, halfway between 1
// and 5.
TEST(ParameterTrack, AKeyAddedLaterRebuildsTheRow)
{
    CSequenceRealTrack* track = RealTrack({{0, 1, false, 1}}, 1);
    float out = 0;
    ASSERT_TRUE(track->Evaluate(0, 10, 30, &out));
    EXPECT_FLOAT_EQ(out, 1);
    auto* key = new CRealTrackKey();
    key->value = 5;
    AddKey(track->KeyStore(), 10, 1, false, key);
    ASSERT_TRUE(track->Evaluate(0, 5, 30, &out));
    EXPECT_FLOAT_EQ(out, 3);
}

// Evaluate returns a colour as the bits of a float. Row 1 is red and ends up in the lowest byte of
// the packed word.
TEST(ParameterTrack, ColourPackingClampsEachComponent)
{
    float word = 0;
    uint32_t packed = 0;
    CSequenceColorTrack* track = ColourTrack(static_cast<int32_t>(0xFF0000FFu), 10);
    ASSERT_TRUE(track->Evaluate(0, 0, 10, &word));
    // The bits are copied out instead of comparing floats, since a packed colour can be a NaN
    // pattern (0xFFFFFFFF is one) and a NaN is not equal even to itself.
    std::memcpy(&packed, &word, sizeof packed);
    EXPECT_EQ(packed, 0xFF0000FFu);

    // A curve that undershoots on the red row gives red 0, not full red.
    CSequenceColorTrack* faded = ColourTrack(static_cast<int32_t>(0xFF00FF00u), 10);
    // This first call builds the rows; before it there is no rows[1] to overwrite.
    ASSERT_TRUE(faded->Evaluate(0, 0, 10, &word));
    faded->rows[1].samples = {{0, -0.01f}};
    // Marks the cache as checked at the current change count. Otherwise the next Evaluate could
    // rebuild the rows from the key and discard the sample written by hand.
    faded->stampCheckedAt = SequenceChangeCounter;
    ASSERT_TRUE(faded->Evaluate(0, 0, 10, &word));
    std::memcpy(&packed, &word, sizeof packed);
    EXPECT_EQ(packed, 0xFF00FF00u);
    // Too large is as bad as too small: 1.5 * 255 is about 382, which does not fit in eight bits
    // and would spill into green. Clamped, red becomes 0xFF and green keeps its own 0xFF.
    faded->rows[1].samples = {{0, 1.5f}};
    ASSERT_TRUE(faded->Evaluate(0, 0, 10, &word));
    std::memcpy(&packed, &word, sizeof packed);
    EXPECT_EQ(packed, 0xFF00FFFFu);
}

// A curve's x runs from 0 to 1 and is mapped onto its key's frames. With frame 10 and length 20, x
// = 0 falls on 10 and x = 1 on 30.
TEST(ParameterTrack, CurveKeysSpreadOverTheirKeyframeAndAMissingCurveAddsNothing)
{
    CAnimCurve* curve = AnimCurveManager::CreateCurve();
    auto* channel = new CAnimCurveChannel();
    for (auto [x, v] : {std::pair{0.0f, 0.0f}, std::pair{1.0f, 10.0f}})
    {
        auto* point = new CCurvePoint();
        point->posx = x;
        point->value = v;
        channel->points.push_back(point);
    }
    curve->channels.push_back(channel);

    auto* track = new CSequenceRealTrack();
    auto* store = new CKeyFrameStore<CRealTrackKey>();
    track->keyframeStore = store;
    track->interpolation = 1;
    auto* key = new CRealTrackKey();
    // The key names the curve by its table index, so the curve must come from the manager and must
    // stay alive until the last evaluation.
    key->curve = curve->index;
    AddKey(store, 10, 20, false, key);
    auto* lost = new CRealTrackKey();
    // No curve has this index. The key at frame 40 must then leave no sample, which the comparison
    // of the whole row below confirms.
    lost->curve = 99;
    AddKey(store, 40, 5, false, lost);

    // One curve channel drives both rows of the position (rows beyond it use its last channel).
    float x = 0;
    float y = 0;
    // Position 20 is (20 - 10) / 20 = 0.5 along the curve and gives 5; position 25 is 0.75 along
    // it and gives 7.5.
    ASSERT_TRUE(track->Evaluate(0, 20, 60, &x));
    ASSERT_TRUE(track->Evaluate(1, 25, 60, &y));
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_FLOAT_EQ(y, 7.5f);
    EXPECT_EQ(Row(*track, 0), (std::vector<std::pair<float, float>>{{10, 0}, {30, 10}}));
    AnimCurveManager::FreeCurve(curve);
}

// Integrates between two positions over the samples Evaluate has cached, with steps in mode 0 and
// straight lines in mode 1.
TEST(ParameterTrack, IntegrateChannelGivesTheAreaUnderTheSamples)
{
    struct Case
    {
        int32_t interpolation;
        float a;
        float b;
        float area;
    };
    // The step track is 1 up to frame 10 and 2 from there on, so 5..15 gives 5 * 1 + 5 * 2 = 15,
    // and 20..25 still counts the last value: 5 * 2 = 10. The linear track rises from 0 to 10, a
    // triangle of 10 * 10 / 2 = 50. A range that runs backwards, 5..3, gives 0 and not a negative
    // area.
    const Case cases[] = {{0, 0, 5, 5},   {0, 5, 15, 15}, {0, 20, 25, 10},
                          {1, 0, 10, 50}, {0, 5, 3, 0},   {1, -5, 0, 0}};
    for (const Case& c : cases)
    {
        CSequenceRealTrack* track = c.interpolation == 0
                                        ? RealTrack({{0, 1, false, 1}, {10, 1, false, 2}}, 0)
                                        : RealTrack({{0, 1, false, 0}, {10, 1, false, 10}}, 1);
        float out = -1;
        EXPECT_FALSE(ParameterTrack_IntegrateChannel(track, 0, c.a, c.b, &out))
            << "the cache is not built by integration";
        // Called for its side effect of building the rows; the position and the value it returns
        // do not matter here.
        ASSERT_TRUE(track->Evaluate(0, 0, 30, &out));
        ASSERT_TRUE(ParameterTrack_IntegrateChannel(track, 0, c.a, c.b, &out));
        EXPECT_FLOAT_EQ(out, c.area) << c.a << ".." << c.b;
    }
}

// Names match whatever their case, as IMAGE_ANGLE and Scale show, but they must match in full:
// rotation2 is not a known name and gives 0. The numbers are also bit positions in a node's
// paramBits, so 8 appears there as 0x100.
TEST(ParameterTrack, NamesGiveSubTypes)
{
    const std::pair<const char*, int32_t> cases[] = {{"IMAGE_ANGLE", 8},
                                                     {"rotation2", 0},
                                                     {"position", 14},
                                                     {"Scale", 15},
                                                     {"image_blend", 10},
                                                     {"blend_add", 9},
                                                     {"characterspacing", 21},
                                                     {"origin", 16},
                                                     {"image_speed", 17},
                                                     {"image_index", 18},
                                                     {"", 0}};
    for (const auto& [name, subType] : cases)
    {
        EXPECT_EQ(SequenceTrack_SubTypeOfName(name), subType) << name;
    }
}

// The result is the key's image plus the part of the key already played. A position that no key
// covers gives -1.
TEST(SpriteFramesTrack, FrameAtInterpolatesBetweenKeys)
{
    auto frames = [](std::vector<std::tuple<float, float, bool, int32_t>> keys) {
        auto* track = new CSequenceSpriteFramesTrack();
        auto* store = new CKeyFrameStore<CSpriteFramesTrackKey>();
        track->keyframeStore = store;
        for (auto [frame, length, stretch, image] : keys)
        {
            auto* key = new CSpriteFramesTrackKey();
            key->imageIndex = image;
            AddKey(store, frame, length, stretch, key);
        }
        return track;
    };
    // The keys cover frames 0 to 2, so 0.5 is half of the first key, and 2.5 is past the end of
    // the second and finds nothing.
    auto* two = frames({{0, 1, false, 0}, {1, 1, false, 1}});
    EXPECT_FLOAT_EQ(SpriteFramesTrack_GetFrameAt(two, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(SpriteFramesTrack_GetFrameAt(two, 2.5f), -1.0f);
    // Here the key's own length is the divisor: 2 + 2 / 4 = 2.5.
    auto* one = frames({{0, 4, false, 2}});
    EXPECT_FLOAT_EQ(SpriteFramesTrack_GetFrameAt(one, 2.0f), 2.5f);
    // A stretched last key with length 0 still advances, by one image for each frame: 6 + (4.5 -
    // 3) = 7.5. Dividing by the stored length would divide by zero.
    auto* open = frames({{0, 1, false, 0}, {3, 0, true, 6}});
    EXPECT_FLOAT_EQ(SpriteFramesTrack_GetFrameAt(open, 4.5f), 7.5f);
    EXPECT_FLOAT_EQ(SpriteFramesTrack_GetFrameAt(frames({}), 0.0f), -1.0f);
    auto* stretched =
        frames({{0, 1, true, 0}, {10, 1, true, 1}, {20, 1, true, 2}, {30, 1, true, 3}});
    EXPECT_FLOAT_EQ(SpriteFramesTrack_GetFrameAt(stretched, 35.0f), 8.0f);  // 3 + 5 / its length
    // Between two stretched keys the divisor is the distance to the next key and not the stored
    // length: 2 + (25 - 20) / 10 = 2.5.
    EXPECT_FLOAT_EQ(SpriteFramesTrack_GetFrameAt(stretched, 25.0f), 2.5f);
}

// Two creation tracks compete for the same parameter. A node remembers which parameters creation
// tracks have set, so their values are not written again on later walks.
TEST(TrackEvaluation, CreationTracksApplyOnceAndOthersEveryTime)
{
    auto* group = new CSequenceGroupTrack();
    // Children run from the first added to the last in list order: AddChild puts at the front.
    CSequenceRealTrack* late = RealTrack({{0, 1, true, 30}}, 0, kParamRotation);
    late->isCreationTrack = true;
    CSequenceRealTrack* early = RealTrack({{0, 1, true, 10}}, 0, kParamRotation);
    early->isCreationTrack = true;
    group->AddChild(late);
    // Added last, so this track sits at the front of the list, and its 10 is the value that has to
    // stand after the first walk.
    group->AddChild(early);

    auto* node = new TrackEvalNode();
    SequenceTrack_ApplyParameters(group, 0, 10, node, 0xFFFFFFFFu);
    EXPECT_EQ(node->rotation, 10);
    EXPECT_EQ(node->paramBits, 0x100u);
    // The rotation is cleared between walks because writing 10 over 10 could not be told from
    // writing nothing.
    node->rotation = 0;
    SequenceTrack_ApplyParameters(group, 1, 10, node, 0xFFFFFFFFu);
    EXPECT_EQ(node->rotation, 0) << "the bit stays in the creation mask";

    // Once it is an ordinary track it is no longer held back by the creation mask, although the
    // bit is still set. The other track remains a creation track and stays blocked, so its 30 does
    // not appear.
    early->isCreationTrack = false;
    SequenceTrack_ApplyParameters(group, 2, 10, node, 0xFFFFFFFFu);
    EXPECT_EQ(node->rotation, 10);
    node->rotation = 0;
    SequenceTrack_ApplyParameters(group, 3, 10, node, 0xFFFFFFFFu);
    EXPECT_EQ(node->rotation, 10);
}

// One parent with a position, an origin and a colour, and one child with just a position, are
// walked twice. The first walk checks what is computed and inherited, the second that a changed
// trait takes effect on the nodes already made.
TEST(TrackEvaluation, WalkBuildsNodesMatricesAndInheritance)
{
    CSequence* sequence = MakeSequence(20);
    auto* parent = new CSequenceGroupTrack();
    // Two entries at frame 0 on channels 0 and 1 make a single keyframe that holds x = 100 and y =
    // 50.
    parent->AddChild(RealTrack({{0, 1, true, 100, 0}, {0, 1, true, 50, 1}}, 0, kParamPosition));
    parent->AddChild(RealTrack({{0, 1, true, 8, 0}, {0, 1, true, 4, 1}}, 0, kParamOrigin));
    parent->AddChild(ColourTrack(static_cast<int32_t>(0x80FF8000u), kParamBlendMultiply));
    auto* child = new CSequenceGroupTrack();
    child->AddChild(RealTrack({{0, 1, true, 2, 0}, {0, 1, true, 3, 1}}, 0, kParamPosition));
    parent->AddChild(child);
    auto* disabled = new CSequenceGroupTrack();
    disabled->SetTag(std::make_unique<TagDisable>());
    // The disabled track gets a child so that the check for a single root node also shows that
    // nothing below a disabled track is visited.
    disabled->AddChild(new CSequenceGroupTrack());
    sequence->AddTrack(disabled);
    sequence->AddTrack(parent);
    sequence->AddTrack(RealTrack({{0, 1, true, 1}}, 0, kParamRotation));

    auto* instance = new CSequenceInstance();
    Matrix world = kMatrixIdentity;
    // A translation that is easy to recognise. It must be back in place after the walk, and the
    // root node's x of 92 shows that it is not mixed into the node's matrix.
    world[12] = 1000;
    // The caller puts the outer sequence on the stack before the walk and takes it off after. The
    // count of 0 then shows that the walk removed whatever it pushed itself.
    SequenceEvalStack_Push(sequence);
    Sequence_EvaluateTracks(nullptr, sequence, instance, &instance->rootNode, instance, world,
                            nullptr, sequence->tracks.first, 0, 0, 1, false);
    SequenceEvalStack_Pop();
    EXPECT_EQ(SequenceEvalStack_Count(), 0);
    EXPECT_EQ(world[12], 1000) << "the world matrix is restored";

    // The parameter track makes no node, the disabled one neither: one root node.
    TrackEvalNode* root = instance->rootNode;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->track, parent);
    EXPECT_EQ(root->next, nullptr);
    // x is 100 - 8 = 92 and y is 50 - 4 = 46.
    EXPECT_FLOAT_EQ(root->matrix[12], 92);  // -origin, then the position
    EXPECT_FLOAT_EQ(root->matrix[13], 46);
    EXPECT_NEAR(root->colourMultiply[0], 0.0f, 1e-6);
    // The key 0x80FF8000 has red 0x00 in the lowest byte, then green 0x80, blue 0xFF and alpha
    // 0x80. The tolerance of 1.5 / 255 allows for rounding by about one step of a byte.
    EXPECT_NEAR(root->colourMultiply[1], 128.0f / 255.0f, 1.5f / 255.0f);
    EXPECT_NEAR(root->colourMultiply[3], 128.0f / 255.0f, 1.5f / 255.0f);

    // The child lands on its parent's pivot, plus its own position, and takes the colour.
    TrackEvalNode* node = root->firstChild;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent, root);
    // The parent's origin plus the child's position: 8 + 2 = 10 and 4 + 3 = 7. The value is
    // relative to the parent, so the parent's 92 is not part of it.
    EXPECT_FLOAT_EQ(node->matrix[12], 10);
    EXPECT_FLOAT_EQ(node->matrix[13], 7);
    EXPECT_NEAR(node->colourMultiply[1], root->colourMultiply[1], 1e-6);
    // The child has no colour track, so bit 10 can have come just from its parent.
    EXPECT_EQ(node->paramBits & 0x400u, 0x400u);

    // The parent's trait bit 0 keeps children off its pivot.
    parent->traits = 1;
    Sequence_EvaluateTracks(nullptr, sequence, instance, &instance->rootNode, instance, world,
                            nullptr, sequence->tracks.first, 1, 0, 1, false);
    // With the pivot left out, the child's own position of 2 remains. The node pointer from the
    // first walk can still be read here because the second walk reuses the nodes.
    EXPECT_FLOAT_EQ(node->matrix[12], 2);
    EXPECT_EQ(instance->rootNode, root) << "nodes are reused";
}

// A sequence holds a key that names itself. Both the evaluation walk and the listing of objects
// must come to an end, and three keys with the same object must give one entry.
TEST(TrackEvaluation, ASelfNestingSequenceEndsAndItsObjectsAreListedOnce)
{
    CSequence* sequence = MakeSequence(10);
    // The key below names the sequence by index, so it has to be in the manager's table before the
    // key is filled in.
    sequence->index = SequenceManager::AddSequence(sequence);
    auto* nesting = new CSequenceSequenceTrack();
    auto* store = new CKeyFrameStore<CSequenceTrackKey>();
    nesting->keyframeStore = store;
    auto* key = new CSequenceTrackKey();
    key->sequence = sequence->index;
    AddKey(store, 0, 10, false, key);
    auto* instances = new CSequenceInstanceTrack();
    auto* objects = new CKeyFrameStore<CInstanceTrackKey>();
    instances->keyframeStore = objects;
    for (float frame : {0.0f, 3.0f, 6.0f})
    {
        auto* object = new CInstanceTrackKey();
        object->objectIndex = 4;
        AddKey(objects, frame, 2, false, object);
    }
    sequence->AddTrack(instances);
    sequence->AddTrack(nesting);

    auto* instance = new CSequenceInstance();
    Matrix world = kMatrixIdentity;
    SequenceEvalStack_Push(sequence);
    // The heads cover the first frame, the inside of the first object key, and the gap at 2.5
    // between the object keys that cover 0..2 and 3..5.
    for (float head : {0.0f, 1.0f, 2.5f})
    {
        Sequence_EvaluateTracks(nullptr, sequence, instance, &instance->rootNode, instance, world,
                                nullptr, sequence->tracks.first, head, head - 1, 1, false);
    }
    SequenceEvalStack_Pop();
    ASSERT_NE(instance->rootNode, nullptr);
    EXPECT_EQ(instance->rootNode->sequence, nullptr) << "not entered while on the stack";
    // Called after the pop, so this walk starts with an empty stack, has to detect the
    // self-nesting by itself and must leave the stack empty again.
    EXPECT_EQ(Sequence_GetObjects(sequence), (std::vector<int32_t>{4}));
    EXPECT_EQ(SequenceEvalStack_Count(), 0);
    SequenceManager::FreeSequence(sequence);
}

TEST(TrackEvaluation, SequencesThatFanOutThroughTheirKeysAreCutAtTheWalksBound)
{
    // Eight sequences; each of the first seven has 16 keys naming the next, the last lists
    // object 7. Entered in full, one walk would visit 16^7 nested sequences.
    constexpr int kDepth = 8;
    constexpr int kFanOut = 16;
    std::vector<CSequence*> chain;
    // The sequences are all registered before any key is made, since each key stores the index of
    // the sequence after it.
    for (int d = 0; d < kDepth; ++d)
    {
        // The length equals the number of keys, so the keys at frames 0 to 15, each one frame
        // long, fit exactly.
        CSequence* sequence = MakeSequence(kFanOut);
        sequence->index = SequenceManager::AddSequence(sequence);
        chain.push_back(sequence);
    }
    // Stops one short of the end: the last sequence has no successor and gets the object track
    // instead.
    for (int d = 0; d + 1 < kDepth; ++d)
    {
        auto* nesting = new CSequenceSequenceTrack();
        auto* store = new CKeyFrameStore<CSequenceTrackKey>();
        nesting->keyframeStore = store;
        for (int k = 0; k < kFanOut; ++k)
        {
            auto* key = new CSequenceTrackKey();
            key->sequence = chain[static_cast<size_t>(d) + 1]->index;
            AddKey(store, static_cast<float>(k), 1, false, key);
        }
        chain[static_cast<size_t>(d)]->AddTrack(nesting);
    }
    auto* instances = new CSequenceInstanceTrack();
    auto* objects = new CKeyFrameStore<CInstanceTrackKey>();
    instances->keyframeStore = objects;
    auto* object = new CInstanceTrackKey();
    object->objectIndex = 7;
    AddKey(objects, 0, 1, false, object);
    chain.back()->AddTrack(instances);

    // The walk is cut, and what it reaches is listed.
    EXPECT_EQ(Sequence_GetObjects(chain.front()), (std::vector<int32_t>{7}));
    // Cutting the walk short must still take every nested sequence off the stack.
    EXPECT_EQ(SequenceEvalStack_Count(), 0);
    for (CSequence* sequence : chain)
    {
        SequenceManager::FreeSequence(sequence);
    }
}

// Finds the keys between the previous and the current head. first[0] and last[0] are the index
// range of the first stretch, first[1] and last[1] that of the second stretch after a wrap or
// bounce, and -1 marks an unused range. The key at the start of a move counts and the one at its
// end does not: 0 to 5 over keys at 0 and 5 finds key 0 alone.
TEST(TrackEvaluation, KeysCrossedAtSpeedUseTheSequenceSpeedTimesTheRate)
{
    struct Case
    {
        const char* what;
        std::vector<float> keys;
        int32_t loopMode;
        float length, speed, rate, previous, head, direction;
        bool found;
        int32_t first0, last0, first1, last1;
    };
    const std::vector<float> ends = {0, 5};
    const std::vector<float> loop = {0, 29};
    // At speed 1 the threshold is 0.99, so the move from 2 to 2.5 is a bounce and both keys are
    // found in the second range. At speed 4 it is about 0.25, so the same half frame is a plain
    // move. At speed 0.25 it is 3.96, and even a whole frame is a bounce.
    const std::vector<float> pingPong = {0, 2};
    // The ping-pong threshold is 0.99 / |speed x rate|: a move below it is a bounce at 0.
    const Case cases[] = {
        {"once forward", ends, 0, 10, 1, 1, 0, 5, 1, true, 0, 0, -1, -1},
        {"a negative speed turns the direction", ends, 0, 10, -1, 1, 5, 0, 1, true, 1, 1, -1, -1},
        {"a negative rate turns it too", ends, 0, 10, 1, -1, 5, 0, 1, true, 1, 1, -1, -1},
        {"both negative keep it", ends, 0, 10, -1, -1, 0, 5, 1, true, 0, 0, -1, -1},
        {"loop wrapped forward", loop, 1, 30, 1, 1, 28, 2, 1, true, 1, 1, 0, 0},
        {"ping-pong half a step at speed 1 is a bounce", pingPong, 2, 10, 1, 1, 2, 2.5f, 1, true, 1,
         1, 0, 1},
        {"speed 2 at rate 0.5 is speed 1", pingPong, 2, 10, 2, 0.5f, 2, 2.5f, 1, true, 1, 1, 0, 1},
        {"speed 4: half a frame is past the threshold", pingPong, 2, 10, 4, 1, 2, 2.5f, 1, true, 1,
         1, -1, -1},
        {"speed 0.25: a whole frame is below it", pingPong, 2, 10, 0.25f, 1, 2, 3, 1, true, 1, 1, 0,
         1},
        {"rate 0: no threshold", pingPong, 2, 10, 1, 0, 2, 2.5f, 1, true, 1, 1, -1, -1},
        {"nothing crossed", ends, 0, 10, 1, 1, 1, 4, 1, false, -1, -1, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<RealKey> keys;
        for (float frame : c.keys)
        {
            // Just the frame matters for crossing, so length and value are arbitrary.
            keys.push_back({frame, 0, false, 1});
        }
        CSequenceRealTrack* track = RealTrack(keys, 0);
        CSequence* sequence = MakeSequence(c.length, c.loopMode);
        sequence->playbackSpeed = c.speed;
        // The 7s are markers: where -1 is expected, the function must have written it.
        int32_t first[2] = {7, 7};
        int32_t last[2] = {7, 7};
        // The head comes before the previous head in this call, the reverse of their order in
        // Case.
        EXPECT_EQ(Track_FindKeysCrossedAtSpeed(c.head, c.previous, c.direction, c.rate, track,
                                               sequence, first, last),
                  c.found);
        EXPECT_EQ((std::vector<int32_t>{first[0], last[0], first[1], last[1]}),
                  (std::vector<int32_t>{c.first0, c.last0, c.first1, c.last1}));
    }

    // No track, no sequence, or a track without keys (a group): nothing, all -1.
    CSequenceRealTrack* track = RealTrack({{0, 0, false, 1}}, 0);
    CSequence* sequence = MakeSequence(10, 0);
    auto* group = new CSequenceGroupTrack();
    for (auto [t, s] : std::vector<std::pair<CSequenceBaseTrack*, CSequence*>>{
             {nullptr, sequence}, {track, nullptr}, {group, sequence}})
    {
        int32_t first[2] = {7, 7};
        int32_t last[2] = {7, 7};
        // Moving from 0 to 1 would cross the key at frame 0 if both track and sequence were
        // usable, so the false result comes from the argument that is null or has no keys.
        EXPECT_FALSE(Track_FindKeysCrossedAtSpeed(1, 0, 1, 1, t, s, first, last));
        EXPECT_EQ((std::vector<int32_t>{first[0], last[0], first[1], last[1]}),
                  (std::vector<int32_t>{-1, -1, -1, -1}));
    }
}

}  // namespace track_eval_test
