// The skeleton runtime against hand-computed values: bone chains with y down, timeline values,
// cross-fades, event keys across loop boundaries, bounding-box tests, triangle clipping, and the
// readers' faults.
#include "Files/Animation/SkeletonRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace skeleton_runtime_test
{

namespace
{

// The tests build a rig from an atlas text and a JSON text, drive it through the runtime's C
// functions and compare the results with numbers worked out by hand. The readers turn the texts
// into skeleton data, over which a skeleton and an animation state are made. Poses come from
// setting an animation, then update, then apply; world values need spSkeleton_updateWorldTransform
// after a position or pose has changed. The y direction, the texture hooks and the records kept by
// the callbacks are global, so tests set, clear or restore them around their checks.
const char* const kAtlas =
    "# one page\n"
    "page hero.png 64 32\n"
    "region body 2 4 20 10\n"
    "region arm 30 0 8 8\n";

// A three-bone chain, a region, a bounding box, a clip and animations with every timeline kind.
const char* const kRig = R"({
  "bones": [
    {"name": "root"},
    {"name": "upper", "parent": "root", "x": 10, "rotation": 90},
    {"name": "lower", "parent": "upper", "x": 10, "y": 5, "scaleX": 2}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "hit", "bone": "root", "attachment": "box"},
    {"name": "mask", "bone": "root", "attachment": "clip"},
    {"name": "arm", "bone": "lower", "attachment": "arm", "color": "ff000080", "blend": "additive"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "body": {"body": {"width": 20, "height": 10}},
      "hit": {"box": {"type": "boundingbox", "vertices": [0, 0, 10, 0, 10, 10, 0, 10]}},
      "mask": {"clip": {"type": "clipping", "end": "arm", "vertices": [0, 0, 10, 0, 0, 10]}},
      "arm": {"arm": {"width": 8, "height": 8}}
    }}
  ],
  "events": [{"name": "step", "int": 7, "string": "left"}, {"name": "land", "float": 0.5}],
  "animations": [
    {"name": "walk",
     "bones": {"upper": {
        "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90},
                   {"time": 2, "angle": 30, "curve": "stepped"}, {"time": 3, "angle": 60}],
        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 20, "y": -10}]}},
     "slots": {"arm": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "00000000"}],
                       "attachment": [{"time": 1, "name": ""}]}}},
    {"name": "still", "bones": {"upper": {"rotate": [{"time": 0, "angle": 0}]}}},
    {"name": "turned", "bones": {"upper": {"rotate": [{"time": 0, "angle": 90}]}}},
    {"name": "tick", "events": [{"time": 0.25, "name": "step"}, {"time": 0.75, "name": "land", "string": "hard"}],
     "bones": {"root": {"rotate": [{"time": 1, "angle": 0}]}}}
  ]
})";

// Paths seen by the load hook, gathered over all rigs made so far. Only the atlas test clears the
// vector, so a test that wants its own rig's path has to look at the last entry.
std::vector<std::string> g_pagePaths;
// Counts dispose-hook calls across rigs, so it must be zeroed before the rig whose pages are to be
// counted.
int g_pagesDisposed = 0;

// A rig from the texts above, with a skeleton and an animation state over it.
struct Rig
{
    // A failed JSON read leaves data, skeleton, stateData and state null and the reason in
    // reader->error. The constructor itself reports nothing, so tests assert on skeleton or state
    // before using them.
    explicit Rig(const char* json = kRig)
    {
        // The hooks have to be in place before spAtlas_create, which reports its pages through
        // them while it reads the text.
        spSetTextureHooks(
            [](spAtlasPage* page, const char* path) {
                g_pagePaths.emplace_back(path);
                // The page stands in for its own texture object. That lets the region test check
                // that the pointer set here reaches the region attachment.
                page->rendererObject = page;
            },
            [](spAtlasPage*) { ++g_pagesDisposed; });
        // The length is counted without the closing zero. The directory "art/" is put in front of
        // the page name, giving "art/hero.png".
        atlas =
            spAtlas_create(kAtlas, static_cast<int>(std::string(kAtlas).size()), "art/", nullptr);
        reader = spSkeletonJson_create(atlas);
        data = spSkeletonJson_readSkeletonData(reader, json);
        if (data != nullptr)
        {
            skeleton = spSkeleton_create(data);
            stateData = spAnimationStateData_create(data);
            state = spAnimationState_create(stateData);
        }
    }
    // Disposal runs against the order of creation, so nothing outlives the data it points into.
    // After a failed read the first four calls get null, so those functions have to accept it.
    ~Rig()
    {
        spAnimationState_dispose(state);
        spAnimationStateData_dispose(stateData);
        spSkeleton_dispose(skeleton);
        spSkeletonData_dispose(data);
        spSkeletonJson_dispose(reader);
        spAtlas_dispose(atlas);
        // Cleared last, because disposing the atlas still calls the dispose hook that counts
        // pages. The next rig installs the hooks again.
        spSetTextureHooks(nullptr, nullptr);
    }
    spBone* Bone(const char* name) const { return spSkeleton_findBone(skeleton, name); }
    spSlot* Slot(const char* name) const { return spSkeleton_findSlot(skeleton, name); }

