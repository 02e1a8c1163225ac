/*
 * Draws a sequence element of a room layer from nodes that were evaluated beforehand, keeping its
 * own playhead arithmetic in local copies. The entry point builds the element's world matrix; the
 * track walk then goes down the track list and the node list in step, multiplies each node's
 * matrix onto the world and hands the track to the drawing code for its type. Nested sequences and
 * clip parts lead back into the same walk, so the world is put back after each track and the
 * evaluation stack is pushed and popped in pairs. Clips share a list of render-state records whose
 * length is the nesting level.
 */
#include "Files/Sequence/SequenceDraw.h"

#include "Files/Font/Text.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Sequence/ParameterTrack.h"
#include "Files/Sequence/SequenceInstance.h"
#include "Files/Sequence/TrackEval.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace runner
{

namespace
{

// The nine clip states, 0xCAFEBABE when not recorded.
constexpr int32_t kNotRecorded = static_cast<int32_t>(0xCAFEBABEu);
// Entry i is the render state kept in slot i of a record, so this order and the order of ClipSlot
// have to change together.
constexpr int kClipStates[9] = {kRsStencilRef,      kRsStencilEnable,     kRsStencilFunc,
                                kRsStencilPass,     kRsColourWriteEnable, kRsZWriteEnable,
                                kRsAlphaTestEnable, kRsAlphaTestRef,      kRsAlphaTestFunc};
// Positions in ClipStateRecord::values. A pass fills in just the slots it needs; the slots it
// leaves alone stay not recorded and are skipped when the record is applied.
enum ClipSlot
{
    kClipRef,
    kClipEnable,
    kClipFunc,
    kClipPass,
    kClipColourWrite,
    kClipDepthWrite,
    kClipAlphaTest,
    kClipAlphaRef,
    kClipAlphaFunc,
};
// Comparisons and stencil operations are two separate numberings, so 4 and 5 each appear twice
// here. The reference stands on the left of the stencil comparison: less-or-equal with reference 2
// passes where the stencil holds 2 or more.
constexpr int32_t kCmpEqual = 3;
constexpr int32_t kCmpLessEqual = 4;
constexpr int32_t kOpKeep = 1;
constexpr int32_t kOpIncrementSat = 4;
constexpr int32_t kOpDecrementSat = 5;
constexpr int32_t kCmpGreater = 5;

// Starts with nothing recorded, so applying a fresh record sets no state and only flushes the
// batch.
struct ClipStateRecord
{
    int32_t values[9] = {kNotRecorded, kNotRecorded, kNotRecorded, kNotRecorded, kNotRecorded,
                         kNotRecorded, kNotRecorded, kNotRecorded, kNotRecorded};
};

// One record per open clip: the states its subject is drawn with, so that an outer clip goes
// on drawing its subject with them once an inner clip inside that subject has ended.
std::vector<ClipStateRecord> g_clipList;
// The states from before the outermost clip, meaningful only while a clip is open. Nested clips
// read it too, because by then the live states already belong to an enclosing clip.
ClipStateRecord g_savedClip;

// Fills all nine slots, so a captured record, unlike the ones built for a mask or subject pass,
// also brings back the stencil enable flag when it is applied.
void ClipStateRecord_Capture(ClipStateRecord& record)
{
    for (int i = 0; i < 9; ++i)
    {
        record.values[i] = GetRenderStateCache().GetRenderState(kClipStates[i]);
    }
}

void ClipStateRecord_Apply(const ClipStateRecord& record)
{
    // Vertices already batched belong to the old states, so they have to go out before any state
    // changes.
    VertexBatch_Flush();
    for (int i = 0; i < 9; ++i)
    {
        if (record.values[i] != kNotRecorded)
        {
            GetRenderStateCache().SetRenderState(kClipStates[i], record.values[i]);
        }
    }
}

// The stencil clip: the subject shows only where the mask drew pixels with alpha above 0 (when
// alpha testing was off before the first clip).
//
// Clips nest through the stencil value. Outside every clip the stencil is 0. A clip at nesting
// level L (1 for the outermost) opens inside the subject of level L - 1, where the stencil holds
// L - 1 exactly where every enclosing mask drew and less elsewhere. Its mask raises the stencil
// from L - 1 to L, so it marks only inside the enclosing masks; its subject is drawn where the
// stencil is at least L, with the colour and depth writes the game had before the first clip;
// the mask drawn a second time lowers L back to L - 1. The subject pass leaves the stencil as
// it is, so when a clip ends the stencil is as it was before it began and an enclosing clip's
// subject goes on with that clip's own record.
template <typename Mask, typename Subject>
void StencilClip(Mask&& drawMask, Subject&& drawSubject)
{
    RenderStateCache& states = GetRenderStateCache();
    // Only the outermost clip saves the states and turns the stencil on. The capture must come
    // before the enable, or the saved copy would hold 1 and the last restore would leave the
    // stencil on.
    if (g_clipList.empty())
    {
        ClipStateRecord_Capture(g_savedClip);
        VertexBatch_Flush();
        states.SetRenderState(kRsStencilEnable, 1);
    }
    const auto level = static_cast<int32_t>(g_clipList.size()) + 1;
    // Judged by the saved setting and not the live one, so each nesting level decides alike. When
    // alpha testing was already on, its own reference and comparison stay in force for the mask.
    const bool alphaTestWasOff = g_savedClip.values[kClipAlphaTest] == 0;
    auto maskPass = [&](int32_t ref, int32_t op) {
        ClipStateRecord record;
        record.values[kClipRef] = ref;
        // Equality also keeps overlapping mask shapes from counting twice: once a pixel has gone
        // from level - 1 to level it no longer equals the reference, so a second shape over it
        // does not raise it again.
        record.values[kClipFunc] = kCmpEqual;
        record.values[kClipPass] = op;
        // The mask is there only to mark the stencil: with both writes off its shapes do not show
        // and cannot hide later draws through the depth buffer.
        record.values[kClipColourWrite] = 0;
        record.values[kClipDepthWrite] = 0;
        if (alphaTestWasOff)
        {
            record.values[kClipAlphaTest] = 1;
            record.values[kClipAlphaRef] = 0;
            record.values[kClipAlphaFunc] = kCmpGreater;
        }
        ClipStateRecord_Apply(record);
        drawMask();
        VertexBatch_Flush();
    };
    // The enable slot is left unrecorded here, since the stencil stays on from the start of the
    // first clip to the end of the last.
    ClipStateRecord subject;
    subject.values[kClipRef] = level;
    subject.values[kClipFunc] = kCmpLessEqual;
    subject.values[kClipPass] = kOpKeep;
    subject.values[kClipColourWrite] = g_savedClip.values[kClipColourWrite];
    subject.values[kClipDepthWrite] = g_savedClip.values[kClipDepthWrite];
    subject.values[kClipAlphaTest] = g_savedClip.values[kClipAlphaTest];
    subject.values[kClipAlphaRef] = g_savedClip.values[kClipAlphaRef];
    subject.values[kClipAlphaFunc] = g_savedClip.values[kClipAlphaFunc];
    // Pushed before anything is drawn, so that a clip opened by the subject finds the list
    // non-empty, does not capture the states again, and takes the next level.
    g_clipList.push_back(subject);
    // Mask: level - 1 becomes level where the mask has alpha.
    maskPass(level - 1, kOpIncrementSat);
    // Subject: drawn where the stencil reached this level.
    ClipStateRecord_Apply(subject);
    // Example of a clip inside this subject: the outer mask has left 1 in the stencil. The inner
    // clip has level 2, raises 1 to 2 where its mask also draws, shows its subject where the
    // stencil is at least 2, then lowers 2 to 1, and the outer subject goes on testing for at
    // least 1.
    drawSubject();
    VertexBatch_Flush();
    // Clean up: the mask again takes this level's marks back out.
    maskPass(level, kOpDecrementSat);
    // End: an enclosing clip goes on with its subject's record; the last one restores the
    // saved states.
    g_clipList.pop_back();
    // Because the pop came first, back() is the enclosing clip's record and not the one that just
    // ended.
    ClipStateRecord_Apply(g_clipList.empty() ? g_savedClip : g_clipList.back());
}

// What stays the same during one element's drawing, plus the world matrix that the walk builds up.
// Whoever changes world must put it back before returning, since siblings drawn later start from
// it.
struct DrawContext
{
    const CullRect& rect;
    const CRoomLayer* layer;
    const CLayerSequenceElement* element;
    CSequenceInstance* instance;
    void (*drawInstance)(CInstance* instance);
    Matrix world;
};

// Keys are taken from the end of the track's link chain, so a linked track draws with the keys of
// the track it leads to. The type test guards the cast: K has to be the key type that belongs to
// kind, and a chain that ends in nothing or in another type gives null.
template <typename K>
CKeyFrameStore<K>* KeyStore(CSequenceBaseTrack* track, int32_t kind)
{
    CSequenceBaseTrack* end = SequenceTrack_LinkEnd(track);
    return end != nullptr && end->type == kind
               ? static_cast<CKeyFrameStore<K>*>(end->GetKeyframeStore())
               : nullptr;
}

void SetWorld(const Matrix& world)
{
    GR_D3D_SetMatrix(kMatrixWorld, world);
}

// The added part is scaled by the blend byte as well, so a blend byte of 0 keeps the channel at 0.
// Multiply 0.5 and add 0.25 with byte 200 give 150; multiply 2 with byte 200 gives 400, which is
// clamped to 255.
uint32_t Channel(float multiply, float add, uint32_t blendByte)
{
    const float v = std::trunc((multiply + add) * static_cast<float>(blendByte));
    return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f));
}

