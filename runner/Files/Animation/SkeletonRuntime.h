// The runner's skeletal-animation runtime: skeleton data read from a skeleton text and an atlas
// text, per-instance skeletons with bones, slots and skins, animation state with tracks, mixing
// and event keys, attachments with their world vertices, bounding boxes and triangle clipping.
// Skeleton sprites (CSkeletonSprite) and instances (CSkeletonInstance) call it by the operation
// names below. Thread: whoever owns an object; the hooks are set once at start-up.
//
// Skeleton text (JSON, one object; unknown keys are ignored):
//   "bones":  [{"name", "parent" (absent for the root), "length", "x", "y", "rotation", "scaleX",
//               "scaleY", "shearX", "shearY", "transform": "normal" | "onlyTranslation" |
//               "noRotationOrReflection" | "noScale" | "noScaleOrReflection"}]; parents come
//             before their children and the first bone is the root.
//   "slots":  [{"name", "bone", "color": "RRGGBBAA", "dark": "RRGGBB", "attachment",
//               "blend": "normal" | "additive" | "multiply" | "screen"}]; array order is the
//             setup draw order.
//   "skins":  [{"name", "attachments": {slot name: {attachment name: attachment}}}]; the skin
//             named "default" (else the first) is the default skin.
//             attachment: {"type": "region" | "mesh" | "boundingbox" | "clipping", "path",
//               "x", "y", "rotation", "scaleX", "scaleY", "width", "height", "color",
//               "vertices": [x, y, ...], "uvs": [u, v, ...] (mesh), "triangles": [...] (mesh),
//               "end": slot name (clipping)}.
//   "events": [{"name", "int", "float", "string"}].
//   "animations": [{"name", "bones": {bone name: {"rotate": [{"time", "angle"}],
//               "translate" | "scale" | "shear": [{"time", "x", "y"}]}},
//               "slots": {slot name: {"attachment": [{"time", "name"}],
//               "color": [{"time", "color"}]}},
//               "events": [{"time", "name", "int", "float", "string"}]}];
//             any key may carry "curve": "stepped" (hold until the next key); every other curve
//             is read as linear.
// Not built, ignored with one note in spSkeletonJson::ignored: constraints ("ik", "transform",
// "path"), weighted meshes, linked meshes, path and point attachments, deform timelines. Bones
// with a transform other than "normal" keep it in their data and are posed as normal.
//
// Atlas text: lines, blank ones and those starting with '#' skipped:
//   page <file name> <width> <height>
//   region <name> <x> <y> <width> <height> [<offset x> <offset y> <original w> <original h>]
// Regions belong to the page above them. Names hold no spaces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct spAtlas;
struct spAtlasPage;
struct spSkeletonData;

// ----------------------------------------------------------------------------------------------
// Hooks

// Where the runtime's objects are allocated; malloc and free until set.
void spSetAllocator(void* (*allocate)(size_t size), void (*release)(void* p));
// Called once per page while an atlas is read (must set the page's renderer object, width and
// height; path is the folder given to spAtlas_create followed by the page name) and for every
// page while an atlas is disposed.
void spSetTextureHooks(void (*createTexture)(spAtlasPage* page, const char* path),
                       void (*disposeTexture)(spAtlasPage* page));

// ----------------------------------------------------------------------------------------------
// Colours

struct spColor
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};
void spColor_setFromFloats(spColor* color, float r, float g, float b, float a);
// Each channel into [0, 1].
void spColor_clamp(spColor* color);

// ----------------------------------------------------------------------------------------------
// Atlas

struct spAtlasPage
{
    std::string name;
    int width = 0;
    int height = 0;
    void* rendererObject = nullptr;  // may be set by the texture hook
    int texture = -1;                // the runner's texture id, set by the texture hook
    spAtlas* atlas = nullptr;
};

struct spAtlasRegion
{
    std::string name;
    spAtlasPage* page = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float u = 0.0f;  // top-left and bottom-right texture coordinates
    float v = 0.0f;
    float u2 = 0.0f;
    float v2 = 0.0f;
    int offsetX =
        0;  // where the packed rectangle sits in the original image (from its bottom left)
    int offsetY = 0;
    int originalWidth = 0;
    int originalHeight = 0;
};

struct spAtlas
{
    std::vector<spAtlasPage*> pages;      // owned, in file order
    std::vector<spAtlasRegion*> regions;  // owned
    void* rendererObject = nullptr;
};