    spAtlas* atlas = nullptr;
    spSkeletonJson* reader = nullptr;
    spSkeletonData* data = nullptr;
    spSkeleton* skeleton = nullptr;
    spAnimationStateData* stateData = nullptr;
    spAnimationState* state = nullptr;
};

TEST(SkeletonRuntime, ThreeBoneChainWorldTransforms)
{
    struct Case
    {
        int yDown;
        // Expected values for a root at (100, 50). With y up, upper's x axis is (0, 1) and its y
        // axis (-1, 0), so lower's (10, 5) lands at (110 - 5, 50 + 10) = (105, 60). With y down
        // the x axis becomes (0, -1), giving (105, 40).
        float upperX, upperY, lowerX, lowerY, lowerRotation;
    };
    // upper: 10 along the root, turned 90 degrees; lower: (10, 5) along upper, scaled 2 on x.
    // With y down the turn points up the screen.
    const Case cases[] = {
        {1, 110.0f, 50.0f, 105.0f, 40.0f, -90.0f},
        {0, 110.0f, 50.0f, 105.0f, 60.0f, 90.0f},
    };
    for (const Case& c : cases)
    {
        Rig rig;
        ASSERT_NE(rig.skeleton, nullptr) << rig.reader->error;
        // The flag is read when world transforms are computed, so it must be set before the update
        // below.
        spBone_setYDown(c.yDown);
        rig.skeleton->x = 100.0f;
        rig.skeleton->y = 50.0f;
        spSkeleton_updateWorldTransform(rig.skeleton);
        const spBone* upper = rig.Bone("upper");
        const spBone* lower = rig.Bone("lower");
        EXPECT_NEAR(upper->worldX, c.upperX, 1e-4f) << c.yDown;
        EXPECT_NEAR(upper->worldY, c.upperY, 1e-4f) << c.yDown;
        EXPECT_NEAR(lower->worldX, c.lowerX, 1e-4f) << c.yDown;
        EXPECT_NEAR(lower->worldY, c.lowerY, 1e-4f) << c.yDown;
        EXPECT_NEAR(spBone_getWorldRotationX(lower), c.lowerRotation, 1e-3f);
        // The world scale is the length of the bone's axis, so the turn inherited from upper
        // leaves lower's 2 and 1 unchanged.
        EXPECT_NEAR(spBone_getWorldScaleX(lower), 2.0f, 1e-5f);
        EXPECT_NEAR(spBone_getWorldScaleY(lower), 1.0f, 1e-5f);
        float lx = 0.0f;
        float ly = 0.0f;
        // The inverse direction: lower's world position, taken back into upper's space, must give
        // lower's own setup offset (10, 5) for either y direction.
        spBone_worldToLocal(upper, c.lowerX, c.lowerY, &lx, &ly);
        EXPECT_NEAR(lx, 10.0f, 1e-4f);
        EXPECT_NEAR(ly, 5.0f, 1e-4f);
    }
    // The flag is global and outlives the rig, so it goes back to 0 for the tests that follow.
    spBone_setYDown(0);
}