// Declared ahead because the walk is recursive: nested sequences come back to it through
// DrawTracks, and clip parts through DrawClipPart.
void DrawTrackList(DrawContext& c, TrackEvalNode* nodes, float head, float previousHead,
                   float direction, CSequenceBaseTrack* first, CSequence* sequence);

// The colour (0xBBGGRR) and alpha of a node under the element's blend and alpha.
void NodeColour(const DrawContext& c, const TrackEvalNode* node, uint32_t* colour, float* alpha)
{
    // Blue sits in the high byte, so index 2 of the node's colour goes with bits 16 to 23 and
    // index 0, red, with the low byte.
    const uint32_t blend = c.element->blend & 0xFFFFFFu;
    *colour = Channel(node->colourMultiply[2], node->colourAdd[2], (blend >> 16) & 0xFFu) << 16 |
              Channel(node->colourMultiply[1], node->colourAdd[1], (blend >> 8) & 0xFFu) << 8 |
              Channel(node->colourMultiply[0], node->colourAdd[0], blend & 0xFFu);
    *alpha =
        std::clamp((node->colourMultiply[3] + node->colourAdd[3]) * c.element->alpha, 0.0f, 1.0f);
}

// Draws a whole sequence under the current world. Only the outermost sequence is shifted by its
// origin here; for a nested one the caller passes nested as true and the shift is left out.
void DrawTracks(DrawContext& c, TrackEvalNode* nodes, float head, float previousHead,
                float direction, CSequence* sequence, bool nested)
{
    if (sequence == nullptr)
    {
        return;
    }
    const Matrix saved = c.world;
    if (!nested && (sequence->xorigin != 0.0f || sequence->yorigin != 0.0f))
    {
        Matrix shift = kMatrixIdentity;
        shift[12] = -sequence->xorigin;
        shift[13] = -sequence->yorigin;
        // The shift is the left factor, so it acts on points before the element's scale, turn and
        // move. With origin 10, xscale 2 and x 100, the local point 10 becomes 0 and lands at 100.
        Matrix_Multiply(c.world, shift, saved);
    }
    DrawTrackList(c, nodes, head, previousHead, direction, sequence->tracks.first, sequence);
    c.world = saved;
}