// Reads an atlas text; the texture hook runs once per page. Null for a malformed text.
spAtlas* spAtlas_create(const char* text, int length, const char* dir, void* rendererObject);
spAtlasRegion* spAtlas_findRegion(const spAtlas* atlas, const char* name);
// Calls the dispose hook for every page.
void spAtlas_dispose(spAtlas* atlas);
// A page or region added to an atlas built by hand (spAtlas_create of an empty text); the
// texture hook is not called. The region's texture coordinates are the caller's.
spAtlasPage* spAtlasPage_create(spAtlas* atlas, const char* name);
spAtlasRegion* spAtlasRegion_create(spAtlas* atlas, spAtlasPage* page, const char* name);

// ----------------------------------------------------------------------------------------------
// Attachments

enum spAttachmentType
{
    SP_ATTACHMENT_REGION,
    SP_ATTACHMENT_BOUNDING_BOX,
    SP_ATTACHMENT_MESH,
    SP_ATTACHMENT_CLIPPING,
};

struct spSlotData;
struct spSlot;
struct spBone;

struct spAttachment
{
    std::string name;
    spAttachmentType type = SP_ATTACHMENT_REGION;
    virtual ~spAttachment() = default;
};

// A textured rectangle around (x, y) of its bone.
struct spRegionAttachment : spAttachment
{
    std::string path;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float width = 0.0f;
    float height = 0.0f;
    spColor color;
    // Corners in the bone's space, in the order bottom left, top left, top right, bottom right
    // (y up), and their texture coordinates; filled by spRegionAttachment_updateOffset and
    // spRegionAttachment_setRegion.
    float offset[8] = {};
    float uvs[8] = {};
    spAtlasRegion* region = nullptr;
    void* rendererObject = nullptr;  // the region's page
};
void spRegionAttachment_setRegion(spRegionAttachment* attachment, spAtlasRegion* region);
void spRegionAttachment_updateOffset(spRegionAttachment* attachment);
void spRegionAttachment_computeWorldVertices(const spRegionAttachment* attachment,
                                             const spBone* bone, float* out, int offset,
                                             int stride);

// Vertices in the space of the slot's bone (unweighted).
struct spVertexAttachment : spAttachment
{
    std::vector<float> vertices;
    int worldVerticesLength = 0;  // floats
};
// count floats from start, written as pairs every stride floats from offset.
void spVertexAttachment_computeWorldVertices(const spVertexAttachment* attachment,
                                             const spSlot* slot, int start, int count, float* out,
                                             int offset, int stride);

struct spBoundingBoxAttachment : spVertexAttachment
{};

struct spClippingAttachment : spVertexAttachment
{
    spSlotData* endSlot = nullptr;  // clipping ends after this slot; null clips to the end
};

struct spMeshAttachment : spVertexAttachment
{
    std::string path;
    std::vector<float> regionUVs;  // in [0, 1] of the region
    std::vector<float> uvs;        // in the page
    std::vector<unsigned short> triangles;
    spColor color;
    spAtlasRegion* region = nullptr;
    void* rendererObject = nullptr;
};
void spMeshAttachment_updateUVs(spMeshAttachment* attachment);

void spAttachment_dispose(spAttachment* attachment);

// Makes attachments; the atlas loader finds region and mesh textures by path in its atlas.
struct spAttachmentLoader
{
    spAtlas* atlas = nullptr;
    std::string error;  // why the last attachment could not be made
};
spAttachmentLoader* spAtlasAttachmentLoader_create(spAtlas* atlas);
struct spSkin;
spAttachment* spAttachmentLoader_createAttachment(spAttachmentLoader* loader, spSkin* skin,
                                                  spAttachmentType type, const char* name,
                                                  const char* path);
void spAttachmentLoader_dispose(spAttachmentLoader* loader);

// ----------------------------------------------------------------------------------------------
// Skeleton data

enum spTransformMode
{
    SP_TRANSFORMMODE_NORMAL,
    SP_TRANSFORMMODE_ONLYTRANSLATION,
    SP_TRANSFORMMODE_NOROTATIONORREFLECTION,
    SP_TRANSFORMMODE_NOSCALE,
    SP_TRANSFORMMODE_NOSCALEORREFLECTION,
};

enum spBlendMode
{
    SP_BLEND_MODE_NORMAL,
    SP_BLEND_MODE_ADDITIVE,
    SP_BLEND_MODE_MULTIPLY,
    SP_BLEND_MODE_SCREEN,
};

