// ChunkSeqn: the animation-curve chunk "ACRV" and the sequence chunk "SEQN", and their writers.
//
// ACRV: a u32 word (0), a count n and n u32 file offsets of curve records. A curve record:
//   u32 name offset (0: none), u32 word (0), i32 channel count, then the channels back to back:
//   {u32 name offset, i32 type, i32 iterations, i32 point count P, P x six f32 (posx, value,
//   in-handle x, in-handle y, out-handle x, out-handle y)}.
//
// SEQN: a u32 word (0), a count N and N u32 file offsets of sequence records (0: none).
// A sequence record:
//   u32 name offset, i32 loop mode, f32 speed, i32 speed type, f32 length, i32 x origin,
//   i32 y origin, f32 volume, i32 M + M message keyframes, i32 T + T track records,
//   i32 E + E x {i32 event index, u32 function name offset}, i32 K + K moment keyframes.
// A keyframe: f32 frame, f32 length, i32 stretch, i32 disabled, i32 channel count C, then C
// channel records {i32 channel, the kind's fields}.
// A track record: u32 offset of the type name (two prefix characters and the kind's name),
//   u32 name offset, i32 built-in parameter, i32 traits word, i32 creation flag, i32 G, i32 R,
//   i32 S, G trait records ({kind}, a link adds the linked track id), R owned resources ({u32
//   type name offset}, "KFAnimCurve" followed by an embedded curve {u32 word, i32 channel
//   count, channels as in ACRV}), S child tracks, then for the kinds with keys a keyframe block
//   at the next multiple of 4 ({i32 interpolation} for real and colour tracks, i32 count,
//   keyframes).
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wadgen
{

struct CurvePointData
{
    float posx = 0;
    float value = 0;
    float inX = 0;
    float inY = 0;
    float outX = 0;
    float outY = 0;
};

struct CurveChannelData
{
    std::optional<std::string> name;
    int32_t type = 0;  // 0 linear, 1 smooth, 2 bezier
    int32_t iterations = 16;
    std::vector<CurvePointData> points;
};

struct CurveData
{
    std::optional<std::string> name;
    std::vector<CurveChannelData> channels;
};

// One field of a keyframe channel record after the channel number.
struct SeqField
{
    enum class Kind
    {
        Int,
        Float,
        Text,   // a string offset (0 without a text)
        Curve,  // an embedded curve record
    };
    Kind kind = Kind::Int;
    int32_t i = 0;
    float f = 0;
    std::optional<std::string> text;
    CurveData curve;

    static SeqField Int(int32_t v) { return {Kind::Int, v, 0, {}, {}}; }
    static SeqField Float(float v) { return {Kind::Float, 0, v, {}, {}}; }
    static SeqField Text(std::optional<std::string> v) { return {Kind::Text, 0, 0, v, {}}; }
    static SeqField Curve(CurveData v) { return {Kind::Curve, 0, 0, {}, std::move(v)}; }
};

struct SeqChannelData
{
    int32_t channel = 0;
    std::vector<SeqField> fields;
};

struct SeqKeyframeData
{
    float frame = 0;
    float length = 1;
    bool stretch = false;
    bool disabled = false;
    std::vector<SeqChannelData> channels;
};

struct SeqResourceData
{
    std::optional<std::string> type;  // "KFAnimCurve" carries curve
    CurveData curve;
};

struct SeqTrackData
{
    std::string kind;  // "GraphicTrack", "RealTrack", "GroupTrack", ...
    std::optional<std::string> name;
    int32_t builtin = 0;
    int32_t traits = 0;
    int32_t creation = 0;
    std::vector<std::vector<int32_t>> traitRecords;  // {kind} or {0, linked track id}
    std::vector<SeqResourceData> resources;
    std::vector<SeqTrackData> children;
    int32_t interpolation = 0;  // real and colour tracks
    std::vector<SeqKeyframeData> keyframes;
};

struct SeqEventFunction
{
    int32_t event = 0;
    std::optional<std::string> function;
};

struct SequenceData
{
    std::optional<std::string> name;
    int32_t loopmode = 0;
    float playbackSpeed = 30;
    int32_t playbackSpeedType = 0;
    float length = 60;
    int32_t xorigin = 0;
    int32_t yorigin = 0;
    float volume = 1;
    std::vector<SeqKeyframeData> messages;  // channel fields: Int(P), then P Text
    std::vector<SeqTrackData> tracks;
    std::vector<SeqEventFunction> functions;
    std::vector<SeqKeyframeData> moments;  // channel fields: Int(count), Text(function)
    uint32_t misalign = 0;                 // zero bytes written before the record
};

// True for the track kinds that end with a keyframe block.
bool seqTrackHasKeys(const std::string& kind);

// One sequence record at the writer's position: also the sequence of a sprite's embedded
// sequence block.
void writeSequenceRecord(ChunkWriter& w, const SequenceData& sequence);
// How many tracks the list builds, children included. The reader gives every track the next
// id of one counter, in the order the file holds them (a sprite's sequence before those of
// SEQN), so link traits name tracks by these counts.
int32_t seqTrackCount(const std::vector<SeqTrackData>& tracks);

void writeCurveChunk(ChunkWriter& w, const std::vector<CurveData>& curves);
void addCurveChunk(DataFile& file, const std::vector<CurveData>& curves);
void writeSequenceChunk(ChunkWriter& w, const std::vector<std::optional<SequenceData>>& sequences);
void addSequenceChunk(DataFile& file, const std::vector<std::optional<SequenceData>>& sequences);

}  // namespace wadgen