// The frame a graphic track shows: the node's image index when a track gives it; else the
// frames spent in the key at the sprite's speed, through the sprite's own sequence when it has
// one (its loop mode, then its sprite-frames track; -1, drawing nothing, outside its keys).
float GraphicFrame(const TrackEvalNode* node, const CSprite* sprite,
                   const CKeyFrameStore<CGraphicTrackKey>* store, int32_t at, float head,
                   float previousHead, const CSequence* sequence)
{
    if (sprite->frameCount < 2)
    {
        return 0.0f;
    }
    const Keyframe<CGraphicTrackKey>* k = store->keyframes[static_cast<size_t>(at)];
    const float span = store->GetKeySpan(at, sequence->length);
    // Frames since the key began, held within the key: for a key at 10 with span 20 the result
    // runs from 0 to 20, even if the head lies outside.
    const float local = std::min(std::max(head, k->frame), k->frame + span) - k->frame;
    const CSequence* embedded = sprite->embeddedSequence;
    float rate = 1.0f;
    if (embedded != nullptr)
    {
        rate = Sequence_SpriteFrameRate(embedded, sequence);
    }
    else
    {
        rate = sprite->playbackSpeed != 0.0f ? sprite->playbackSpeed : 1.0f;
        // Speed type 0 is divided by the sequence's speed to get sprite frames per sequence frame.
        // A sprite speed of 15 in a sequence at 60 gives 0.25, so 20 frames into the key the
        // sprite is at frame 5. With another type the sprite's speed is used as it is.
        if (sprite->playbackSpeedType == 0 && sprite->playbackSpeed != 0.0f &&
            sequence->playbackSpeed != 0.0f)
        {
            rate /= sequence->playbackSpeed;
        }
    }
    float p = rate * local;
    // A frame position from the node replaces the time spent in the key but is still scaled by the
    // same rate; a negative one is ignored.
    if ((node->overrideFlags & kNodeImageSpeedByTrack) != 0 && node->framePosition >= 0.0f)
    {
        p = node->framePosition * rate;
    }
    // An explicit image index wins over everything worked out above. It is truncated and clamped,
    // not wrapped: 7.9 on a sprite of 4 frames shows frame 3.
    if ((node->overrideFlags & kNodeImageIndexByTrack) != 0)
    {
        return std::clamp(std::trunc(node->imageindex), 0.0f,
                          static_cast<float>(sprite->frameCount - 1));
    }
    if (embedded != nullptr)
    {
        // The direction is taken from how the outer head last moved. The advance changes p in
        // place, and the key lookup below relies on that adjusted value.
        float direction = previousHead > head ? -1.0f : 1.0f;
        bool finished = false;
        bool wrapped = false;
        Sequence_AdvanceHead(embedded, &p, &direction, &finished, &wrapped);
        CSequenceBaseTrack* frames = embedded->tracks.first;
        if (frames == nullptr || frames->type != kTrackSpriteFrames)
        {
            return 0.0f;
        }
        auto* keys =
            static_cast<CKeyFrameStore<CSpriteFramesTrackKey>*>(frames->GetKeyframeStore());
        const int32_t shown = keys != nullptr ? keys->FindKeyAt(p, embedded->length) : -1;
        CSpriteFramesTrackKey* key =
            shown >= 0 ? keys->keyframes[static_cast<size_t>(shown)]->FirstKey() : nullptr;
        return key != nullptr ? static_cast<float>(key->imageIndex) : -1.0f;
    }
    return static_cast<float>(
        Sprite_WrapFrame(static_cast<int32_t>(std::trunc(p)), sprite->frameCount));
}