struct spBoneData
{
    int index = 0;
    std::string name;
    spBoneData* parent = nullptr;
    float length = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float shearX = 0.0f;
    float shearY = 0.0f;
    spTransformMode transformMode = SP_TRANSFORMMODE_NORMAL;
};

struct spSlotData
{
    int index = 0;
    std::string name;
    spBoneData* boneData = nullptr;
    std::string attachmentName;  // "" for none
    bool hasAttachmentName = false;
    spColor color;
    bool hasDarkColor = false;
    spColor darkColor{0.0f, 0.0f, 0.0f, 1.0f};
    spBlendMode blendMode = SP_BLEND_MODE_NORMAL;
};

struct spSkin
{
    std::string name;
    struct Entry
    {
        int slotIndex = 0;
        std::string name;
        spAttachment* attachment = nullptr;  // owned
    };
    std::vector<Entry> entries;
};
spSkin* spSkin_create(const char* name);
// Adds (or replaces) an attachment; the skin owns it.
void spSkin_setAttachment(spSkin* skin, int slotIndex, const char* name, spAttachment* attachment);
spAttachment* spSkin_getAttachment(const spSkin* skin, int slotIndex, const char* name);
void spSkin_dispose(spSkin* skin);

struct spEventData
{
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    bool hasString = false;
};

struct spEvent
{
    spEventData* data = nullptr;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    bool hasString = false;  // else the data's string applies
};

enum spTimelineType
{
    SP_TIMELINE_ROTATE,
    SP_TIMELINE_TRANSLATE,
    SP_TIMELINE_SCALE,
    SP_TIMELINE_SHEAR,
    SP_TIMELINE_ATTACHMENT,
    SP_TIMELINE_COLOR,
    SP_TIMELINE_EVENT,
};

// One timeline: keys sorted by time. Rotate keys hold one value, translate, scale and shear two,
// colour four; attachment keys hold a name, event keys an event.
struct spTimeline
{
    spTimelineType type = SP_TIMELINE_ROTATE;
    int index = 0;  // bone or slot index
    std::vector<float> times;
    std::vector<float> values;           // times.size() x the key width
    std::vector<unsigned char> stepped;  // per key: hold the value until the next key
    std::vector<std::string> names;      // attachment keys ("" clears)
    std::vector<spEvent*> events;        // event keys, owned
};

struct spAnimation
{
    std::string name;
    float duration = 0.0f;
    std::vector<spTimeline*> timelines;  // owned
};
// The animation's event timeline, or null.
const spTimeline* spAnimation_findEventTimeline(const spAnimation* animation);

struct spSkeletonData
{
    std::vector<spBoneData*> bones;  // owned; parents first, the root first
    std::vector<spSlotData*> slots;
    std::vector<spSkin*> skins;  // the default skin first
    spSkin* defaultSkin = nullptr;
    std::vector<spEventData*> events;
    std::vector<spAnimation*> animations;
};
spAnimation* spSkeletonData_findAnimation(const spSkeletonData* data, const char* name);
spBoneData* spSkeletonData_findBone(const spSkeletonData* data, const char* name);
spSlotData* spSkeletonData_findSlot(const spSkeletonData* data, const char* name);
spSkin* spSkeletonData_findSkin(const spSkeletonData* data, const char* name);
void spSkeletonData_dispose(spSkeletonData* data);

struct spSkeletonJson
{
    spAttachmentLoader* attachmentLoader = nullptr;  // owned
    float scale = 1.0f;
    std::string error;    // why the last read failed
    std::string ignored;  // what the last read left out, "" when nothing
};
spSkeletonJson* spSkeletonJson_create(spAtlas* atlas);
// Null on failure, with the reason in json->error.
spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* json, const char* text);
void spSkeletonJson_dispose(spSkeletonJson* json);

// ----------------------------------------------------------------------------------------------
// Skeletons

struct spSkeleton;

