/*
 * Turns the keyframes of real and colour tracks into cached rows of samples, one row per channel,
 * and reads values and areas from them. ParameterTrack_EvaluateRow rebuilds the rows through
 * RebuildCurveCache when they are empty or the keys have changed, then bisects and interpolates.
 * Evaluate puts this together for a whole track and packs colours, and
 * SequenceTrack_EvaluateLinked first follows the links to the track that lends its keys.
 * ParameterTrack_IntegrateChannel only reads the rows, so they must have been built by an earlier
 * evaluation or rebuild.
 */
#include "Files/Sequence/ParameterTrack.h"

#include "Platform/Console.h"

#include <strings.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace runner
{

namespace
{

// Several names may share one subtype: image_angle gives the same as rotation, and image_blend the
// same as blend_multiply.
struct NamedParameter
{
    const char* name;
    int32_t subType;
};

// First match wins.
constexpr NamedParameter kParameterNames[] = {
    {"position", kParamPosition},
    {"scale", kParamScale},
    {"gain", kParamGain},
    {"pitch", kParamPitch},
    {"falloff", kParamFalloff},
    {"rotation", kParamRotation},
    {"blend_add", kParamBlendAdd},
    {"blend_multiply", kParamBlendMultiply},
    {"mask", kParamMask},
    {"subject", kParamSubject},
    {"origin", kParamOrigin},
    {"image_speed", kParamImageSpeed},
    {"image_index", kParamImageIndex},
    {"image_angle", kParamRotation},
    {"image_blend", kParamBlendMultiply},
    {"frameSize", kParamFrameSize},
    {"characterSpacing", kParamCharacterSpacing},
    {"lineSpacing", kParamLineSpacing},
    {"paragraphSpacing", kParamParagraphSpacing},
};

// The component of a packed colour that a colour row holds, as 0..1.
float ColourComponent(int32_t colour, int32_t row)
{
    // The unsigned copy keeps the shifts free of sign extension when the top bit is set. For
    // 0x80FF4020, row 0 gives 0x80, row 1 gives 0x20, row 2 gives 0x40 and row 3 gives 0xFF, each
    // divided by 255. Any other row gives 0.
    const auto bits = static_cast<uint32_t>(colour);
    uint32_t byte = 0;
    switch (row)
    {
        case 0:
            byte = bits >> 24;
            break;
        case 1:
            byte = bits & 0xFFu;
            break;
        case 2:
            byte = (bits >> 8) & 0xFFu;
            break;
        case 3:
            byte = (bits >> 16) & 0xFFu;
            break;
        default:
            break;
    }
    return static_cast<float>(byte) / 255.0f;
}

// The rows of one key kind, built from the store of the track's link chain.
template <typename K>
void RebuildRow(CSequenceParameterTrack* track, CKeyFrameStore<K>* store, int32_t row, float length,
                bool colour)
{
    // A last keyframe that stretches is carried one frame beyond the length: with length 60 its
    // closing sample lies at 61.
    const float end = length + 1.0f;
    const size_t n = store != nullptr ? store->keyframes.size() : 0;
    for (size_t i = 0; i < n; ++i)
    {
        Keyframe<K>* k = store->keyframes[i];
        const Keyframe<K>* next = i + 1 < n ? store->keyframes[i + 1] : nullptr;
        K* key = nullptr;
        if (auto* entry = k->channels.Find(row); entry != nullptr)
        {
            key = entry->value;
        }
        // A colour key holds all four components in one value, so a keyframe with a single key can
        // fill every colour row. A real keyframe with neither a key for this row nor a curve adds
        // no samples.
        if (key == nullptr)
        {
            // A real track takes another channel's key only for its curve.
            key = k->FirstKey();
            if (key == nullptr || (!colour && key->curve == -1 && key->embeddedCurve == nullptr))
            {
                continue;
            }
        }
        if (key->curve != -1 || key->embeddedCurve != nullptr)
        {
            // The span is the number of frames over which the curve is laid out. A stretching
            // keyframe at 10 followed by one at 30 gives 20; if the next one is not later, its own
            // length stands.
            float span = k->length;
            if (k->stretch)
            {
                if (next == nullptr)
                {
                    if (!(end > 0.0f))
                    {
                        continue;
                    }
                    span = end - k->frame;
                }
                else if (k->frame < next->frame)
                {
                    span = next->frame - k->frame;
                }
            }
            CAnimCurve* curve = key->usesEmbeddedCurve != 0
                                    ? key->embeddedCurve
                                    : AnimCurveManager::GetCurve(key->curve);
            if (curve == nullptr)
            {
                GetDebugConsole().Output("Could not find anim curve.\n");
                continue;
            }
            if (curve->channels.empty())
            {
                continue;
            }
            // A curve with fewer channels than the track has rows lends its last channel to the
            // rest: with 2 channels, row 3 reads channel 1.
            const auto channel = static_cast<size_t>(row) < curve->channels.size()
                                     ? row
                                     : static_cast<int32_t>(curve->channels.size()) - 1;
            // For colours the factor brings curve values of 0 to 255 into the 0 to 1 range that
            // ColourComponent also produces.
            AnimCurve_SampleIntoRow(curve, track, channel, row, k->frame, span,
                                    colour ? 0.003921569f : 1.0f);
            continue;
        }
        float v = 0.0f;
        if constexpr (std::is_same_v<K, CRealTrackKey>)
        {
            v = key->value;
        }
        else
        {
            v = ColourComponent(key->colour, row);
        }
        // A constant real key holds up to the next key; a colour key until one frame before,
        // leaving the last frame to the interpolation towards the next key.
        const float back = colour ? 1.0f : 0.0f;
        // A real keyframe at 10 with length 5 gives samples at 10 and 15, a colour one at 10 and
        // 14. When a real key stretches to 30, its closing sample shares x = 30 with the next
        // key's first sample; the search in ParameterTrack_EvaluateRow takes the later of the two,
        // which makes a clean step.
        ParameterTrack_AppendSample(track, row) = {k->frame, v};
        if (!k->stretch && k->length > 1.0f)
        {
            ParameterTrack_AppendSample(track, row) = {k->frame + k->length - back, v};
        }
        else if (k->stretch && next != nullptr && next->frame > k->frame + 1.0f)
        {
            ParameterTrack_AppendSample(track, row) = {next->frame - back, v};
        }
        else if (k->stretch && next == nullptr && end - k->frame > 1.0f)
        {
            ParameterTrack_AppendSample(track, row) = {end, v};
        }
    }
}

IKeyframeStore* StoreOf(CSequenceParameterTrack* track)
{
    return SequenceTrack_GetKeyframeStore(track);
}

}  // namespace

// Case does not matter, so "Image_Angle" also finds its entry. Unknown names and null both give
// kParamNone.
int32_t SequenceTrack_SubTypeOfName(const char* name)
{
    if (name == nullptr)
    {
        return kParamNone;
    }
    for (const NamedParameter& entry : kParameterNames)
    {
        if (strcasecmp(entry.name, name) == 0)
        {
            return entry.subType;
        }
    }
    return kParamNone;
}

void SequenceTrack_SubTypeFromName(CSequenceBaseTrack* track)
{
    if (track != nullptr)
    {
        track->subType =
            track->hasName ? SequenceTrack_SubTypeOfName(track->name.c_str()) : kParamNone;
    }
}

CSequenceBaseTrack* SequenceTrack_LinkEnd(CSequenceBaseTrack* track)
{
    // A chain of links that comes back on itself ends at the track that closes it.
    CSequenceBaseTrack* t = track;
    // The test against the starting track stops only loops that lead back to it. A loop further
    // along, such as A to B to C and back to B, is ended by the hop limit.
    for (int32_t hops = 0; t != nullptr && hops < 1024; ++hops)
    {
        CSequenceBaseTrack* linked = SequenceTrack_GetLinkedTrack(t);
        // Only a track of the same kind lends its keys.
        if (linked == nullptr || linked == track || linked->type != track->type)
        {
            break;
        }
        t = linked;
    }
    return t;
}

// The mere presence of the tag decides; its contents are not read.
bool SequenceTrack_IsEnabled(const CSequenceBaseTrack* track)
{
    return track != nullptr && track->FindTag(kTagDisable) == nullptr;
}

bool SequenceTrack_IsVisible(const CSequenceBaseTrack* track)
{
    return track != nullptr && track->FindTag(kTagInvisible) == nullptr;
}

// ---- The curve cache ---------------------------------------------------------------------------

CurveSample& ParameterTrack_AppendSample(CSequenceParameterTrack* track, int32_t row)
{
    CSequenceParameterTrack::CacheRow& r = track->rows[static_cast<size_t>(row)];
    r.samples.push_back({});
    r.count = static_cast<int32_t>(r.samples.size());
    return r.samples.back();
}

void AnimCurve_SampleIntoRow(CAnimCurve* curve, CSequenceParameterTrack* track, int32_t channel,
                             int32_t row, float frame, float span, float scale)
{
    if (curve == nullptr || channel < 0 || static_cast<size_t>(channel) >= curve->channels.size())
    {
        return;
    }
    CAnimCurveChannel* c = curve->channels[static_cast<size_t>(channel)];
    if (c == nullptr)
    {
        return;
    }
    // Samples are brought up to date before they are copied, because the row keeps its own copies
    // and does not look at the curve again until it is rebuilt.
    if (AnimCurveChannel_SamplesStale(*c))
    {
        AnimCurveChannel_Resample(*c);
    }
    for (const CurveSample& s : c->samples)
    {
        // Curve x is a fraction of the span: with a span of 20 starting at frame 10, x = 0.5 lands
        // on frame 20.
        ParameterTrack_AppendSample(track, row) = {span * s.x + frame, scale * s.y};
    }
}

void CSequenceParameterTrack::RebuildCurveCache(int32_t row, float length)
{
    if (row < 0)
    {
        return;
    }
    if (static_cast<size_t>(row) >= rows.size())
    {
        rows.resize(static_cast<size_t>(row) + 1);
    }
    // The row is emptied before the checks below, so a track without a usable store ends with a
    // count of 0 instead of old samples.
    rows[static_cast<size_t>(row)].count = 0;
    rows[static_cast<size_t>(row)].samples.clear();
    CSequenceBaseTrack* end = SequenceTrack_LinkEnd(this);
    IKeyframeStore* store = StoreOf(this);
    if (end == nullptr || store == nullptr)
    {
        return;
    }
    // The type of the track at the end of the chain selects the cast. It is unchecked, so the
    // store must hold that type's key class.
    if (end->type == kTrackReal)
    {
        RebuildRow(this, static_cast<CKeyFrameStore<CRealTrackKey>*>(store), row, length, false);
    }
    else if (end->type == kTrackColour)
    {
        RebuildRow(this, static_cast<CKeyFrameStore<CColorTrackKey>*>(store), row, length, true);
    }
}

bool CSequenceParameterTrack::KeysChangedSince(int32_t since)
{
    IKeyframeStore* store = StoreOf(this);
    return store != nullptr && store->ChangedSince(since);
}

int32_t CSequenceParameterTrack::GetKeysStamp()
{
    IKeyframeStore* store = StoreOf(this);
    // The -1 lets the caller take the maximum with its own stamp without lowering it.
    return store != nullptr ? store->changeStamp : -1;
}

bool ParameterTrack_EvaluateRow(CSequenceParameterTrack* track, int32_t row, float position,
                                float length, float* out)
{
    if (out == nullptr || track == nullptr || row < 0)
    {
        return false;
    }
    const auto r = static_cast<size_t>(row);
    // A row without samples is rebuilt on each call. For filled rows the keys are asked about
    // changes only once per value of SequenceChangeCounter, which keeps repeated evaluations
    // cheap.
    bool rebuild = r >= track->rows.size() || track->rows[r].count == 0;
    if (!rebuild && track->stampCheckedAt < SequenceChangeCounter)
    {
        track->stampCheckedAt = SequenceChangeCounter;
        rebuild = track->KeysChangedSince(track->changeStamp);
    }
    if (rebuild)
    {
        // All rows are rebuilt, not just the requested one, because the track has a single
        // changeStamp. Raising it after refreshing one row would make the others look up to date.
        // Rows whose count is -1 are left alone.
        for (size_t i = 0; i < std::max(r + 1, track->rows.size()); ++i)
        {
            if (i >= track->rows.size() || track->rows[i].count != -1)
            {
                track->RebuildCurveCache(static_cast<int32_t>(i), length);
            }
        }
        track->changeStamp = std::max(track->changeStamp, track->GetKeysStamp());
    }
    const std::vector<CurveSample>& s = track->rows[r].samples;
    const size_t n = s.size();
    if (n == 0)
    {
        return false;
    }
    // Outside the samples the first or last value holds. This also guarantees the search below
    // that sample 0 is at or before the position.
    if (position < s.front().x)
    {
        *out = s.front().y;
        return true;
    }
    if (position > s.back().x)
    {
        *out = s.back().y;
        return true;
    }
    size_t low = 0;
    size_t high = n;
    size_t middle = n / 2;
    while (low != middle)
    {
        // Equal positions go to the right half, so among samples with the same x the last one is
        // chosen.
        if (!(position < s[middle].x))
        {
            low = middle;
        }
        else
        {
            high = middle;
        }
        middle = (low + high) / 2;
    }
    if (track->interpolation != 0 && middle + 1 < n)
    {
        const CurveSample& a = s[middle];
        const CurveSample& b = s[middle + 1];
        // For samples (10, 0) and (20, 1), position 15 gives g = 0.5 and the value 0.5. The test
        // for a positive width avoids a division by zero.
        const float g = b.x - a.x > 0.0f ? (position - a.x) / (b.x - a.x) : 0.0f;
        *out = (1.0f - g) * a.y + g * b.y;
    }
    else
    {
        *out = s[middle].y;
    }
    return true;
}

// For a colour track the row argument is ignored: rows 0 to 3 are all evaluated, and if one fails,
// out is left unwritten.
bool CSequenceParameterTrack::Evaluate(int32_t row, float position, float length, float* out)
{
    IKeyframeStore* store = StoreOf(this);
    if (!SequenceTrack_IsEnabled(this) || store == nullptr || store->GetKeyframeCount() == 0)
    {
        return false;
    }
    if (type != kTrackColour)
    {
        return ParameterTrack_EvaluateRow(this, row, position, length, out);
    }
    // Alpha, red, green, blue; each clamped to 0..255, so a curve that undershoots gives 0
    // rather than wrapping to full.
    float components[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int32_t i = 0; i < 4; ++i)
    {
        if (!ParameterTrack_EvaluateRow(this, i, position, length, &components[i]))
        {
            return false;
        }
    }
    uint32_t bytes[4] = {};
    for (int32_t i = 0; i < 4; ++i)
    {
        const float scaled = std::trunc(components[i] * 255.0f);
        // The range is tested before the conversion because casting a float that does not fit the
        // unsigned type is undefined. A NaN fails both tests and gives 0.
        bytes[i] = scaled >= 255.0f ? 255u : scaled > 0.0f ? static_cast<uint32_t>(scaled) : 0u;
    }
    // Uses the byte order that ColourComponent reads. Components 1, 0.5, 0 and 0 become 255, 127,
    // 0 and 0, packed as 0xFF00007F. The bits are copied into the float's storage unchanged, so a
    // caller must read them back as an integer and not as a number.
    const uint32_t packed = bytes[0] << 24 | bytes[3] << 16 | bytes[2] << 8 | bytes[1];
    std::memcpy(out, &packed, sizeof packed);
    return true;
}

// Evaluation runs on the end track, so its cache serves every track that links to it, and its
// disable tag is the one tested. The type check is what makes the cast valid.
bool SequenceTrack_EvaluateLinked(CSequenceBaseTrack* track, int32_t channel, float position,
                                  float length, float* out)
{
    CSequenceBaseTrack* end = SequenceTrack_LinkEnd(track);
    if (end == nullptr || (end->type != kTrackReal && end->type != kTrackColour))
    {
        return false;
    }
    return static_cast<CSequenceParameterTrack*>(end)->Evaluate(channel, position, length, out);
}

// Sums the area under the cached samples between a and b: a flat part before the first sample, one
// piece per pair of samples, and a flat part after the last. An empty or reversed interval
// succeeds with 0.
bool ParameterTrack_IntegrateChannel(CSequenceParameterTrack* track, int32_t channel, float a,
                                     float b, float* out)
{
    if (out == nullptr || track == nullptr || !SequenceTrack_IsEnabled(track) || channel < 0)
    {
        return false;
    }
    IKeyframeStore* store = StoreOf(track);
    if (store == nullptr || store->GetKeyframeCount() == 0 ||
        static_cast<size_t>(channel) >= track->rows.size() ||
        track->rows[static_cast<size_t>(channel)].samples.empty())
    {
        return false;
    }
    if (b - a <= 0.0f)
    {
        *out = 0.0f;
        return true;
    }
    const std::vector<CurveSample>& s = track->rows[static_cast<size_t>(channel)].samples;
    if (s.size() == 1)
    {
        *out = (b - a) * s[0].y;
        return true;
    }
    const bool linear = track->interpolation == 1;
    float area = 0.0f;
    // Before its first sample the channel has its first value.
    if (std::min(s[0].x, b) - a > 0.0f)
    {
        area = (std::min(s[0].x, b) - a) * s[0].y;
    }
    size_t i = 0;
    for (; i + 1 < s.size() && s[i].x < b; ++i)
    {
        const CurveSample& p = s[i];
        const CurveSample& q = s[i + 1];
        float span = std::min(q.x, b) - p.x;
        // Skips pairs that end at or before a, and pairs of no width, which would otherwise divide
        // by zero in the slope.
        if (!(q.x > a) || !(span > 0.0f))
        {
            continue;
        }
        const float skip = a - p.x;
        if (!linear)
        {
            area += (span - std::max(skip, 0.0f)) * p.y;
            continue;
        }
        const float m = (q.y - p.y) / (q.x - p.x);
        float y = p.y;
        if (skip > 0.0f)
        {
            y = p.y + m * skip;
            span -= skip;
        }
        // The area of a trapezoid, with y already moved up to a. For samples (0, 0) and (10, 10),
        // a = 2 and b = 6, the slope is 1, y is 2 and the span 4, giving 8 + 8 = 16.
        area += y * span + 0.5f * m * span * span;
    }
    // This holds only when the loop has reached the last sample and b lies beyond it; if the loop
    // stopped earlier, s[i].x is at least b.
    if (b > s[i].x)
    {
        area += (b - std::max(a, s[i].x)) * s[i].y;
    }
    *out = std::max(area, 0.0f);
    return true;
}

}  // namespace runner