TEST(SkeletonRuntime, RegionCornersAndTextureCoordinates)
{
    Rig rig;
    ASSERT_NE(rig.skeleton, nullptr) << rig.reader->error;
    // Earlier rigs may have added paths too, so only the last one is sure to be this rig's.
    EXPECT_EQ(g_pagePaths.back(), "art/hero.png");
    spBone_setYDown(1);
    rig.skeleton->x = 100.0f;
    rig.skeleton->y = 50.0f;
    spSkeleton_updateWorldTransform(rig.skeleton);
    const spSlot* body = rig.Slot("body");
    ASSERT_NE(body->attachment, nullptr);
    ASSERT_EQ(body->attachment->type, SP_ATTACHMENT_REGION);
    const auto* region = static_cast<const spRegionAttachment*>(body->attachment);
    float corners[8] = {};
    // Offset 0 and stride 2 write the four corners as packed x, y pairs, which fill the eight
    // floats exactly.
    spRegionAttachment_computeWorldVertices(region, body->bone, corners, 0, 2);
    // Bottom left, top left, top right, bottom right of a 20 x 10 region on the screen.
    const float expected[8] = {90, 55, 90, 45, 110, 45, 110, 55};
    // The region sits at (2, 4) size 20 x 10 on a 64 x 32 page.
    const float u = 2.0f / 64, v = 4.0f / 32, u2 = 22.0f / 64, v2 = 14.0f / 32;
    // Same corner order as the positions above. Texture v grows downwards on the page, so the
    // bottom corners take v2 = 14 / 32 and the top ones v = 4 / 32.
    const float uvs[8] = {u, v2, u, v, u2, v, u2, v2};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_NEAR(corners[i], expected[i], 1e-4f) << i;
        EXPECT_FLOAT_EQ(region->uvs[i], uvs[i]) << i;
    }
    // The object set on the page by the load hook is passed on to the attachment, so code holding
    // only the attachment can reach the page.
    EXPECT_EQ(region->rendererObject, rig.atlas->pages[0]);
    const spSlot* arm = rig.Slot("arm");
    EXPECT_EQ(arm->data->blendMode, SP_BLEND_MODE_ADDITIVE);
    // The last two hex digits of "ff000080" are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(arm->color.a, 128.0f / 255.0f, 1e-6f);
    spBone_setYDown(0);
}

TEST(SkeletonRuntime, TimelineValuesAtTimes)
{
    struct Case
    {
        // Each row is reached in a single step on a new rig, so no earlier pose can leak into the
        // expected values.
        float time;  // track time reached by one update from 0
        // upper's setup: x 10, rotation 90; keyed values add to it.
        float rotation, x, y, armRed;
        bool armShown;
    };
    // At 0.5 s the angle is halfway from 0 to 90, and x has covered a quarter of its 20 units: 10
    // + 5 = 15. At 1.5 s the angle is halfway from 90 to 30, and x is 10 + 15 = 25. At 2.5 s the
    // translation is past its last key and stays at its final value, 10 + 20 = 30.
    const Case cases[] = {
        {0.5f, 45.0f + 90.0f, 15.0f, -2.5f, 0.5f, true},    // between keys 0 and 1
        {1.5f, 60.0f + 90.0f, 25.0f, -7.5f, 0.0f, false},   // past the colour and attachment keys
        {2.5f, 30.0f + 90.0f, 30.0f, -10.0f, 0.0f, false},  // a stepped key holds
        {3.5f, 45.0f + 90.0f, 15.0f, -2.5f, 0.5f, true},    // looped back to 0.5 s
    };
    for (const Case& c : cases)
    {
        Rig rig;
        ASSERT_NE(rig.state, nullptr) << rig.reader->error;
        // The last argument turns looping on, which the 3.5 s row needs: 3.5 less the duration of
        // 3 is 0.5.
        spTrackEntry* entry = spAnimationState_setAnimationByName(rig.state, 0, "walk", 1);
        ASSERT_NE(entry, nullptr);
        // The duration is the time of the latest key in any timeline, here the rotation key at 3
        // s; translation already ends at 2 s.
        EXPECT_FLOAT_EQ(entry->animation->duration, 3.0f);
        spAnimationState_update(rig.state, c.time);
        ASSERT_EQ(spAnimationState_apply(rig.state, rig.skeleton), 1);
        const spBone* upper = rig.Bone("upper");
        EXPECT_NEAR(upper->rotation, c.rotation, 1e-3f) << c.time;
        EXPECT_NEAR(upper->x, c.x, 1e-3f) << c.time;
        EXPECT_NEAR(upper->y, c.y, 1e-3f) << c.time;
        EXPECT_NEAR(rig.Slot("arm")->color.r, c.armRed, 1e-3f) << c.time;
        // The empty name keyed at 1 s clears the slot. In the looped row the state is applied only
        // once, at 0.5 s, so that key never acts and the setup attachment stays.
        EXPECT_EQ(rig.Slot("arm")->attachment != nullptr, c.armShown) << c.time;
    }
}