// Finds the key under the head and draws its sprite; a gap between keys, an empty key or a missing
// sprite draws nothing.
void DrawGraphic(DrawContext& c, TrackEvalNode* node, CSequenceBaseTrack* track, float head,
                 float previousHead, CSequence* sequence)
{
    auto* store = KeyStore<CGraphicTrackKey>(track, kTrackGraphic);
    const int32_t at = store != nullptr ? store->FindKeyAt(head, sequence->length) : -1;
    if (at < 0)
    {
        return;
    }
    CGraphicTrackKey* key = store->keyframes[static_cast<size_t>(at)]->FirstKey();
    CSprite* sprite = key != nullptr ? Sprite_Get(key->spriteIndex) : nullptr;
    if (sprite == nullptr)
    {
        return;
    }
    const float frame = GraphicFrame(node, sprite, store, at, head, previousHead, sequence);
    uint32_t colour = 0;
    float alpha = 0.0f;
    NodeColour(c, node, &colour, &alpha);
    // A nine-slice sprite takes the node's scale itself, so that its borders keep their size:
    // the world loses that scale and the sprite is drawn scaled instead.
    float sx = 1.0f;
    float sy = 1.0f;
    Matrix world = c.world;
    if (sprite->NineSliceEnabled())
    {
        const Matrix& m = node->matrix;
        // The length of a matrix row gives the scale even when the node is turned: a scale of 2
        // turned by 90 degrees has m[0] = 0 and m[1] = 2, so nx is 2. A length has no sign, so
        // mirroring stays in the world matrix.
        const float nx = std::sqrt(m[0] * m[0] + m[1] * m[1]);
        const float ny = std::sqrt(m[4] * m[4] + m[5] * m[5]);
        auto unit = [](float v) { return v >= 0.999f && v <= 1.001f; };
        // Scales within 0.001 of 1 count as unscaled, and a zero scale is left in the matrix
        // because the divisions below would fail on it.
        if ((!unit(nx) || !unit(ny)) && nx != 0.0f && ny != 0.0f)
        {
            sx = nx;
            sy = ny;
            world[0] /= sx;
            world[1] /= sx;
            world[4] /= sy;
            world[5] /= sy;
        }
    }
    SetWorld(world);
    // With the scale taken out of the world, the origin has to carry it instead: an origin of 16
    // at scale 2 is passed as 32. The layer offset is added unscaled.
    sprite->Draw(frame, static_cast<float>(sprite->originX) * sx + c.layer->x,
                 static_cast<float>(sprite->originY) * sy + c.layer->y, sx, sy, 0.0f, colour,
                 alpha);
    SetWorld(c.world);
}