struct spBone
{
    spBoneData* data = nullptr;
    spSkeleton* skeleton = nullptr;
    spBone* parent = nullptr;
    // Local pose.
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float shearX = 0.0f;
    float shearY = 0.0f;
    // The applied local pose of the last world update.
    float ax = 0.0f;
    float ay = 0.0f;
    float arotation = 0.0f;
    float ascaleX = 1.0f;
    float ascaleY = 1.0f;
    float ashearX = 0.0f;
    float ashearY = 0.0f;
    // World transform: world = (a b; c d) x local + (worldX, worldY).
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float worldX = 0.0f;
    float worldY = 0.0f;
};
// When set, the root flips the y axis so that y grows downwards in every pose.
void spBone_setYDown(int yDown);
int spBone_isYDown();
void spBone_setToSetupPose(spBone* bone);
void spBone_updateWorldTransform(spBone* bone);
float spBone_getWorldRotationX(const spBone* bone);  // degrees
float spBone_getWorldRotationY(const spBone* bone);
float spBone_getWorldScaleX(const spBone* bone);
float spBone_getWorldScaleY(const spBone* bone);
void spBone_worldToLocal(const spBone* bone, float worldX, float worldY, float* localX,
                         float* localY);
void spBone_localToWorld(const spBone* bone, float localX, float localY, float* worldX,
                         float* worldY);

struct spSlot
{
    spSlotData* data = nullptr;
    spBone* bone = nullptr;
    spColor color;
    spColor* darkColor = nullptr;  // points at darkColorValue when the slot data has one
    spColor darkColorValue{0.0f, 0.0f, 0.0f, 1.0f};
    spAttachment* attachment = nullptr;
};
void spSlot_setAttachment(spSlot* slot, spAttachment* attachment);
void spSlot_setToSetupPose(spSlot* slot);

struct spSkeleton
{
    spSkeletonData* data = nullptr;
    std::vector<spBone*> bones;      // owned, the data's order
    std::vector<spSlot*> slots;      // owned
    std::vector<spSlot*> drawOrder;  // the slots in draw order
    spSkin* skin = nullptr;
    spColor color;
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};
spSkeleton* spSkeleton_create(spSkeletonData* data);
void spSkeleton_dispose(spSkeleton* skeleton);
void spSkeleton_updateWorldTransform(spSkeleton* skeleton);
void spSkeleton_setToSetupPose(spSkeleton* skeleton);
void spSkeleton_setBonesToSetupPose(spSkeleton* skeleton);
void spSkeleton_setSlotsToSetupPose(spSkeleton* skeleton);
spBone* spSkeleton_findBone(const spSkeleton* skeleton, const char* name);
spSlot* spSkeleton_findSlot(const spSkeleton* skeleton, const char* name);
// Switches skins: slots showing an attachment of the old skin take the new skin's attachment of
// the same name; without an old skin each slot takes its setup attachment from the new skin.
void spSkeleton_setSkin(spSkeleton* skeleton, spSkin* skin);
// 0 when no skin has that name (null clears the skin).
int spSkeleton_setSkinByName(spSkeleton* skeleton, const char* name);
// The attachment of that name for the slot in the skeleton's skin, else in the default skin.
spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* skeleton, int slotIndex,
                                                   const char* name);

// ----------------------------------------------------------------------------------------------
// Animation state

struct spAnimationStateData
{
    spSkeletonData* skeletonData = nullptr;
    float defaultMix = 0.0f;
    struct Mix
    {
        const spAnimation* from = nullptr;
        const spAnimation* to = nullptr;
        float duration = 0.0f;
    };
    std::vector<Mix> mixes;
};
spAnimationStateData* spAnimationStateData_create(spSkeletonData* data);
void spAnimationStateData_dispose(spAnimationStateData* data);
void spAnimationStateData_setMix(spAnimationStateData* data, const spAnimation* from,
                                 const spAnimation* to, float duration);
// Nothing when either name is not an animation of the data.
void spAnimationStateData_setMixByName(spAnimationStateData* data, const char* from, const char* to,
                                       float duration);
float spAnimationStateData_getMix(const spAnimationStateData* data, const spAnimation* from,
                                  const spAnimation* to);

struct spTrackEntry
{
    spAnimation* animation = nullptr;
    int trackIndex = 0;
    int loop = 0;
    float trackTime = 0.0f;  // seconds since the entry started (negative updates go back)
    float mixTime = 0.0f;
    float mixDuration = 0.0f;            // 0: no cross-fade from the previous entry
    spTrackEntry* mixingFrom = nullptr;  // owned while the cross-fade lasts
    // Track time of the last apply; event keys after it and up to trackTime fire next apply.
    float lastApplied = 0.0f;
    bool applied = false;
};
// The entry's time inside its animation: wrapped into [0, duration) when looping, else clamped.
float spTrackEntry_getAnimationTime(const spTrackEntry* entry);

enum spEventType
{
    SP_ANIMATION_EVENT,
};