TEST(SkeletonRuntime, MixHalfwayBlendsTheTwoAnimations)
{
    Rig rig;
    ASSERT_NE(rig.state, nullptr) << rig.reader->error;
    // Mix times belong to an ordered pair of animations and are kept in the state data. This one
    // has to be set before the switch to "turned", whose track entry takes it over as mixDuration.
    spAnimationStateData_setMixByName(rig.stateData, "still", "turned", 0.4f);
    spAnimationState_setAnimationByName(rig.state, 0, "still", 1);
    spAnimationState_update(rig.state, 0.1f);
    spAnimationState_apply(rig.state, rig.skeleton);
    // "still" keys an angle of 0, which is added to upper's setup rotation of 90.
    EXPECT_NEAR(rig.Bone("upper")->rotation, 90.0f, 1e-4f);

    const spTrackEntry* mixed = spAnimationState_setAnimationByName(rig.state, 0, "turned", 1);
    EXPECT_FLOAT_EQ(mixed->mixDuration, 0.4f);
    spAnimationState_update(rig.state, 0.2f);
    spAnimationState_apply(rig.state, rig.skeleton);
    // 0.2 s of a 0.4 s mix is a weight of one half, so the added angle is 45, between 0 and 90: 90
    // + 45 = 135.
    EXPECT_NEAR(rig.Bone("upper")->rotation, 135.0f, 1e-3f);
    spAnimationState_update(rig.state, 0.3f);
    spAnimationState_apply(rig.state, rig.skeleton);
    // The mix has now run 0.5 s, longer than its 0.4 s. The weight stops at 1, giving 90 + 90, and
    // the finished entry is no longer linked as mixingFrom.
    EXPECT_NEAR(rig.Bone("upper")->rotation, 180.0f, 1e-3f);
    EXPECT_EQ(spAnimationState_getCurrent(rig.state, 0)->mixingFrom, nullptr);

    // No mix is set from "turned" to "walk": a plain switch.
    EXPECT_FLOAT_EQ(spAnimationState_setAnimationByName(rig.state, 0, "walk", 1)->mixDuration,
                    0.0f);
}

// One event as the listener saw it. The strings are copies, so a record can be read after the
// runtime has dropped the event.
struct Heard
{
    std::string name;
    int track;
    int intValue;
    float floatValue;
    std::string text;
};
// Filled by Listen, which has no other way to hand results to a test. Clear it before each update
// whose events are to be looked at.
std::vector<Heard> g_heard;

void Listen(spAnimationState*, spEventType type, spTrackEntry* entry, spEvent* event)
{
    // Any other kind of notification fails the test, so only event keys may reach this listener.
    // The assertion leaves Listen alone, not the test that called it.
    ASSERT_EQ(type, SP_ANIMATION_EVENT);
    // A track of -1 marks an event that came without an entry. The text is the key's own string if
    // it has one, else the default from the event's data; the numbers are taken from the event as
    // they are.
    g_heard.push_back({event->data->name, entry != nullptr ? entry->trackIndex : -1,
                       event->intValue, event->floatValue,
                       event->hasString ? event->stringValue : event->data->stringValue});
}

TEST(SkeletonRuntime, EventsPassedAcrossLoopBoundaries)
{
    Rig rig;
    ASSERT_NE(rig.state, nullptr) << rig.reader->error;
    rig.state->listener = Listen;
    // Track 1 rather than 0 makes the recorded track index tell something. The loop lasts 1 s
    // because of the bone key at 1; the last event lies at 0.75.
    spAnimationState_setAnimationByName(rig.state, 1, "tick", 1);
    struct Step
    {
        // Added to the time reached by the rows before, so the order of the rows matters: the
        // track stands at 0, 0.5, 1.1, 1.3, 3.3, 3.2 and 3.2.
        float delta;
        std::vector<std::string> names;
    };
    // Keys at 0.25 (step) and 0.75 (land) of a 1-s loop.
    const Step steps[] = {
        {0.0f, {}},
        {0.5f, {"step"}},
        {0.6f, {"land"}},                          // 1.1: over the loop boundary
        {0.2f, {"step"}},                          // 1.3
        {2.0f, {"land", "step", "land", "step"}},  // 3.3: two whole loops
        {-0.1f, {"step"}},                         // back over 3.25
        {0.0f, {}},                                // nothing twice
    };
    for (const Step& step : steps)
    {
        // Without this the names of earlier steps would be counted again.
        g_heard.clear();
        spAnimationState_update(rig.state, step.delta);
        spAnimationState_apply(rig.state, rig.skeleton);
        std::vector<std::string> names;
        for (const Heard& h : g_heard)
        {
            names.push_back(h.name);
        }
        EXPECT_EQ(names, step.names) << step.delta;
    }
    // 3.2 to 3.8: the values of each key, else of its event data.
    g_heard.clear();
    // The step from 3.2 to 3.8 passes 3.25 and 3.75. "step" there has no values of its own and
    // shows 7 and "left" from its data; "land" takes 0.5 from its data but has its own string
    // "hard".
    spAnimationState_update(rig.state, 0.6f);
    spAnimationState_apply(rig.state, rig.skeleton);
    ASSERT_EQ(g_heard.size(), 2u);
    EXPECT_EQ(g_heard[0].track, 1);
    EXPECT_EQ(g_heard[0].intValue, 7);
    EXPECT_EQ(g_heard[0].text, "left");
    EXPECT_FLOAT_EQ(g_heard[1].floatValue, 0.5f);
    EXPECT_EQ(g_heard[1].text, "hard");
}

