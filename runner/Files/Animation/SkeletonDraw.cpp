// Skeleton drawing: the draw of an instance's own skeleton, the temporary and borrowed skeletons
// of the drawing built-ins, the slot loop (tint, dark tint, slot blend modes, clipping) and the
// lines of the bounding boxes.
//
// Slot geometry goes straight into the shared vertex batch as independent triangles in the
// 24-byte layout; the batch is flushed only when the dark tint uniform changes or the slot blend
// states change (the render-state cache does that).
#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/SkeletonRuntime.h"
#include "Files/Animation/SkeletonSprite.h"
#include "Files/Graphics/DrawShapes.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Instance/CInstance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Variable/GameClock.h"
#include "Host/Gpu/D3d11Codes.h"
#include "Platform/Console.h"

#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <vector>

namespace runner
{

namespace
{

using namespace host::d3d11;

// Turns a skeleton's pose into triangles and lines for the vertex batch. Each drawing method picks
// a record, either the instance's own or a short-lived one, sets animation and skin where asked,
// poses it, and passes its skeleton to the slot loop or its bounds to the line drawing. The y
// direction is set before each pose, and the pose has to come before the drawing, which reads the
// results. One static state, holding the scratch vertices and the last dark tint, is shared by all
// the draws.
constexpr int kTriangleList = 4;
constexpr int kLineList = 2;
constexpr const char* kDarkTintUniform = "kf_SpineTintBlackColour";

// Kept between draws so that the uniform lookup and the uniform write are repeated only when the
// shader or the value changes.
struct SkeletonDrawState
{
    // World vertices of the attachment being drawn; grows to the next power of two of the
    // need, never shrinks.
    std::vector<float> scratch;
    // The shader that darkTintUniform was looked up in; the index means nothing for another
    // shader.
    const CShaderResource* darkTintShader = nullptr;
    // -1 when there is no shader or the lookup found no such uniform; dark tinting is then
    // skipped.
    int darkTintUniform = -1;
    std::array<float, 4> lastDarkTint{};
};

SkeletonDrawState& State()
{
    static SkeletonDrawState state;
    return state;
}

// A request for 100 floats grows the buffer to 128. The pointer holds until the next call, which
// may move the buffer, and the contents are overwritten by the next slot.
float* Scratch(int floats)
{
    std::vector<float>& scratch = State().scratch;
    if (static_cast<size_t>(floats) > scratch.size())
    {
        scratch.resize(std::bit_ceil(static_cast<size_t>(floats)));
    }
    return scratch.data();
}

// A channel product as a colour byte: times 255, truncated, modulo 256.
uint32_t ChannelByte(float v)
{
    // 0.5 gives 127.5, cut to 127. A product above 1 wraps instead of saturating: 1.5 gives 382,
    // which becomes 126. The step through a signed 64-bit integer keeps negative products defined
    // before the mask.
    return static_cast<uint32_t>(static_cast<int64_t>(v * 255.0f)) & 0xFFu;
}

// The four blend states of a slot blend mode: source, destination (the alpha pair the same).
std::array<int32_t, 2> BlendPair(spBlendMode mode)
{
    switch (mode)
    {
        case SP_BLEND_MODE_ADDITIVE:
            return {kBlendSrcAlpha, kBlendOne};
        case SP_BLEND_MODE_MULTIPLY:
            return {kBlendDestColour, kBlendInvSrcAlpha};
        case SP_BLEND_MODE_SCREEN:
            return {kBlendOne, kBlendInvSrcColour};
        default:
            return {kBlendSrcAlpha, kBlendInvSrcAlpha};
    }
}

// Save and restore in Skeleton_DrawSlots both walk this array, so a saved value goes back to the
// state at the same index.
constexpr int kBlendStates[4] = {kRsSrcBlend, kRsDestBlend, kRsSrcBlendAlpha, kRsDestBlendAlpha};

// The texture id of an attachment's atlas page; -1 without one.
int PageTexture(void* rendererObject, const spAtlasRegion* region)
{
    // The attachment's own rendererObject wins; the region's page is the fallback when it is null.
    const auto* page = static_cast<const spAtlasPage*>(rendererObject);
    if (page == nullptr && region != nullptr)
    {
        page = region->page;
    }
    return page != nullptr ? page->texture : -1;
}

// One vertex per index, as independent triangles, split where the batch's request limit lies.
void EmitTriangles(CTexture* texture, const float* vertices, const float* uvs,
                   const unsigned short* indices, int indexCount, uint32_t colour)
{
    const float z = GR_GetDrawDepth();
    // Rounded down to a multiple of 3 so that no triangle is split between two requests: a limit
    // of 1000 would give pieces of 999.
    const int most = kVertexBatchMaxVerts - kVertexBatchMaxVerts % 3;
    for (int start = 0; start < indexCount; start += most)
    {
        const int count = std::min(most, indexCount - start);
        auto* v = static_cast<Vertex24*>(
            VertexBatch_Alloc(kTriangleList, texture, kVertexFormat24, count));
        // Without room in the batch, the rest of this slot's triangles are dropped; pieces already
        // written stay.
        if (v == nullptr)
        {
            return;
        }
        for (int i = 0; i < count; ++i)
        {
            // An index counts vertices, while positions and uvs are flat pairs of floats, so
            // vertex k starts at 2 * k in both arrays.
            const int k = indices[start + i];
            v[i] = Vertex24{uvs[2 * k],      uvs[2 * k + 1],      colour,
                            vertices[2 * k], vertices[2 * k + 1], z};
        }
    }
}

// The animation (null: the data's first) and skin (null: the default) of a draw, each set when
// it differs from the record's; true when the animation changed.
bool ApplyAnimationAndSkin(CSkeletonInstance& record, const char* animation, const char* skin)
{
    // Needs a record that already has its data and skeleton; the callers test the skeleton before
    // they call.
    spSkeletonData* data = record.GetSkeletonData();
    spSkeleton* skeleton = record.GetSkeleton();
    bool changed = false;
    const char* wanted = animation;
    if (wanted == nullptr && !data->animations.empty())
    {
        wanted = data->animations[0]->name.c_str();
    }
    // Names are compared as text. An animation the data does not have leaves the current one
    // running and counts as no change.
    if (wanted != nullptr && record.GetAnimationName(0) != std::string_view(wanted) &&
        spSkeletonData_findAnimation(data, wanted) != nullptr)
    {
        record.SetAnimation(wanted);
        changed = true;
    }
    const char* skinName = skin;
    // An unnamed default skin is passed over, as the skin is set by name below.
    if (skinName == nullptr && data->defaultSkin != nullptr && !data->defaultSkin->name.empty())
    {
        skinName = data->defaultSkin->name.c_str();
    }
    // Slots go back to the setup pose only after a successful skin change, so that they show
    // attachments of the new skin. Setting the skin again when it is already current would throw
    // away attachments chosen for the slots. A skin change alone does not make the result true.
    if (skinName != nullptr && (skeleton->skin == nullptr || skeleton->skin->name != skinName) &&
        spSkeleton_setSkinByName(skeleton, skinName) != 0)
    {
        spSkeleton_setSlotsToSetupPose(skeleton);
    }
    return changed;
}

// The record of a draw: the instance's own when it has one over this rig, else null.
CSkeletonInstance* OwnRecord(CInstance* instance, const spSkeletonData* data)
{
    if (instance == nullptr)
    {
        return nullptr;
    }
    CSkeletonInstance* record = instance->GetSkeletonInstance();
    // The data pointers must be identical: a record over another rig has other bones and slots and
    // cannot stand in for this sprite.
    return record != nullptr && record->GetSkeletonData() == data ? record : nullptr;
}

void BoundsLine(float x1, float y1, float x2, float y2, bool shaderCurrent)
{
    // Without a requested shader the ordinary line drawing does the work.
    if (!shaderCurrent)
    {
        Graphics_DrawLine(x1, y1, x2, y2);
        return;
    }
    // A shader may need texture coordinates: the batch's white texture with a textured layout.
    auto* v = static_cast<Vertex24*>(VertexBatch_Alloc(kLineList, nullptr, kVertexFormat24, 2));
    if (v == nullptr)
    {
        return;
    }
    // The lines take the current draw colour and draw alpha, not the colour passed for the
    // skeleton.
    const uint32_t word = WithDrawAlpha(DrawColour());
    const float z = GR_GetDrawDepth();
    v[0] = Vertex24{0, 0, word, x1, y1, z};
    v[1] = Vertex24{0, 0, word, x2, y2, z};
}

}  // namespace

// Expects a skeleton that is already posed, since bone and slot values are read as they are. The
// colour holds red in its low byte, then green and blue; its top byte is ignored because alpha
// comes separately.
void Skeleton_DrawSlots(CSkeletonSprite& sprite, spSkeleton* skeleton, uint32_t colour, float alpha)
{
    if (skeleton == nullptr)
    {
        return;
    }
    SkeletonDrawState& state = State();
    RenderStateCache& cache = GetRenderStateCache();
    // Read once, so the states are restored at the end exactly when they were saved here.
    const bool slotBlends = g_drawState.skeletonBlendModes;
    int32_t savedBlend[4] = {};
    if (slotBlends)
    {
        for (int i = 0; i < 4; ++i)
        {
            savedBlend[i] = cache.GetRenderState(kBlendStates[i]);
        }
    }
    const CShaderResource* shader = Shader_GetRequested();
    bool writeDarkTint = false;
    // A new shader has its own uniform, so the index is looked up again and the first write is
    // forced even if the value equals the last one sent to the previous shader.
    if (shader != state.darkTintShader)
    {
        state.darkTintShader = shader;
        state.darkTintUniform =
            shader != nullptr ? GR_D3D_GetShaderUniform(shader, kDarkTintUniform) : -1;
        writeDarkTint = true;
    }
    const float tintR = static_cast<float>(colour & 0xFF) / 255.0f;
    const float tintG = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    const float tintB = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
    // Two triangles over the corner order of the region attachments, sharing the edge between
    // corners 0 and 2.
    static constexpr unsigned short kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

    for (spSlot* slot : skeleton->drawOrder)
    {
        spAttachment* attachment = slot->attachment;
        if (attachment == nullptr)
        {
            continue;
        }
        // May be null, which the tests below treat as no clipping.
        spSkeletonClipping* clipper = sprite.GetExistingClipper();
        if (attachment->type == SP_ATTACHMENT_CLIPPING)
        {
            // A clipping shape draws nothing itself; it limits the slots after it. The continue
            // also skips the clipEnd at the foot of the loop for the slot that starts the clip.
            clipper = sprite.GetClipper();
            spSkeletonClipping_clipStart(clipper, slot,
                                         static_cast<spClippingAttachment*>(attachment));
            continue;
        }
        if (slotBlends)
        {
            const std::array<int32_t, 2> pair = BlendPair(slot->data->blendMode);
            cache.SetRenderState(kRsSrcBlend, pair[0]);
            cache.SetRenderState(kRsDestBlend, pair[1]);
            cache.SetRenderState(kRsSrcBlendAlpha, pair[0]);
            cache.SetRenderState(kRsDestBlendAlpha, pair[1]);
        }
        spColor attachmentColour;
        const float* uvs = nullptr;
        const unsigned short* indices = nullptr;
        int vertexFloats = 0;
        int indexCount = 0;
        int texture = -1;
        // Stays null for attachments with nothing to draw, such as bounding boxes. Those skip the
        // drawing but still reach clipEnd below, because a clip may end at their slot.
        float* world = nullptr;
        if (attachment->type == SP_ATTACHMENT_REGION)
        {
            const auto* region = static_cast<const spRegionAttachment*>(attachment);
            attachmentColour = region->color;
            world = Scratch(8);
            // Writes four x, y pairs from index 0 with a stride of 2, which fills the 8 floats
            // requested above.
            spRegionAttachment_computeWorldVertices(region, slot->bone, world, 0, 2);
            uvs = region->uvs;
            indices = kQuadIndices;
            vertexFloats = 8;
            indexCount = 6;
            texture = PageTexture(region->rendererObject, region->region);
        }
        else if (attachment->type == SP_ATTACHMENT_MESH)
        {
            const auto* mesh = static_cast<const spMeshAttachment*>(attachment);
            attachmentColour = mesh->color;
            vertexFloats = mesh->worldVerticesLength;
            // worldVerticesLength counts floats, two per vertex, and uvs must be at least as long.
            // A mesh whose uvs were not filled in is skipped here instead of being read past its
            // end.
            if (vertexFloats > 0 && mesh->uvs.size() >= static_cast<size_t>(vertexFloats))
            {
                world = Scratch(vertexFloats);
                spVertexAttachment_computeWorldVertices(mesh, slot, 0, vertexFloats, world, 0, 2);
                uvs = mesh->uvs.data();
                indices = mesh->triangles.data();
                indexCount = static_cast<int>(mesh->triangles.size());
            }
            texture = PageTexture(mesh->rendererObject, mesh->region);
        }
        if (world != nullptr)
        {
            const spColor& sk = skeleton->color;
            const spColor& sl = slot->color;
            // Skeleton, slot, attachment and draw tint multiply per channel, with red in the low
            // byte and alpha in the top one. A slot red of 0.5 with the other factors at 1 gives
            // 127, or 0x7F.
            const uint32_t word = ChannelByte(sk.r * sl.r * attachmentColour.r * tintR) |
                                  ChannelByte(sk.g * sl.g * attachmentColour.g * tintG) << 8 |
                                  ChannelByte(sk.b * sl.b * attachmentColour.b * tintB) << 16 |
                                  ChannelByte(sk.a * sl.a * attachmentColour.a * alpha) << 24;
            if (state.darkTintUniform >= 0)
            {
                // A slot without a dark colour sends zeros, which also clears the value left by a
                // tinted slot before it.
                const spColor dark =
                    slot->darkColor != nullptr ? *slot->darkColor : spColor{0.0f, 0.0f, 0.0f, 0.0f};
                const std::array<float, 4> value = {tintR * dark.r, tintG * dark.g, tintB * dark.b,
                                                    alpha};
                if (writeDarkTint || value != state.lastDarkTint)
                {
                    // The order matters: triangles already in the batch were meant for the old
                    // value and must go out first, and a pending shader has to be current before
                    // its uniform is set.
                    VertexBatch_Flush();
                    if (Shader_ChangePending())
                    {
                        Shader_Apply();
                    }
                    state.lastDarkTint = value;
                    GR_D3D_SetShaderUniformF(state.darkTintUniform, value);
                    writeDarkTint = false;
                }
            }
            const float* vertices = world;
            if (clipper != nullptr && spSkeletonClipping_isClipping(clipper) != 0)
            {
                // The clipper works on the same world positions and returns its own vertices, uvs
                // and triangles. All three must be swapped together, since the new indices refer
                // to the new vertices. A slot that is clipped away entirely leaves indexCount at 0
                // and is not emitted.
                spSkeletonClipping_clipTriangles(clipper, world, vertexFloats, indices, indexCount,
                                                 uvs, 2);
                vertices = clipper->clippedVertices.data();
                uvs = clipper->clippedUVs.data();
                indices = clipper->clippedTriangles.data();
                indexCount = static_cast<int>(clipper->clippedTriangles.size());
            }
            // Without a texture the slot is left out, but the clip handling below still runs.
            CTexture* page = texture >= 0 ? GR_Texture_GetCTexture(texture) : nullptr;
            if (indexCount > 0 && page != nullptr)
            {
                EmitTriangles(page, vertices, uvs, indices, indexCount, word);
            }
        }
        if (clipper != nullptr)
        {
            // The slot is passed along because a clip ends at the slot named by its clipping
            // attachment; at other slots it stays in force.
            spSkeletonClipping_clipEnd(clipper, slot);
        }
    }
    // Ends a clip whose end slot was not reached in the draw order. The clipper belongs to the
    // sprite, so an open clip would otherwise carry over into the sprite's next draw.
    if (spSkeletonClipping* clipper = sprite.GetExistingClipper())
    {
        spSkeletonClipping_clipEnd2(clipper);
    }
    if (slotBlends)
    {
        // Puts back the caller's blend states, which the slots have replaced.
        for (int i = 0; i < 4; ++i)
        {
            cache.SetRenderState(kBlendStates[i], savedBlend[i]);
        }
    }
}

// Draws the overall box as four lines, then the outline of each polygon. The bounds must have been
// updated by a pose first.
void Skeleton_DrawBounds(const spSkeletonBounds* bounds)
{
    if (bounds == nullptr)
    {
        return;
    }
    const bool shader = Shader_GetRequested() != nullptr;
    BoundsLine(bounds->minX, bounds->minY, bounds->minX, bounds->maxY, shader);
    BoundsLine(bounds->minX, bounds->maxY, bounds->maxX, bounds->maxY, shader);
    BoundsLine(bounds->maxX, bounds->maxY, bounds->maxX, bounds->minY, shader);
    BoundsLine(bounds->maxX, bounds->minY, bounds->minX, bounds->minY, shader);
    // Stops at the smaller of count and the list's size, so entries beyond count are not drawn and
    // the list is not overrun.
    for (int b = 0; b < bounds->count && static_cast<size_t>(b) < bounds->polygons.size(); ++b)
    {
        const spPolygon* polygon = bounds->polygons[b];
        // The count is in floats, so 8 floats make 4 points. The minimum with the vector's size
        // keeps reads inside the vertices present.
        const int n = std::min(polygon->count, static_cast<int>(polygon->vertices.size())) / 2;
        for (int i = 0; i < n; ++i)
        {
            // The last point joins the first: with 4 points the edges are 0-1, 1-2, 2-3 and 3-0.
            const int j = (i + 1) % n;
            BoundsLine(polygon->vertices[2 * i], polygon->vertices[2 * i + 1],
                       polygon->vertices[2 * j], polygon->vertices[2 * j + 1], shader);
        }
    }
}

// Searches just the attachments held in createdAttachments_, not those of the skins. A null name
// finds nothing.
spAttachment* CSkeletonInstance::FindCreatedAttachment(const char* name) const
{
    for (spAttachment* attachment : createdAttachments_)
    {
        if (name != nullptr && attachment->name == name)
        {
            return attachment;
        }
    }
    return nullptr;
}

// Draws the current drawing instance's own record when it is over this rig, so its running
// animation and skin show. In any other case a temporary skeleton with the first animation and the
// default skin is used.
void CSkeletonSprite::Draw(float frame, float x, float y, float xscale, float yscale, float angle,
                           uint32_t colour, float alpha)
{
    CInstance* instance = Graphics_GetCurrentDrawingInstance();
    if (CSkeletonInstance* record = OwnRecord(instance, data_))
    {
        spBone_setYDown(1);
        record->Pose(frame, x, y, xscale, yscale, angle, instance, nullptr);
        if (record->GetSkeleton() != nullptr)
        {
            Skeleton_DrawSlots(*this, record->GetSkeleton(), colour, alpha);
            if (record->drawCollision)
            {
                // Pose has just run, so the outlines match the picture drawn above them.
                Skeleton_DrawBounds(record->GetBounds());
            }
        }
        return;
    }
    // The null instance makes DrawAnimated build a temporary record, even when the current
    // instance has a record over some other rig.
    DrawAnimated(nullptr, nullptr, frame, x, y, xscale, yscale, angle, colour, alpha, nullptr);
}

// Brings a subimage into the length of the animation in frames. The current instance's skeleton
// decides the length if there is one; otherwise it is the data's first animation.
float CSkeletonSprite::FramePosition(const CSprite& sprite, float subimage) const
{
    CInstance* instance = Graphics_GetCurrentDrawingInstance();
    if (instance != nullptr && instance->skeleton != nullptr)
    {
        return WrapFloat(subimage, instance->skeleton->GetAnimationFrames(&sprite, 0));
    }
    if (data_ == nullptr || data_->animations.empty())
    {
        return subimage;
    }
    const float fps = sprite.playbackSpeedType == 1 ? static_cast<float>(g_gameClock.GetFPS())
                                                    : sprite.playbackSpeed;
    // Frames are rate times seconds: 30 per second over 2 seconds gives a length of 60 to wrap on.
    const float length = fps * data_->animations[0]->duration;
    // An animation of no duration has no length to wrap on, so the subimage is returned unchanged.
    return length > 0.0f ? WrapFloat(subimage, length) : subimage;
}

void CSkeletonSprite::DrawForInstance(const CSprite& sprite, CInstance* instance, float xscale,
                                      float yscale, float angle, uint32_t colour, float alpha)
{
    CInstance* saved = Graphics_GetCurrentDrawingInstance();
    // Draw finds its record through the current drawing instance, so this instance has to be
    // current for the call. The previous one is put back afterwards, which keeps nested draws
    // intact.
    Graphics_SetCurrentDrawingInstance(instance);
    CSkeletonInstance* record = instance->GetSkeletonInstance();
    const float length = record != nullptr ? record->GetAnimationFrames(&sprite, 0) : 0.0f;
    Draw(WrapFloat(instance->GetImageIndex(), length), instance->x, instance->y, xscale, yscale,
         angle, colour, alpha);
    Graphics_SetCurrentDrawingInstance(saved);
}

// Works on the given instance's own record when it matches this rig; an animation or skin set here
// then stays on that instance after the draw. Otherwise the record is temporary and ends with the
// call.
void CSkeletonSprite::DrawAnimated(const char* animation, const char* skin, float frame, float x,
                                   float y, float xscale, float yscale, float angle,
                                   uint32_t colour, float alpha, CInstance* instance)
{
    if (data_ == nullptr)
    {
        return;
    }
    spBone_setYDown(1);
    std::unique_ptr<CSkeletonInstance> temporary;
    CSkeletonInstance* record = OwnRecord(instance, data_);
    if (record == nullptr)
    {
        temporary = std::make_unique<CSkeletonInstance>(this);
        record = temporary.get();
        // A fresh skeleton is posed even at the placement it was made with.
        record->MarkDirty();
    }
    // No skeleton could be made, so there is nothing to pose or draw.
    if (record->GetSkeleton() == nullptr)
    {
        return;
    }
    if (ApplyAnimationAndSkin(*record, animation, skin))
    {
        // The placement may be the same as last time, so a changed animation has to be marked for
        // the pose to be worked out again.
        record->MarkDirty();
    }
    record->Pose(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    Skeleton_DrawSlots(*this, record->GetSkeleton(), colour, alpha);
}

// Takes a time in seconds where DrawAnimated takes a frame, and always works on a fresh record, so
// no instance is changed.
void CSkeletonSprite::DrawTime(const char* animation, const char* skin, float time, float x,
                               float y, float xscale, float yscale, float angle, uint32_t colour,
                               float alpha)
{
    if (data_ == nullptr)
    {
        return;
    }
    spBone_setYDown(1);
    CSkeletonInstance record(this);
    if (record.GetSkeleton() == nullptr)
    {
        return;
    }
    ApplyAnimationAndSkin(record, animation, skin);
    float frame = 0.0f;
    // Read after the animation is applied, since the entry's duration is that of the animation to
    // be drawn.
    const spTrackEntry* entry = spAnimationState_getCurrent(record.GetAnimationState(), 0);
    if (entry != nullptr && entry->animation->duration > 0.0f)
    {
        const float duration = entry->animation->duration;
        // Seconds become the nearest whole frame: time 0.5 of a 2 second animation at rate 30 is
        // 0.25 * 60 = 15. With no duration the division is avoided and frame 0 is drawn.
        frame = std::floor(time / duration * (Skeleton_FrameRate(nullptr) * duration) + 0.5f);
    }
    record.MarkDirty();
    record.Pose(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    Skeleton_DrawSlots(*this, record.GetSkeleton(), colour, alpha);
}

// Draws a copy of another record at a new placement, with its own choice of animation and skin;
// the source is const and keeps its state.
void CSkeletonSprite::DrawInstance(const CSkeletonInstance& source, const char* animation,
                                   const char* skin, float frame, float x, float y, float xscale,
                                   float yscale, float angle, uint32_t colour, float alpha)
{
    if (data_ == nullptr || source.GetSkeletonData() == nullptr)
    {
        return;
    }
    spBone_setYDown(1);
    // Made without a sprite because CopyFrom supplies the contents; the skeleton is tested after
    // the copy for that reason.
    CSkeletonInstance copy(nullptr);
    copy.CopyFrom(source);
    if (copy.GetSkeleton() == nullptr)
    {
        return;
    }
    ApplyAnimationAndSkin(copy, animation, skin);
    copy.MarkDirty();
    copy.Pose(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    spSkeleton* skeleton = copy.GetSkeleton();
    // Carries over attachments that were created at run time and shown on the source's slots. This
    // follows Pose, directly before the drawing, so these choices have the last word on what the
    // slots show.
    for (const spSlot* shown : source.GetSkeleton()->slots)
    {
        if (shown->attachment == nullptr)
        {
            continue;
        }
        const char* name = shown->attachment->name.c_str();
        // The message is written for each source slot that shows an attachment, and the drawing
        // still goes ahead without the carried-over ones.
        if (skeleton->skin == nullptr)
        {
            GetDebugConsole().Output(
                "Skeleton instance has no skin set so cannot set attachment \"%s\" on slot "
                "\"%s\"\n",
                name, shown->data->name.c_str());
            continue;
        }
        // Slots are matched by name rather than by position in the list; a slot the copy does not
        // have is passed over.
        spSlot* slot = spSkeleton_findSlot(skeleton, shown->data->name.c_str());
        if (slot == nullptr)
        {
            continue;
        }
        // An attachment with an empty name stands for nothing shown, so the copy's slot is
        // cleared.
        if (shown->attachment->name.empty())
        {
            spSlot_setAttachment(slot, nullptr);
        }
        else if (spAttachment* created = copy.FindCreatedAttachment(name))
        {
            // The attachment comes from the copy's own list, not from the source's slot. A name
            // that is not in that list belongs to a skin and leaves the slot as the pose set it.
            spSlot_setAttachment(slot, created);
        }
    }
    Skeleton_DrawSlots(*this, skeleton, colour, alpha);
}

// Draws just the collision outlines, not the skeleton. The record is temporary and no skin is
// chosen here; a null animation means the data's first.
void CSkeletonSprite::DrawCollision(const char* animation, float frame, float x, float y,
                                    float xscale, float yscale, float angle, const CSprite* sprite)
{
    if (data_ == nullptr)
    {
        return;
    }
    spBone_setYDown(1);
    CSkeletonInstance record(this);
    if (record.GetSkeleton() == nullptr)
    {
        return;
    }
    const char* wanted = animation;
    if (wanted == nullptr && !data_->animations.empty())
    {
        wanted = data_->animations[0]->name.c_str();
    }
    if (wanted != nullptr && record.GetAnimationName(0) != std::string_view(wanted))
    {
        record.SetAnimation(wanted);
    }
    record.MarkDirty();
    // The sprite goes to the pose in place of an instance. GetBounds has to be read after this
    // call, as the pose places the boxes.
    record.Pose(frame, x, y, xscale, yscale, angle, nullptr, sprite);
    Skeleton_DrawBounds(record.GetBounds());
}

}  // namespace runner