void DrawInstances(DrawContext& c, CSequenceBaseTrack* track, float head, CSequence* sequence)
{
    auto* store = KeyStore<CInstanceTrackKey>(track, kTrackInstance);
    const int32_t at = store != nullptr ? store->FindKeyAt(head, sequence->length) : -1;
    if (at < 0 || c.instance == nullptr)
    {
        return;
    }
    Keyframe<CInstanceTrackKey>* k = store->keyframes[static_cast<size_t>(at)];
    // Instances are looked up by the path of the evaluation stack, so the keyframe and then the
    // channel's key must be on it, in this order, before the path is read.
    SequenceEvalStack_Push(k);
    // The instances draw in room coordinates.
    SetWorld(kMatrixIdentity);
    for (auto& channel : k->channels)
    {
        if (channel.value == nullptr)
        {
            continue;
        }
        SequenceEvalStack_Push(channel.value);
        auto found = c.instance->trackInstances.find(SequenceEvalStack_Path());
        if (found != c.instance->trackInstances.end() && found->second.instanceId >= 0)
        {
            CInstance* target = g_instanceMap.Find(found->second.instanceId);
            // The masked comparison requires the visible flag set and both the destroyed and
            // deactivated flags clear.
            if (target != nullptr &&
                (target->instanceFlags & (kInstanceDestroyed | kInstanceDeactivated |
                                          kInstanceVisible)) == kInstanceVisible)
            {
                c.drawInstance(target);
            }
        }
        SequenceEvalStack_Pop();
    }
    SequenceEvalStack_Pop();
}

void DrawNested(DrawContext& c, TrackEvalNode* node, CSequenceBaseTrack* track, float head,
                float previousHead, CSequence* outer)
{
    auto* store = KeyStore<CSequenceTrackKey>(track, kTrackSequence);
    if (store == nullptr)
    {
        return;
    }
    // Up to two index ranges of keys, both ends included; a first index of -1 marks a range that
    // is not used.
    int32_t first[2] = {-1, -1};
    int32_t last[2] = {-1, -1};
    if (!Track_FindKeysCrossedAtSpeed(head, previousHead, previousHead > head ? -1.0f : 1.0f, 1.0f,
                                      track, outer, first, last))
    {
        return;
    }
    const float h = std::trunc(head);
    for (int32_t range = 0; range < 2; ++range)
    {
        for (int32_t i = first[range]; first[range] >= 0 && i <= last[range]; ++i)
        {
            Keyframe<CSequenceTrackKey>* k = store->keyframes[static_cast<size_t>(i)];
            CSequenceTrackKey* key = k->FirstKey();
            CSequence* nested =
                key != nullptr ? SequenceManager::GetSequence(key->sequence) : nullptr;
            // A sequence already on the stack is skipped, otherwise one that contains itself,
            // directly or through others, would recurse without end. The test comes before the
            // pushes, so skipping leaves the stack balanced.
            if (nested == nullptr || SequenceEvalStack_Contains(nested))
            {
                continue;
            }
            SequenceEvalStack_Push(k);
            SequenceEvalStack_Push(key);
            SequenceEvalStack_Push(nested);
            const bool last = static_cast<size_t>(i) + 1 >= store->keyframes.size();
            // A stretched key lasts until the next key, or until the end of the outer sequence if
            // it is the last: a last key at 20 in a sequence of length 60 spans 40.
            const float span =
                k->stretch
                    ? (last ? outer->length : store->keyframes[static_cast<size_t>(i) + 1]->frame) -
                          k->frame
                    : k->length;
            // The ranges hold keys that were crossed, not only the one under the head. A key at 10
            // with span 5 is drawn for heads from 10 up to, but not including, 15.
            if (k->frame <= h && h < k->frame + span)
            {
                float local = std::min(std::max(head, k->frame), k->frame + span - 1.0f) - k->frame;
                float localPrevious =
                    std::min(std::max(previousHead, k->frame), k->frame + span - 1.0f) - k->frame;
                float rate = 1.0f;
                if (outer->playbackSpeed != 0.0f)
                {
                    // Converts outer frames to nested frames. A nested speed of 30 in an outer
                    // sequence at 60 with speed type 0 gives 0.5, so 20 frames into the key the
                    // nested head is at 10. An outer speed of 0 leaves the rate at 1.
                    rate = nested->playbackSpeed;
                    if (outer->playbackSpeedType == 0)
                    {
                        rate /= outer->playbackSpeed;
                    }
                }
                if ((node->overrideFlags & kNodeImageSpeedByTrack) != 0)
                {
                    rate *= node->imagespeed;
                }
                local *= rate;
                localPrevious *= rate;
                // Compared after scaling, so a negative image speed turns the direction round:
                // heads 9 then 10 at rate -1 become -9 then -10, which counts as backwards.
                float direction = local < localPrevious ? -1.0f : 1.0f;
                bool finished = false;
                bool wrapped = false;
                Sequence_AdvanceHead(nested, &local, &direction, &finished, &wrapped);
                // The children of a sequence track's node are the nodes of the nested sequence's
                // tracks, not of the track's own children.
                DrawTracks(c, node->firstChild, local, localPrevious, direction, nested, true);
            }
            SequenceEvalStack_Pop();
            SequenceEvalStack_Pop();
            SequenceEvalStack_Pop();
        }
    }
}