TEST(SkeletonRuntime, BoundsContainPointsAndCrossSegments)
{
    Rig rig;
    ASSERT_NE(rig.skeleton, nullptr) << rig.reader->error;
    spBone_setYDown(1);
    rig.skeleton->x = 100.0f;
    rig.skeleton->y = 100.0f;
    spSkeleton_updateWorldTransform(rig.skeleton);
    // The bounds hold world polygons, so they are updated only after the skeleton's world
    // transforms.
    spSkeletonBounds* bounds = spSkeletonBounds_create();
    spSkeletonBounds_update(bounds, rig.skeleton, 1);
    // The 10 x 10 box spans x 100..110 and, with y down, y 90..100.
    ASSERT_EQ(bounds->count, 1);
    EXPECT_FLOAT_EQ(bounds->minX, 100.0f);
    EXPECT_FLOAT_EQ(bounds->minY, 90.0f);
    EXPECT_FLOAT_EQ(bounds->maxX, 110.0f);
    EXPECT_FLOAT_EQ(bounds->maxY, 100.0f);
    struct Point
    {
        float x, y;
        bool inside;
    };
    for (const Point& p : {Point{105, 95, true}, Point{100.5f, 99.5f, true}, Point{111, 95, false},
                           Point{105, 89, false}, Point{105, 101, false}})
    {
        EXPECT_EQ(spSkeletonBounds_containsPoint(bounds, p.x, p.y) != nullptr, p.inside)
            << p.x << "," << p.y;
    }
    struct Segment
    {
        float x1, y1, x2, y2;
        // Tells whether the segment meets an edge of the polygon. One that lies wholly inside
        // meets none and counts as false, even though its points are contained.
        bool crosses;
    };
    for (const Segment& s : {Segment{95, 95, 115, 95, true},    // through both sides
                             Segment{105, 80, 105, 92, true},   // into the top edge
                             Segment{101, 91, 109, 99, false},  // wholly inside
                             Segment{120, 0, 130, 10, false},   // far away
                             Segment{90, 80, 120, 110, true}})  // through two corners
    {
        EXPECT_EQ(spSkeletonBounds_intersectsSegment(bounds, s.x1, s.y1, s.x2, s.y2) != nullptr,
                  s.crosses)
            << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2;
    }
    // A box found by the tests above can be traded for its world polygon.
    EXPECT_NE(spSkeletonBounds_getPolygon(bounds, bounds->boundingBoxes[0]), nullptr);
    spSkeletonBounds_dispose(bounds);
    spBone_setYDown(0);
}

// Signed area of the triangle whose three indices start at t[i]; i must leave two more entries
// after it. Indices count vertices, so they are doubled to reach x, y pairs. The result is
// positive for corners running anticlockwise with y up: (0,0), (10,0), (5,5) gives 0.5 * (10 * 5 -
// 0 * 5) = 25.
float TriangleArea(const std::vector<float>& v, const std::vector<unsigned short>& t, size_t i)
{
    const float* a = &v[t[i] * 2];
    const float* b = &v[t[i + 1] * 2];
    const float* c = &v[t[i + 2] * 2];
    return 0.5f * ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
}

