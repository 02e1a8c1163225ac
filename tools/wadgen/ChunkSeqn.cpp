/*
 * Writes two chunks, animation curves and sequences, which share the code for curve channels. Each
 * starts with a zero word, a count and an offset table, followed by the records. Inside a record
 * nothing is reached by offset except texts: tracks, keyframes and embedded curves lie inline,
 * each list after its count. Their order is therefore the format, and one misplaced word shifts
 * all that follows. Tracks nest, so writeTrack calls itself for the children.
 */
#include "wadgen/ChunkSeqn.h"

namespace wadgen
{

namespace
{

// The caller writes the channel count, as it stands at the end of the curve's own header. A
// channel takes 16 bytes plus 24 per point, so two points make 64.
void writeCurveChannels(ChunkWriter& w, const std::vector<CurveChannelData>& channels)
{
    for (const CurveChannelData& c : channels)
    {
        w.stringRefOrNull(c.name);
        w.i32(c.type);
        w.i32(c.iterations);
        w.i32(static_cast<int32_t>(c.points.size()));
        for (const CurvePointData& p : c.points)
        {
            w.f32(p.posx);
            w.f32(p.value);
            w.f32(p.inX);
            w.f32(p.inY);
            w.f32(p.outX);
            w.f32(p.outY);
        }
    }
}

// Same form as a record of the curve chunk but without the name reference, so the name of an
// embedded curve is not stored.
void writeEmbeddedCurve(ChunkWriter& w, const CurveData& curve)
{
    w.u32(0);
    w.i32(static_cast<int32_t>(curve.channels.size()));
    writeCurveChannels(w, curve.channels);
}

void writeKeyframes(ChunkWriter& w, const std::vector<SeqKeyframeData>& keyframes)
{
    w.i32(static_cast<int32_t>(keyframes.size()));
    for (const SeqKeyframeData& k : keyframes)
    {
        w.f32(k.frame);
        w.f32(k.length);
        w.i32(k.stretch ? 1 : 0);
        w.i32(k.disabled ? 1 : 0);
        w.i32(static_cast<int32_t>(k.channels.size()));
        for (const SeqChannelData& c : k.channels)
        {
            w.i32(c.channel);
            // Neither the number of fields nor their kinds are stored, so the caller must supply
            // the fields that suit the track, in order.
            for (const SeqField& f : c.fields)
            {
                switch (f.kind)
                {
                    case SeqField::Kind::Int:
                        w.i32(f.i);
                        break;
                    case SeqField::Kind::Float:
                        w.f32(f.f);
                        break;
                    case SeqField::Kind::Text:
                        w.stringRefOrNull(f.text);
                        break;
                    case SeqField::Kind::Curve:
                        writeEmbeddedCurve(w, f.curve);
                        break;
                }
            }
        }
    }
}

void writeTrack(ChunkWriter& w, const SeqTrackData& t)
{
    // The kind is held without its prefix: RealTrack is stored as GMRealTrack. The comparisons
    // below use the short form.
    w.stringRef("GM" + t.kind);
    w.stringRefOrNull(t.name);
    w.i32(t.builtin);
    w.i32(t.traits);
    w.i32(t.creation);
    // The three counts stand together ahead of the three lists, which must follow in the same
    // order.
    w.i32(static_cast<int32_t>(t.traitRecords.size()));
    w.i32(static_cast<int32_t>(t.resources.size()));
    w.i32(static_cast<int32_t>(t.children.size()));
    for (const auto& trait : t.traitRecords)
    {
        for (int32_t word : trait)
        {
            w.i32(word);
        }
    }
    for (const SeqResourceData& r : t.resources)
    {
        w.stringRefOrNull(r.type);
        // Only this resource type carries a curve; others end after the type reference. The first
        // test guards against reading an absent type.
        if (r.type && *r.type == "KFAnimCurve")
        {
            writeEmbeddedCurve(w, r.curve);
        }
    }
    // Children come complete, with their own keyframes, before the keyframes of this track.
    for (const SeqTrackData& child : t.children)
    {
        writeTrack(w, child);
    }
    // Such tracks end here, without padding or even a keyframe count of 0.
    if (!seqTrackHasKeys(t.kind))
    {
        return;
    }
    // The block starts at a file offset that is a multiple of 4.
    w.alignInFile();
    if (t.kind == "RealTrack" || t.kind == "ColourTrack")
    {
        w.i32(t.interpolation);
    }
    writeKeyframes(w, t.keyframes);
}

}  // namespace

// Expects the kind without its GM prefix. Any kind not listed, unknown ones included, counts as
// having keyframes.
bool seqTrackHasKeys(const std::string& kind)
{
    return kind != "ClipMaskTrack" && kind != "ClipMask_Mask" && kind != "ClipMask_Subject" &&
           kind != "GroupTrack";
}

void writeCurveChunk(ChunkWriter& w, const std::vector<CurveData>& curves)
{
    w.u32(0);
    w.i32(static_cast<int32_t>(curves.size()));
    std::vector<Label> labels;
    for (size_t i = 0; i < curves.size(); ++i)
    {
        labels.push_back(w.file().newLabel());
        w.recordRef(labels.back());
    }
    for (size_t i = 0; i < curves.size(); ++i)
    {
        w.bind(labels[i]);
        w.stringRefOrNull(curves[i].name);
        w.u32(0);
        w.i32(static_cast<int32_t>(curves[i].channels.size()));
        writeCurveChannels(w, curves[i].channels);
    }
}

void addCurveChunk(DataFile& file, const std::vector<CurveData>& curves)
{
    file.addChunk("ACRV", [&](ChunkWriter& w) { writeCurveChunk(w, curves); });
}

void writeSequenceRecord(ChunkWriter& w, const SequenceData& s)
{
    w.stringRefOrNull(s.name);
    w.i32(s.loopmode);
    w.f32(s.playbackSpeed);
    w.i32(s.playbackSpeedType);
    w.f32(s.length);
    w.i32(s.xorigin);
    w.i32(s.yorigin);
    w.f32(s.volume);
    // Messages and moments use the keyframe form of the tracks, but with no alignment before them.
    writeKeyframes(w, s.messages);
    w.i32(static_cast<int32_t>(s.tracks.size()));
    for (const SeqTrackData& t : s.tracks)
    {
        writeTrack(w, t);
    }
    w.i32(static_cast<int32_t>(s.functions.size()));
    for (const SeqEventFunction& f : s.functions)
    {
        w.i32(f.event);
        w.stringRefOrNull(f.function);
    }
    writeKeyframes(w, s.moments);
}

// Counts tracks at every depth: one track with two childless children gives 3, an empty list 0.
int32_t seqTrackCount(const std::vector<SeqTrackData>& tracks)
{
    int32_t count = 0;
    for (const SeqTrackData& t : tracks)
    {
        count += 1 + seqTrackCount(t.children);
    }
    return count;
}

void writeSequenceChunk(ChunkWriter& w, const std::vector<std::optional<SequenceData>>& sequences)
{
    w.u32(0);
    w.i32(static_cast<int32_t>(sequences.size()));
    std::vector<Label> labels;
    for (const auto& s : sequences)
    {
        if (s)
        {
            labels.push_back(w.file().newLabel());
            w.recordRef(labels.back());
        }
        else
        {
            w.nullRef();
        }
    }
    size_t next = 0;
    for (const auto& s : sequences)
    {
        if (!s)
        {
            continue;
        }
        // The filler goes in before the label is bound, so the offset points to the record itself
        // and the record can start off a multiple of 4.
        w.zeros(s->misalign);
        w.bind(labels[next++]);
        writeSequenceRecord(w, *s);
    }
    // Pads the chunk data to a multiple of 4: a size of 10 adds 2 bytes. The outer remainder turns
    // 4 into 0 when the size already fits.
    w.zeros((4 - w.size() % 4) % 4);
}

void addSequenceChunk(DataFile& file, const std::vector<std::optional<SequenceData>>& sequences)
{
    file.addChunk("SEQN", [&](ChunkWriter& w) { writeSequenceChunk(w, sequences); });
}

}  // namespace wadgen