// A text key's text laid out in its frame at the node's place. Wrapped text that overflows
// its frame by more than 2 pixels is clipped to the frame by a stencil mask of the frame's
// rectangle.
void DrawText(DrawContext& c, TrackEvalNode* node, CSequenceBaseTrack* track, float head,
              CSequence* sequence)
{
    auto* store = KeyStore<CTextTrackKey>(track, kTrackText);
    const int32_t at = store != nullptr ? store->FindKeyAt(head, sequence->length) : -1;
    CTextTrackKey* key = at >= 0 ? store->keyframes[static_cast<size_t>(at)]->FirstKey() : nullptr;
    if (key == nullptr || !key->hasText)
    {
        return;
    }
    // Font, colour and alpha are shared drawing settings, so they are saved here and put back at
    // the end for whatever draws next.
    const int32_t savedFont = GR_Text_GetFont();
    const uint32_t savedColour = Graphics_DrawGetColour();
    const float savedAlpha = Graphics_DrawGetAlpha();
    uint32_t colour = 0;
    float alpha = 0.0f;
    NodeColour(c, node, &colour, &alpha);
    GR_Text_SetFont(key->fontIndex);
    Graphics_DrawSetColour(colour);
    Graphics_DrawSetAlpha(alpha);

    const bool framed = (node->paramBits & ParamBit(kParamFrameSize)) != 0;
    const auto frameWidth = framed ? static_cast<int32_t>(std::trunc(node->frameSizeX)) : -1;
    const auto frameHeight = framed ? static_cast<int32_t>(std::trunc(node->frameSizeY)) : -1;
    // Spacing that the node was not given counts as 0, whatever its field holds.
    auto given = [&](int32_t param, float value) {
        return (node->paramBits & ParamBit(param)) != 0 ? value : 0.0f;
    };
    const float characterSpacing = given(kParamCharacterSpacing, node->characterSpacing);
    const float lineSpacing = given(kParamLineSpacing, node->lineSpacing);
    const float paragraphSpacing = given(kParamParagraphSpacing, node->paragraphSpacing);

    GR_Text_UseCurrentFont();
    TextLineList lines;
    float width = 0.0f;
    float height = 0.0f;
    GR_Text_LayoutLines(key->text.c_str(), lines, frameWidth, frameHeight, key->alignment,
                        key->wrap, characterSpacing, lineSpacing, paragraphSpacing, &width,
                        &height);
    SetWorld(c.world);
    // For a frame 100 wide, text up to 102 is drawn without a clip and wider text is clipped, with
    // the mask reaching to 101. Small overflows thus avoid the cost of the two mask passes.
    if (key->wrap && (width > static_cast<float>(frameWidth) + 2.0f ||
                      height > static_cast<float>(frameHeight) + 2.0f))
    {
        const auto right = static_cast<float>(frameWidth + 1);
        const auto bottom = static_cast<float>(frameHeight + 1);
        StencilClip(
            [&] {
                auto* v = static_cast<Vertex16*>(VertexBatch_Alloc(5, nullptr, kVertexFormat16, 4));
                if (v != nullptr)
                {
                    const float z = GR_GetDrawDepth();
                    // The corners zigzag from left to right so that four vertices cover the
                    // rectangle as a strip. Full alpha lets them pass the mask's alpha test.
                    v[0] = Vertex16{0.0f, 0.0f, z, 0xFFFFFFFFu};
                    v[1] = Vertex16{0.0f, bottom, z, 0xFFFFFFFFu};
                    v[2] = Vertex16{right, 0.0f, z, 0xFFFFFFFFu};
                    v[3] = Vertex16{right, bottom, z, 0xFFFFFFFFu};
                }
                VertexBatch_Flush();
            },
            [&] { GR_Text_DrawLines(0.0f, 0.0f, lines, characterSpacing); });
    }
    else
    {
        GR_Text_DrawLines(0.0f, 0.0f, lines, characterSpacing);
    }
    VertexBatch_Flush();
    GR_Text_SetFont(savedFont);
    Graphics_DrawSetColour(savedColour);
    Graphics_DrawSetAlpha(savedAlpha);
    lines.Clear();
}