struct spAnimationState;
using spAnimationStateListener = void (*)(spAnimationState* state, spEventType type,
                                          spTrackEntry* entry, spEvent* event);

struct spAnimationState
{
    spAnimationStateData* data = nullptr;
    std::vector<spTrackEntry*> tracks;  // owned; null entries are empty tracks
    spAnimationStateListener listener = nullptr;
    void* rendererObject = nullptr;
};
spAnimationState* spAnimationState_create(spAnimationStateData* data);
void spAnimationState_dispose(spAnimationState* state);
spTrackEntry* spAnimationState_setAnimation(spAnimationState* state, int trackIndex,
                                            spAnimation* animation, int loop);
spTrackEntry* spAnimationState_setAnimationByName(spAnimationState* state, int trackIndex,
                                                  const char* name, int loop);
void spAnimationState_clearTrack(spAnimationState* state, int trackIndex);
void spAnimationState_clearTracks(spAnimationState* state);
spTrackEntry* spAnimationState_getCurrent(const spAnimationState* state, int trackIndex);
// Advances every track by delta seconds (negative plays backwards) and the cross-fades.
void spAnimationState_update(spAnimationState* state, float delta);
// Poses the skeleton from the tracks, lower tracks first, and tells the listener of every event
// key passed since the last apply, in time order. 0 when nothing was applied.
int spAnimationState_apply(spAnimationState* state, spSkeleton* skeleton);

// ----------------------------------------------------------------------------------------------
// Bounding boxes

struct spPolygon
{
    std::vector<float> vertices;  // world x, y pairs
    int count = 0;                // floats
};
int spPolygon_containsPoint(const spPolygon* polygon, float x, float y);
int spPolygon_intersectsSegment(const spPolygon* polygon, float x1, float y1, float x2, float y2);

struct spSkeletonBounds
{
    int count = 0;
    std::vector<spBoundingBoxAttachment*> boundingBoxes;
    std::vector<spPolygon*> polygons;  // owned, boundingBoxes.size() of them in use
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
};
spSkeletonBounds* spSkeletonBounds_create();
void spSkeletonBounds_dispose(spSkeletonBounds* bounds);
// The shown bounding-box attachments of the skeleton in world space; their extent when
// updateAabb is set (all 0 without boxes).
void spSkeletonBounds_update(spSkeletonBounds* bounds, spSkeleton* skeleton, int updateAabb);
// The first box containing the point (even-odd rule), or null.
spBoundingBoxAttachment* spSkeletonBounds_containsPoint(spSkeletonBounds* bounds, float x, float y);
// The first box with an edge (the closing edge included) that the segment crosses, or null.
spBoundingBoxAttachment* spSkeletonBounds_intersectsSegment(spSkeletonBounds* bounds, float x1,
                                                            float y1, float x2, float y2);
spPolygon* spSkeletonBounds_getPolygon(spSkeletonBounds* bounds,
                                       const spBoundingBoxAttachment* box);

// ----------------------------------------------------------------------------------------------
// Clipping

// Clips triangles to the (convex) polygon of a clipping attachment from its slot until its end
// slot.
struct spSkeletonClipping
{
    spClippingAttachment* clipAttachment = nullptr;
    std::vector<float> clippingPolygon;  // world vertices, counter-clockwise in y-up terms
    std::vector<float> clippedVertices;
    std::vector<float> clippedUVs;
    std::vector<unsigned short> clippedTriangles;
};
spSkeletonClipping* spSkeletonClipping_create();
void spSkeletonClipping_dispose(spSkeletonClipping* clipping);
// Starts clipping with the attachment shown in the slot; the polygon count (floats), 0 when a
// clip is already active.
int spSkeletonClipping_clipStart(spSkeletonClipping* clipping, spSlot* slot,
                                 spClippingAttachment* clip);
int spSkeletonClipping_isClipping(const spSkeletonClipping* clipping);
// Ends the active clip when slot is its end slot.
void spSkeletonClipping_clipEnd(spSkeletonClipping* clipping, spSlot* slot);
// Ends the active clip.
void spSkeletonClipping_clipEnd2(spSkeletonClipping* clipping);
// Clips triangles (vertex and UV pairs every stride floats) into the clipped arrays.
void spSkeletonClipping_clipTriangles(spSkeletonClipping* clipping, const float* vertices,
                                      int verticesLength, const unsigned short* triangles,
                                      int trianglesLength, const float* uvs, int stride);
