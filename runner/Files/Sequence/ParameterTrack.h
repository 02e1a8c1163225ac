// Parameter tracks: the real and colour tracks that sit under another track and drive one value
// of its evaluation node (position, scale, rotation, origin, colours, gain, pitch, falloff,
// image speed and index, text metrics), chosen by the track's subType.
//
// Each channel of the keys becomes one row of (position, value) samples: constant keys give
// their value at the keyframe's start and end, curve keys spread the curve's samples over the
// keyframe. A row is evaluated by bisection, holding values or interpolating linearly.
//
// Thread: main thread (evaluation may rebuild the cache, so it is not re-entrant per track).
#pragma once

#include "Files/Sequence/Sequence.h"

#include <cstdint>

namespace runner
{

// The parameter ids (subType); the parameter's bit in a node's paramBits is 1 << subType.
enum SequenceParameter : int32_t
{
    kParamNone = 0,
    kParamGain = 5,
    kParamPitch = 6,
    kParamFalloff = 7,
    kParamRotation = 8,
    kParamBlendAdd = 9,
    kParamBlendMultiply = 10,
    kParamMask = 12,
    kParamSubject = 13,
    kParamPosition = 14,
    kParamScale = 15,
    kParamOrigin = 16,
    kParamImageSpeed = 17,
    kParamImageIndex = 18,
    kParamFrameSize = 20,
    kParamCharacterSpacing = 21,
    kParamLineSpacing = 22,
    kParamParagraphSpacing = 23,
};

constexpr uint32_t ParamBit(int32_t subType)
{
    return 1u << (static_cast<uint32_t>(subType) % 32u);
}

// Sets subType from the track's name, compared without regard to case (0 for no name or an
// unknown one).
void SequenceTrack_SubTypeFromName(CSequenceBaseTrack* track);
// The parameter id a name stands for (0 when none).
int32_t SequenceTrack_SubTypeOfName(const char* name);

// A new (0, 0) sample at the end of the row.
CurveSample& ParameterTrack_AppendSample(CSequenceParameterTrack* track, int32_t row);
// Appends the curve channel's samples (resampled first when stale) to the row, mapped onto
// frame .. frame + span and scaled by scale.
void AnimCurve_SampleIntoRow(CAnimCurve* curve, CSequenceParameterTrack* track, int32_t channel,
                             int32_t row, float frame, float span, float scale);
// The row's value at position, rebuilding the cache when it is missing or the keys changed.
bool ParameterTrack_EvaluateRow(CSequenceParameterTrack* track, int32_t row, float position,
                                float length, float* out);
// Follows the track's links to the last track and evaluates that one.
bool SequenceTrack_EvaluateLinked(CSequenceBaseTrack* track, int32_t channel, float position,
                                  float length, float* out);
// The area under the row's cached samples from a to b (the cache is not rebuilt).
bool ParameterTrack_IntegrateChannel(CSequenceParameterTrack* track, int32_t channel, float a,
                                     float b, float* out);

// Whether a track has no disable trait, and no invisible trait.
bool SequenceTrack_IsEnabled(const CSequenceBaseTrack* track);
bool SequenceTrack_IsVisible(const CSequenceBaseTrack* track);
// The last track of the track's link chain (the track itself when unlinked).
CSequenceBaseTrack* SequenceTrack_LinkEnd(CSequenceBaseTrack* track);

}  // namespace runner