// The mask or subject part of a clip: its child tracks with its node's children.
void DrawClipPart(DrawContext& c, CSequenceBaseTrack* part, TrackEvalNode* node, float head,
                  float previousHead, float direction, CSequence* sequence)
{
    // A missing part draws nothing. Without a mask no pixel is raised to the clip's level, so the
    // subject does not show at all.
    if (part == nullptr || node == nullptr)
    {
        return;
    }
    // The part goes on the evaluation stack like any other track, so that instance lookups beneath
    // it see it in their path.
    SequenceEvalStack_Push(part);
    const Matrix saved = c.world;
    Matrix_Multiply(c.world, node->matrix, saved);
    DrawTrackList(c, node->firstChild, head, previousHead, direction, part->children.first,
                  sequence);
    c.world = saved;
    SequenceEvalStack_Pop();
}

void DrawClipMask(DrawContext& c, TrackEvalNode* node, CSequenceBaseTrack* track, float head,
                  float previousHead, float direction, CSequence* sequence)
{
    CSequenceBaseTrack* mask = nullptr;
    CSequenceBaseTrack* subject = nullptr;
    TrackEvalNode* maskNode = nullptr;
    TrackEvalNode* subjectNode = nullptr;
    TrackEvalNode* child = node->firstChild;
    // Pairs the first enabled mask and the first enabled subject with their nodes. The node
    // pointer moves on for other enabled child tracks too, since each of them has a node; later
    // masks or subjects are passed over.
    for (CSequenceBaseTrack* t = track->children.first; t != nullptr; t = t->next)
    {
        if ((t->type >= kTrackReal && t->type <= kTrackString) || !SequenceTrack_IsEnabled(t))
        {
            continue;
        }
        if (t->type == kTrackClipMaskMask && mask == nullptr)
        {
            mask = t;
            maskNode = child;
        }
        else if (t->type == kTrackClipMaskSubject && subject == nullptr)
        {
            subject = t;
            subjectNode = child;
        }
        child = child != nullptr ? child->next : nullptr;
    }
    StencilClip(
        [&] { DrawClipPart(c, mask, maskNode, head, previousHead, direction, sequence); },
        [&] { DrawClipPart(c, subject, subjectNode, head, previousHead, direction, sequence); });
    SetWorld(c.world);
}