TEST(SkeletonRuntime, QuadClippedByTriangle)
{
    Rig rig;
    ASSERT_NE(rig.skeleton, nullptr) << rig.reader->error;
    // With y up and the skeleton at the origin, the mask's world corners equal the numbers in the
    // JSON, so they can be compared directly with the quad below.
    spBone_setYDown(0);
    spSkeleton_updateWorldTransform(rig.skeleton);
    spSlot* mask = rig.Slot("mask");
    ASSERT_EQ(mask->attachment->type, SP_ATTACHMENT_CLIPPING);
    spSkeletonClipping* clipper = spSkeletonClipping_create();
    // The result 6 matches the three x, y pairs of the mask's polygon.
    EXPECT_EQ(spSkeletonClipping_clipStart(clipper, mask,
                                           static_cast<spClippingAttachment*>(mask->attachment)),
              6);
    EXPECT_TRUE(spSkeletonClipping_isClipping(clipper));
    // The square 0..10 as two triangles, with texture coordinates of a tenth of the position;
    // the clip keeps the half below x + y = 10.
    const float quad[8] = {0, 0, 10, 0, 10, 10, 0, 10};
    const float uvs[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    // The quad is split along the diagonal from (0,0) to (10,10), and both triangles run the same
    // way round.
    const unsigned short triangles[6] = {0, 1, 2, 2, 3, 0};
    spSkeletonClipping_clipTriangles(clipper, quad, 8, triangles, 6, uvs, 2);
    // References into the clipper's own buffers, so they may not be used once it is disposed.
    const auto& v = clipper->clippedVertices;
    const auto& t = clipper->clippedTriangles;
    // Each input triangle is clipped on its own, so (0,0) and (5,5) appear twice: six vertices,
    // twelve floats.
    ASSERT_EQ(v.size(), 12u);  // two triangles: (0,0) (10,0) (5,5) and (5,5) (0,10) (0,0)
    ASSERT_EQ(t.size(), 6u);
    float area = 0.0f;
    for (size_t i = 0; i < t.size(); i += 3)
    {
        EXPECT_GT(TriangleArea(v, t, i), 0.0f);  // the quad's winding is kept
        area += TriangleArea(v, t, i);
    }
    // Two triangles of 25 each, half of the square's 100. A lost or doubled piece would change the
    // sum.
    EXPECT_NEAR(area, 50.0f, 1e-3f);
    int atCentre = 0;
    for (size_t i = 0; i < v.size(); i += 2)
    {
        EXPECT_LE(v[i] + v[i + 1], 10.0f + 1e-4f);
        // New corners get interpolated texture coordinates: the cut at (5,5) must carry (0.5,
        // 0.5).
        EXPECT_NEAR(clipper->clippedUVs[i], v[i] / 10.0f, 1e-5f);
        EXPECT_NEAR(clipper->clippedUVs[i + 1], v[i + 1] / 10.0f, 1e-5f);
        atCentre += std::fabs(v[i] - 5.0f) < 1e-4f && std::fabs(v[i + 1] - 5.0f) < 1e-4f;
    }
    // The diagonal meets the clip edge at (5,5), and each of the two output triangles has its own
    // copy.
    EXPECT_EQ(atCentre, 2);
    // The clip ends after its end slot only.
    spSkeletonClipping_clipEnd(clipper, rig.Slot("body"));
    EXPECT_TRUE(spSkeletonClipping_isClipping(clipper));
    spSkeletonClipping_clipEnd(clipper, rig.Slot("arm"));
    EXPECT_FALSE(spSkeletonClipping_isClipping(clipper));
    spSkeletonClipping_dispose(clipper);
}

TEST(SkeletonRuntime, SkinsAndSetupPose)
{
    Rig rig;
    ASSERT_NE(rig.skeleton, nullptr) << rig.reader->error;
    EXPECT_EQ(rig.data->defaultSkin, rig.data->skins[0]);
    EXPECT_EQ(rig.data->defaultSkin->name, "default");
    spSlot* body = rig.Slot("body");
    const spAttachment* setup = body->attachment;
    // The slot is emptied first, so that finding the attachment again below proves the setup pose
    // put it back.
    spSlot_setAttachment(body, nullptr);
    // An unknown skin is answered with 0, a known one with 1.
    EXPECT_EQ(spSkeleton_setSkinByName(rig.skeleton, "nope"), 0);
    EXPECT_EQ(spSkeleton_setSkinByName(rig.skeleton, "default"), 1);
    spSkeleton_setSlotsToSetupPose(rig.skeleton);
    EXPECT_EQ(body->attachment, setup);
    EXPECT_EQ(spSkin_getAttachment(rig.skeleton->skin, body->data->index, "body"), setup);
    // Lookup goes by slot index and name together. "arm" exists in this skin, but under another
    // slot.
    EXPECT_EQ(spSkin_getAttachment(rig.skeleton->skin, body->data->index, "arm"), nullptr);
}

TEST(SkeletonRuntime, ReaderFaultsAndIgnoredParts)
{
    struct Case
    {
        const char* json;
        const char* error;  // part of the reader's text; null: reads, with this note ignored
        const char* ignored;
    };
    // The second row fails because a parent has to be listed before its child. In the mesh row
    // three vertices allow indices 0 to 2, so 3 is out of range.
    const Case cases[] = {
        {"{\"bones\": [", "Invalid JSON", nullptr},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "parent bone not found",
         nullptr},
        {R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "x"}]})",
         "slot bone not found", nullptr},
        {R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}], "skins": [{"name": "default",
            "attachments": {"s": {"m": {"type": "mesh", "path": "body", "vertices": [0,0,1,0,0,1],
            "uvs": [0,0,1,0,0,1], "triangles": [0,1,3]}}}}]})",
         "triangle index out of range", nullptr},
        {R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}], "skins": [{"name": "default",
            "attachments": {"s": {"x": {"path": "missing"}}}}]})",
         "Region not found: missing", nullptr},
        {R"({"bones": [{"name": "r"}], "animations": [{"name": "a", "events": [{"time": 0, "name": "e"}]}]})",
         "event not found: e", nullptr},
        {R"({"bones": [{"name": "r"}], "animations": [{"name": "a", "bones": {"r": {"rotate":
            [{"time": 1}, {"time": 0.5}]}}}]})",
         "key times must not go back", nullptr},
        {R"({"bones": [{"name": "r"}], "ik": [{"name": "k"}], "slots": [{"name": "s", "bone": "r"}],
            "skins": [{"name": "default", "attachments": {"s": {"p": {"type": "point"}}}}]})",
         nullptr, "ik constraints, point attachments"},
    };
    for (const Case& c : cases)
    {
        // The atlas is the usual one whatever the JSON. The mesh's "body" is therefore found and
        // its triangle fault can show, while "missing" fails at the region lookup.
        Rig rig(c.json);
        if (c.error != nullptr)
        {
            EXPECT_EQ(rig.data, nullptr) << c.json;
            // Only a part is searched for, so the reader may add details around it.
            EXPECT_NE(rig.reader->error.find(c.error), std::string::npos)
                << rig.reader->error << " / " << c.error;
        }
        else
        {
            ASSERT_NE(rig.data, nullptr) << rig.reader->error;
            // Compared whole: the skipped kinds are joined with a comma in one text, and reading
            // still succeeds.
            EXPECT_EQ(rig.reader->ignored, c.ignored);
        }
    }
}