// Walks tracks and nodes side by side, and the pairing depends on skipping exactly the tracks that
// have no node. For a list of a real track, a disabled graphic, a hidden graphic and a shown
// graphic there are two nodes: the first goes with the hidden one, the second with the shown one.
void DrawTrackList(DrawContext& c, TrackEvalNode* nodes, float head, float previousHead,
                   float direction, CSequenceBaseTrack* first, CSequence* sequence)
{
    TrackEvalNode* node = nodes;
    for (CSequenceBaseTrack* track = first; track != nullptr; track = track->next)
    {
        if ((track->type >= kTrackReal && track->type <= kTrackString) ||
            !SequenceTrack_IsEnabled(track))
        {
            continue;  // no node either
        }
        if (!SequenceTrack_IsVisible(track))
        {
            // A hidden track still has a node, so it must be stepped over or every later track
            // would draw with its neighbour's node. Its children are not drawn either.
            node = node != nullptr ? node->next : nullptr;
            continue;
        }
        SequenceEvalStack_Push(track);
        if (node != nullptr && track->type != kTrackClipMaskMask &&
            track->type != kTrackClipMaskSubject)
        {
            const Matrix saved = c.world;
            // The node's matrix is the left factor, so it applies inside its parent's space. The
            // result is written from the saved copy, which is also what restores the world for the
            // next sibling.
            Matrix_Multiply(c.world, node->matrix, saved);
            switch (track->type)
            {
                case kTrackGraphic:
                    DrawGraphic(c, node, track, head, previousHead, sequence);
                    break;
                case kTrackSequence:
                    DrawNested(c, node, track, head, previousHead, sequence);
                    break;
                case kTrackClipMask:
                    DrawClipMask(c, node, track, head, previousHead, direction, sequence);
                    break;
                case kTrackInstance:
                    DrawInstances(c, track, head, sequence);
                    break;
                case kTrackText:
                    DrawText(c, node, track, head, sequence);
                    break;
                default:
                    break;
            }
            // Children draw after their parent and so on top of it. Clip and sequence tracks are
            // left out because their own cases have already used the node's children.
            if (track->type != kTrackClipMask && track->type != kTrackSequence &&
                track->children.first != nullptr)
            {
                DrawTrackList(c, node->firstChild, head, previousHead, direction,
                              track->children.first, sequence);
            }
            c.world = saved;
        }
        SequenceEvalStack_Pop();
        node = node != nullptr ? node->next : nullptr;
    }
}

}  // namespace

// Draws nothing if the instance, its sequence or its evaluated root node is missing, so evaluation
// has to have run before. drawInstance is called for each live, visible instance that an instance
// track shows.
void Room_DrawSequenceElement(const CullRect& rect, const CRoomLayer* layer,
                              const CLayerSequenceElement* element,
                              void (*drawInstance)(CInstance* instance))
{
    CSequenceInstance* instance = SequenceInstance_Get(element->instanceId);
    CSequence* sequence =
        instance != nullptr ? SequenceManager::GetSequence(instance->sequenceIndex) : nullptr;
    if (sequence == nullptr || instance->rootNode == nullptr)
    {
        return;
    }
    Matrix original = kMatrixIdentity;
    GR_D3D_GetMatrix(kMatrixWorld, original);
    DrawContext c{rect, layer, element, instance, drawInstance, original};
    if (!(element->x == 0.0f) || !(element->y == 0.0f) || !(element->angle == 0.0f) ||
        !(element->xscale == 1.0f) || !(element->yscale == 1.0f))
    {
        Matrix place = kMatrixIdentity;
        place[0] = element->xscale;
        place[5] = element->yscale;
        Matrix turn;
        Matrix_BuildRotationZ(turn, element->angle);
        Matrix a;
        Matrix_Multiply(a, place, turn);
        Matrix move = kMatrixIdentity;
        move[12] = element->x;
        move[13] = element->y;
        Matrix b;
        Matrix_Multiply(b, a, move);
        // The factors apply from left to right: scale, turn, move, then the world that was set on
        // entry. With xscale 2, angle 0 and x 100, the local point 10 lands at 120 before the
        // entry world is applied.
        Matrix_Multiply(c.world, b, original);
    }
    // The root sequence must be on the stack before the walk, so that a key nesting this same
    // sequence is recognised and skipped.
    SequenceEvalStack_Push(sequence);
    DrawTracks(c, instance->rootNode, instance->head, instance->previousHead, instance->direction,
               sequence, false);
    SequenceEvalStack_Pop();
    // What is still batched was placed with the element's world, so it goes out before the entry
    // matrix returns.
    VertexBatch_Flush();
    SetWorld(original);
}

}  // namespace runner