TEST(SkeletonRuntime, AtlasPagesRegionsAndFaults)
{
    // Rigs of earlier tests have changed both records, and exact values are compared below.
    g_pagesDisposed = 0;
    g_pagePaths.clear();
    {
        Rig rig;
        ASSERT_EQ(rig.atlas->pages.size(), 1u);
        EXPECT_EQ(rig.atlas->pages[0]->name, "hero.png");
        EXPECT_EQ(rig.atlas->pages[0]->width, 64);
        ASSERT_EQ(rig.atlas->regions.size(), 2u);
        EXPECT_EQ(rig.atlas->regions[1]->name, "arm");
        EXPECT_EQ(rig.atlas->regions[1]->x, 30);
        EXPECT_EQ(g_pagePaths, std::vector<std::string>{"art/hero.png"});
    }
    // The rig's destructor has run at the end of the block, so its single page was disposed
    // exactly once.
    EXPECT_EQ(g_pagesDisposed, 1);
    // A region before any page, a page without its height, and an unknown keyword: each must make
    // the whole atlas fail.
    for (const char* bad : {"region early 0 0 1 1\n", "page p 4\n", "pages p 4 4\n"})
    {
        EXPECT_EQ(spAtlas_create(bad, static_cast<int>(std::string(bad).size()), "", nullptr),
                  nullptr)
            << bad;
    }
}

}  // namespace

}  // namespace skeleton_runtime_test
