/*
 * Turns the curve and sequence records of a data file into collector-managed objects and enters
 * the curves and sequences in their tables. Fields pass through a FieldReader, which keeps the
 * first failure; the nested readers just stop early, and the chunk entry points turn the kept
 * error into a Result. Objects built before a failure are not undone. Function names of sequence
 * events become ids during the read, but script methods are made only by Sequence_PrepareEvents,
 * which walks the sequence table and so has to run after the load.
 */
#include "Files/Sequence/SequenceChunk.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GarbageCollector.h"
#include "Platform/RecordClaims.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace runner
{

namespace
{

// Track records nest through their children; deeper nesting than this is refused rather than
// read by a recursion that a hostile file could make as deep as it likes.
constexpr int kMaxTrackDepth = 256;

// The smallest sizes of the records, used to bound counts by the bytes that are left.
constexpr size_t kKeyframeHeaderSize = 20;
// Eight 4-byte fields: type name, name, parameter, traits, creation flag, and the counts of
// traits, owned resources and children. The parts of variable length come on top.
constexpr size_t kTrackRecordSize = 32;
constexpr size_t kEventEntrySize = 8;
constexpr size_t kCurveChannelSize = 16;
// Six floats. This is the exact size of a point, not just a lower bound, so a passed count covers
// all the reads of the point loop.
constexpr size_t kCurvePointSize = 24;

// Zeroed once the chunk's bounds are checked and set to the count after the last record, so a load
// that stops inside a record leaves 0.
int32_t g_loadedSequences = 0;

// Reads the fields of one chunk's records from a cursor over the whole file; the first failure
// is kept with the offset where it was seen.
class FieldReader
{
public:
    // Keeps the cursor by reference, so reads move the caller's own position, and keeps the tag as
    // a bare pointer; both must outlive the reader.
    FieldReader(ByteReader& in, const char* tag) : in_(in), tag_(tag) {}

    ByteReader& in() { return in_; }
    bool failed() const { return failed_; }
    Error error() const { return error_; }

    // Returns false in every case so that a reader can fail and return in one statement. A later
    // failure leaves the first message and offset in place, because the first one is closest to
    // the cause.
    bool Fail(const std::string& what, size_t at)
    {
        if (!failed_)
        {
            failed_ = true;
            error_ = Error{std::string(tag_) + ": " + what, at};
        }
        return false;
    }

    bool I32(int32_t& out, const char* what)
    {
        // Taken before the read so that an error points at the start of the field.
        const size_t at = in_.offset();
        const auto v = in_.i32();
        if (!v)
        {
            return Fail(std::string("truncated ") + what, at);
        }
        out = *v;
        return true;
    }
    bool U32(uint32_t& out, const char* what)
    {
        const size_t at = in_.offset();
        const auto v = in_.u32();
        if (!v)
        {
            return Fail(std::string("truncated ") + what, at);
        }
        out = *v;
        return true;
    }
    bool F32(float& out, const char* what)
    {
        const size_t at = in_.offset();
        const auto v = in_.f32();
        if (!v)
        {
            return Fail(std::string("truncated ") + what, at);
        }
        out = *v;
        return true;
    }
    // A count of records of at least recordSize bytes each that must fit in what is left.
    bool Count(int32_t& out, size_t recordSize, const char* what)
    {
        const size_t at = in_.offset();
        if (!I32(out, what))
        {
            return false;
        }
        // The sign is tested before the cast, which would turn -1 into a number near 2^64. Passing
        // also bounds the reserve calls made from the count: with 100 bytes left, four 24-byte
        // points pass (96) and five fail (120).
        if (out < 0 || !in_.fits(static_cast<uint64_t>(out), recordSize))
        {
            return Fail(std::string("bad ") + what + " " + std::to_string(out), at);
        }
        return true;
    }
    // A string offset (0: none) and its text.
    bool Text(std::string& out, bool& present, const char* what)
    {
        const size_t at = in_.offset();
        uint32_t offset = 0;
        if (!U32(offset, what))
        {
            return false;
        }
        // Keeps a missing text apart from an empty one: offset 0 gives present false, while an
        // offset that leads to an empty string gives present true, with the same empty out.
        present = offset != 0;
        out.clear();
        if (!present)
        {
            return true;
        }
        const auto text = in_.cstringAt(offset);
        if (!text)
        {
            return Fail(std::string("bad ") + what + " offset " + std::to_string(offset), at);
        }
        out = std::string(*text);
        return true;
    }
    bool Skip(const char* what)
    {
        uint32_t ignored = 0;
        return U32(ignored, what);
    }
    // Moves to the next multiple of 4 from the start of the file.
    bool Align(const char* what)
    {
        const size_t at = in_.offset();
        // Adding 3 and clearing the two low bits rounds up: 13 becomes 16, while 12 stays 12.
        if (!in_.seek((at + 3) & ~static_cast<size_t>(3)))
        {
            return Fail(std::string("truncated ") + what, at);
        }
        return true;
    }

private:
    ByteReader& in_;
    const char* tag_;
    bool failed_ = false;
    Error error_;
};

// ---- Curves ------------------------------------------------------------------------------------

// Reads count channel records into the curve.
bool ReadCurveChannels(FieldReader& r, CAnimCurve& curve, int32_t count)
{
    curve.channels.reserve(static_cast<size_t>(count));
    for (int32_t c = 0; c < count; ++c)
    {
        auto* channel = new CAnimCurveChannel();
        // The channel joins the curve before its fields are read, so after a failure the curve's
        // last channel may be only partly filled. The points below are read first and appended
        // afterwards.
        curve.channels.push_back(channel);
        WriteBarrier(&curve, channel);
        int32_t points = 0;
        if (!r.Text(channel->name, channel->hasName, "curve channel name") ||
            !r.I32(channel->type, "curve channel type") ||
            !r.I32(channel->iterations, "curve channel iterations") ||
            !r.Count(points, kCurvePointSize, "curve point count"))
        {
            return false;
        }
        channel->points.reserve(static_cast<size_t>(points));
        // The fields are assigned directly, which moves no stamp, so the channel has to take one
        // here; the points do the same below.
        channel->MarkChanged();
        for (int32_t p = 0; p < points; ++p)
        {
            auto* point = new CCurvePoint();
            // Count() checked that every point is there.
            r.F32(point->posx, "curve point");
            r.F32(point->value, "curve point");
            r.F32(point->inHandleX, "curve point");
            r.F32(point->inHandleY, "curve point");
            r.F32(point->outHandleX, "curve point");
            r.F32(point->outHandleY, "curve point");
            point->MarkChanged();
            channel->points.push_back(point);
            WriteBarrier(channel, point);
        }
    }
    return true;
}

// Returns the curve even when reading failed, so callers must ask the reader whether it failed. A
// registered curve is made through the curve manager; an unregistered one lives only through the
// object that the caller hangs it on. The record has no name: one ignored word, then the channels.
CAnimCurve* ReadEmbeddedCurve(FieldReader& r, bool registerCurve)
{
    CAnimCurve* curve = registerCurve ? AnimCurveManager::CreateCurve() : new CAnimCurve();
    int32_t count = 0;
    if (!r.Skip("embedded curve") || !r.Count(count, kCurveChannelSize, "curve channel count"))
    {
        return curve;
    }
    curve->MarkChanged();
    ReadCurveChannels(r, *curve, count);
    return curve;
}

// ---- Keyframes ---------------------------------------------------------------------------------

struct KeyframeHeader
{
    float frame = 0;
    float length = 0;
    int32_t stretch = 0;
    int32_t disabled = 0;
    int32_t channels = 0;
};

// Five 4-byte fields, matching kKeyframeHeaderSize. The channel count is bounded by 8 bytes per
// record because the shortest one is a channel number and a single 4-byte value.
bool ReadKeyframeHeader(FieldReader& r, KeyframeHeader& h)
{
    return r.F32(h.frame, "keyframe frame") && r.F32(h.length, "keyframe length") &&
           r.I32(h.stretch, "keyframe stretch") && r.I32(h.disabled, "keyframe disabled") &&
           r.Count(h.channels, 8, "keyframe channel count");
}

// Reads count keyframes of key class K into the store; fill reads the rest of one channel
// record into a new key. Event keyframes snap to the sequence end when just short of it and
// last no time.
template <typename K, typename Fill>
bool ReadKeyframeList(FieldReader& r, CKeyFrameStore<K>& store, int32_t count, Fill&& fill,
                      const float* eventLength = nullptr)
{
    // While the keys come in ascending order of frame (as a data file writes them) each one
    // goes to the end of the store: a search per key would make a long track cost the square of
    // its keys. The first key out of order sends the rest through the store's own search.
    bool ascending = store.keyframes.empty();
    for (int32_t k = 0; k < count; ++k)
    {
        KeyframeHeader h;
        if (!ReadKeyframeHeader(r, h))
        {
            return false;
        }
        if (eventLength != nullptr)
        {
            // With a length of 60, a frame of 59.9999 becomes 60, while 59.9 stays as it is, and
            // so does a frame at or past the end.
            if (h.frame > *eventLength - 0.0002f && h.frame < *eventLength)
            {
                h.frame = *eventLength;
            }
            h.length = 0;
        }
        typename Keyframe<K>::ChannelMap channels(1);
        for (int32_t c = 0; c < h.channels; ++c)
        {
            auto* key = new K();
            // The channel number comes first in a record of any key class, then whatever fill
            // reads. A key that fails here is in no map yet; it is left to the collector and not
            // deleted.
            if (!r.I32(key->channel, "keyframe channel") || !fill(r, *key))
            {
                return false;
            }
            // A later record for the same channel replaces the earlier one.
            channels.Insert(key->channel, key);
        }
        // The NaN test matters for an empty store, where no comparison would reject such a frame.
        // Equal frames leave the fast path too: for 0, 5, 5 the first two are appended and the
        // third goes to AddKeyframe. Once false, the flag stays false for the rest of the list,
        // even if later frames are in order again.
        ascending = ascending && !std::isnan(h.frame) &&
                    (store.keyframes.empty() || store.keyframes.back()->frame < h.frame);
        Keyframe<K>* added = nullptr;
        if (ascending)
        {
            store.AppendKeyframe(h.frame, h.length, h.stretch != 0, h.disabled != 0, channels);
            added = store.keyframes.back();
        }
        else if (store.AddKeyframe(h.frame, h.length, h.stretch != 0, h.disabled != 0, channels))
        {
            // AddKeyframe tells only whether it succeeded, so the keyframe is found again by its
            // exact frame. When it returns false, added stays null and the step below is skipped.
            for (auto* keyframe : store.keyframes)
            {
                if (keyframe->frame == h.frame)
                {
                    added = keyframe;
                    break;
                }
            }
        }
        if constexpr (std::is_same_v<K, CRealTrackKey>)
        {
            // The store keeps alive the curves of the curve table that the keys name.
            if (added != nullptr)
            {
                for (auto& entry : added->channels)
                {
                    WriteBarrier(&store, AnimCurveManager::GetCurve(entry.value->curve));
                }
            }
        }
    }
    return true;
}

// The curve index is in the file whether or not the flag is set. With the flag set, a whole curve
// record follows inline; it is made unregistered, and the key's reference to it is reported to the
// collector. The result comes from failed(), since ReadEmbeddedCurve returns a curve in either
// case.
bool ReadCurveKey(FieldReader& r, CCurveTrackKey& key)
{
    if (!r.I32(key.usesEmbeddedCurve, "key curve flag") || !r.I32(key.curve, "key curve index"))
    {
        return false;
    }
    if (key.usesEmbeddedCurve != 0)
    {
        key.embeddedCurve = ReadEmbeddedCurve(r, false);
        WriteBarrier(&key, key.embeddedCurve);
    }
    return !r.failed();
}

// The keyframe block of a track of key class K.
template <typename K, typename Fill>
bool ReadTrackKeys(FieldReader& r, CSequenceBaseTrack& track, Fill&& fill)
{
    if (!r.Align("keyframe block"))
    {
        return false;
    }
    // Only real and colour tracks have this word, in front of the keyframe count. The unchecked
    // cast holds because ReadKeyBlock picks K by track.type, and both kinds derive from
    // CSequenceParameterTrack.
    if constexpr (std::is_same_v<K, CRealTrackKey> || std::is_same_v<K, CColorTrackKey>)
    {
        if (!r.I32(static_cast<CSequenceParameterTrack&>(track).interpolation, "interpolation"))
        {
            return false;
        }
    }
    int32_t count = 0;
    if (!r.Count(count, kKeyframeHeaderSize, "keyframe count"))
    {
        return false;
    }
    // The kind's own store, made when the track has none yet.
    IKeyframeStore** ref = track.GetKeyframeStoreRef();
    // The address itself is not null here: ReadKeyBlock comes this way only for kinds built on
    // CKeyedTrack, whose override returns the address of its member. A store that exists already
    // must be of class K, because the cast below does not check it.
    if (*ref == nullptr)
    {
        *ref = new CKeyFrameStore<K>();
        WriteBarrier(&track, *ref);
    }
    return ReadKeyframeList(r, static_cast<CKeyFrameStore<K>&>(**ref), count, fill);
}

// ---- Tracks ------------------------------------------------------------------------------------

struct TrackKind
{
    std::string_view name;
    int32_t type;
};
// Links the names in the file to the numbers used by the track factory. A new kind with keys also
// needs a case in ReadKeyBlock; without one its keyframe block would stay unread, and whatever
// follows would be read from the wrong place.
constexpr TrackKind kTrackKinds[] = {
    {"GraphicTrack", kTrackGraphic},
    {"AudioTrack", kTrackAudio},
    {"RealTrack", kTrackReal},
    {"ColourTrack", kTrackColour},
    {"BoolTrack", kTrackBool},
    {"StringTrack", kTrackString},
    {"SequenceTrack", kTrackSequence},
    {"ClipMaskTrack", kTrackClipMask},
    {"ClipMask_Mask", kTrackClipMaskMask},
    {"ClipMask_Subject", kTrackClipMaskSubject},
    {"GroupTrack", kTrackGroup},
    {"SpriteFramesTrack", kTrackSpriteFrames},
    {"InstanceTrack", kTrackInstance},
    {"TextTrack", kTrackText},
};

bool ReadInt(FieldReader& r, int32_t& out, const char* what)
{
    return r.I32(out, what);
}

// Chooses the key class and the reader of its fields by the track's kind. The order of the reads
// inside each lambda is the order of the fields in the file, so swapping two operands of an &&
// changes the format.
bool ReadKeyBlock(FieldReader& r, CSequenceBaseTrack& track)
{
    switch (track.type)
    {
        case kTrackGraphic:
            return ReadTrackKeys<CGraphicTrackKey>(
                r, track, [](FieldReader& f, CGraphicTrackKey& k) {
                    return ReadInt(f, k.spriteIndex, "sprite index");
                });
        case kTrackAudio:
            return ReadTrackKeys<CAudioTrackKey>(r, track, [](FieldReader& f, CAudioTrackKey& k) {
                return ReadInt(f, k.soundIndex, "sound index") &&
                       ReadInt(f, k.emitterIndex, "emitter index") &&
                       ReadInt(f, k.playbackMode, "playback mode");
            });
        case kTrackReal:
            return ReadTrackKeys<CRealTrackKey>(r, track, [](FieldReader& f, CRealTrackKey& k) {
                return f.F32(k.value, "real value") && ReadCurveKey(f, k);
            });
        case kTrackColour:
            return ReadTrackKeys<CColorTrackKey>(r, track, [](FieldReader& f, CColorTrackKey& k) {
                return ReadInt(f, k.colour, "colour") && ReadCurveKey(f, k);
            });
        case kTrackBool:
            return ReadTrackKeys<CBoolTrackKey>(r, track, [](FieldReader& f, CBoolTrackKey& k) {
                int32_t v = 0;
                const bool ok = ReadInt(f, v, "bool value");
                // Only the low byte of the 32-bit field counts: 1 gives true, 256 (0x100) gives
                // false.
                k.value = (v & 0xFF) != 0;
                return ok;
            });
        case kTrackString:
            return ReadTrackKeys<CStringTrackKey>(r, track, [](FieldReader& f, CStringTrackKey& k) {
                return f.Text(k.value, k.hasValue, "string value");
            });
        case kTrackSequence:
            return ReadTrackKeys<CSequenceTrackKey>(
                r, track, [](FieldReader& f, CSequenceTrackKey& k) {
                    return ReadInt(f, k.sequence, "sequence index");
                });
        case kTrackSpriteFrames:
            return ReadTrackKeys<CSpriteFramesTrackKey>(
                r, track, [](FieldReader& f, CSpriteFramesTrackKey& k) {
                    return ReadInt(f, k.imageIndex, "image index");
                });
        case kTrackInstance:
            return ReadTrackKeys<CInstanceTrackKey>(
                r, track, [](FieldReader& f, CInstanceTrackKey& k) {
                    return ReadInt(f, k.objectIndex, "object index");
                });
        case kTrackText:
            return ReadTrackKeys<CTextTrackKey>(r, track, [](FieldReader& f, CTextTrackKey& k) {
                int32_t wrap = 0;
                const bool ok = f.Text(k.text, k.hasText, "text") &&
                                ReadInt(f, wrap, "text wrap") &&
                                ReadInt(f, k.alignment, "text alignment") &&
                                ReadInt(f, k.fontIndex, "font index");
                // Exactly 1 turns wrapping on; 2 does not, unlike the keyframe flags, where any
                // nonzero number counts.
                k.wrap = wrap == 1;
                return ok;
            });
        default:
            return true;  // group and clip-mask tracks have no keys
    }
}

// Reads one track in file order: fixed fields, traits, owned resources, child tracks, keyframe
// block. Null comes back only when no track could be made (too deep, unreadable type name, unknown
// kind). A later failure returns the partly filled track, so a non-null result does not mean
// success and callers test r.failed() as well.
CSequenceBaseTrack* ReadTrack(FieldReader& r, int depth)
{
    const size_t at = r.in().offset();
    // Top-level tracks have depth 0 and the comparison is strict, so depth 256 is still read and
    // 257 fails.
    if (depth > kMaxTrackDepth)
    {
        r.Fail("tracks nested too deeply", at);
        return nullptr;
    }
    std::string typeName;
    bool hasType = false;
    if (!r.Text(typeName, hasType, "track type"))
    {
        return nullptr;
    }
    // The first two characters of the type name are not part of the kind's name.
    int32_t type = 0;
    // A type text such as "xxRealTrack" is looked up as "RealTrack" and gives 3. A missing text,
    // or one of two characters or fewer, leaves type at 0 and is refused below like an unknown
    // name.
    if (hasType && typeName.size() > 2)
    {
        const std::string_view kind = std::string_view(typeName).substr(2);
        for (const TrackKind& k : kTrackKinds)
        {
            if (k.name == kind)
            {
                type = k.type;
            }
        }
    }
    if (type == 0)
    {
        // A record of an unknown kind cannot be skipped: its keyframe block has no size.
        r.Fail("unknown track type \"" + typeName + "\"", at);
        return nullptr;
    }
    // The track takes its id here, before its children are read, so ids follow the order of the
    // records: a track that gets 10 and has two childless children is followed by 11 and 12. Link
    // traits name tracks by these ids, so creating the track later would make them point
    // elsewhere.
    CSequenceBaseTrack* track = Track_CreateOfType(type);
    int32_t creation = 0;
    int32_t traitCount = 0;
    int32_t resourceCount = 0;
    int32_t childCount = 0;
    if (!r.Text(track->name, track->hasName, "track name") ||
        !r.I32(track->subType, "track parameter") || !r.I32(track->traits, "track traits") ||
        !r.I32(creation, "track creation flag") || !r.Count(traitCount, 4, "trait count") ||
        !r.Count(resourceCount, 4, "owned resource count") ||
        !r.Count(childCount, kTrackRecordSize, "child track count"))
    {
        return track;
    }
    track->isCreationTrack = creation != 0;
    for (int32_t t = 0; t < traitCount; ++t)
    {
        int32_t kind = 0;
        if (!r.I32(kind, "trait kind"))
        {
            return track;
        }
        // Only a link carries data after its kind word. The id is stored unresolved, since the
        // track it names may come later in the file. An unknown kind uses up its one word and adds
        // nothing, and a repeated kind replaces the earlier trait.
        if (kind == kTagLink)
        {
            auto link = std::make_unique<TagLink>();
            if (!r.I32(link->trackId, "linked track id"))
            {
                return track;
            }
            track->SetTag(std::move(link));
        }
        else if (kind == kTagInvisible)
        {
            track->SetTag(std::make_unique<TagInvisible>());
        }
        else if (kind == kTagDisable)
        {
            track->SetTag(std::make_unique<TagDisable>());
        }
    }
    for (int32_t o = 0; o < resourceCount; ++o)
    {
        std::string resource;
        bool hasResource = false;
        if (!r.Text(resource, hasResource, "owned resource type"))
        {
            return track;
        }
        // This type alone is followed by data, a curve record. Any other name takes just its
        // 4-byte text offset.
        if (hasResource && resource == "KFAnimCurve")
        {
            track->AddEmbeddedCurve(ReadEmbeddedCurve(r, true));
            if (r.failed())
            {
                return track;
            }
        }
    }
    for (int32_t c = 0; c < childCount; ++c)
    {
        CSequenceBaseTrack* child = ReadTrack(r, depth + 1);
        if (child != nullptr)
        {
            // Children go to the front of the list, so file order A, B, C ends up as C, B, A. A
            // partly read child is attached too, before the failure test.
            track->AddChild(child);
        }
        if (r.failed())
        {
            return track;
        }
    }
    // The result can be dropped because a failure stays in the reader, where the callers look for
    // it.
    ReadKeyBlock(r, *track);
    return track;
}

// ---- Sequence records --------------------------------------------------------------------------

bool ReadSequenceRecord(FieldReader& r, CSequence& sequence)
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t messages = 0;
    if (!r.Text(sequence.name, sequence.hasName, "sequence name") ||
        !r.I32(sequence.loopmode, "loop mode") || !r.F32(sequence.playbackSpeed, "speed") ||
        !r.I32(sequence.playbackSpeedType, "speed type") || !r.F32(sequence.length, "length") ||
        !r.I32(x, "x origin") || !r.I32(y, "y origin") || !r.F32(sequence.volume, "volume") ||
        !r.Count(messages, kKeyframeHeaderSize, "message keyframe count"))
    {
        return false;
    }
    sequence.xorigin = static_cast<float>(x);
    sequence.yorigin = static_cast<float>(y);
    // Needed before either event list is read: the message and the moment keyframes both snap to
    // this length through the pointer handed to ReadKeyframeList.
    const float length = sequence.length;
    const auto readMessage = [](FieldReader& f, CMessageEventKey& k) {
        int32_t count = 0;
        if (!f.Count(count, 4, "message count"))
        {
            return false;
        }
        for (int32_t m = 0; m < count; ++m)
        {
            std::string text;
            bool present = false;
            if (!f.Text(text, present, "message"))
            {
                return false;
            }
            // The two vectors run in parallel: eventPresent[m] tells whether events[m] had a text
            // in the file, so they must grow together.
            k.events.push_back(std::move(text));
            k.eventPresent.push_back(present);
        }
        return true;
    };
    if (!ReadKeyframeList(r, *sequence.messageEventKeyframes, messages, readMessage, &length))
    {
        return false;
    }

    int32_t trackCount = 0;
    if (!r.Count(trackCount, kTrackRecordSize, "track count"))
    {
        return false;
    }
    for (int32_t t = 0; t < trackCount; ++t)
    {
        CSequenceBaseTrack* track = ReadTrack(r, 0);
        if (track != nullptr)
        {
            sequence.AddTrack(track);
        }
        if (r.failed())
        {
            return false;
        }
    }

    int32_t entries = 0;
    if (!r.Count(entries, kEventEntrySize, "event function count"))
    {
        return false;
    }
    for (int32_t e = 0; e < entries; ++e)
    {
        int32_t event = 0;
        std::string function;
        bool present = false;
        if (!r.I32(event, "event index") || !r.Text(function, present, "event function name"))
        {
            return false;
        }
        if (function.empty())
        {
            continue;
        }
        // Counts the named entries, including those that resolve to no function. Of three entries,
        // one without a name and one naming an unknown function, the count is 2 and the map holds
        // 1.
        ++sequence.functionCount;
        int id = -1;
        // An event of -1 never enters the map. Other numbers outside the file's event range do,
        // and Sequence_PrepareEvents passes over them.
        if (event == -1 || !FindFunctionId(function.c_str(), &id))
        {
            continue;
        }
        sequence.functionMap.Insert(event, id);
    }

    int32_t moments = 0;
    if (!r.Count(moments, kKeyframeHeaderSize, "moment keyframe count"))
    {
        return false;
    }
    const auto readMoment = [](FieldReader& f, CMomentEventKey& k) {
        int32_t count = 0;
        // Read with I32 and not with Count, since this number does not say how many names follow
        // and so cannot be bounded by the bytes left.
        if (!f.I32(count, "moment count"))
        {
            return false;
        }
        // Exactly one function name follows whatever the count, when it is above 0.
        return count <= 0 || f.Text(k.event, k.hasEvent, "moment function name");
    };
    return ReadKeyframeList(r, *sequence.momentKeyframes, moments, readMoment, &length);
}

}  // namespace

// ---- Chunk readers -----------------------------------------------------------------------------

Result<void> AnimCurve_LoadChunk(std::span<const std::byte> file, size_t chunkOffset,
                                 size_t chunkLength)
{
    ByteReader in(file);
    FieldReader r(in, "ACRV");
    // The slice only checks that the chunk lies in the file. Reading goes on with the cursor over
    // the whole file, because record offsets count from the start of the file.
    if (!in.slice(chunkOffset, chunkLength) || !in.seek(chunkOffset))
    {
        return Error{"ACRV: chunk lies outside the file", chunkOffset};
    }
    int32_t count = 0;
    // An empty chunk has not even a header word, so it must be accepted before the first read; it
    // counts as no curves.
    if (chunkLength == 0)
    {
        return {};
    }
    if (!r.Skip("chunk header") || !r.Count(count, 4, "curve count"))
    {
        return r.error();
    }
    const size_t list = in.offset();
    RecordClaims records;
    for (int32_t i = 0; i < count; ++i)
    {
        // Reading a record moves the cursor away, so the place in the offset list is worked out
        // anew each time: with the list at 1000, entry 3 is at 1012. The count check has already
        // shown that the entry is there.
        in.seek(list + 4 * static_cast<size_t>(i));
        uint32_t record = 0;
        r.U32(record, "curve offset");
        if (record == 0 || !in.seek(record))
        {
            return Error{"ACRV: bad offset of curve " + std::to_string(i), in.offset() - 4};
        }
        CAnimCurve* curve = AnimCurveManager::CreateCurve();
        int32_t channels = 0;
        if (!r.Text(curve->name, curve->hasName, "curve name") || !r.Skip("curve") ||
            !r.Count(channels, kCurveChannelSize, "curve channel count"))
        {
            return r.error();
        }
        curve->MarkChanged();
        if (!ReadCurveChannels(r, *curve, channels))
        {
            return r.error();
        }
        curve->index = i;
        curve->fromDataFile = true;
    }
    return {};
}

Result<void> Sequence_ReadRecord(CSequence& sequence, std::span<const std::byte> file,
                                 uint32_t recordOffset)
{
    // Offset 0 means that there is no record: the sequence keeps the values of its constructor and
    // the call succeeds, so a chunk can hold such an entry without shifting the numbers of those
    // after it.
    if (recordOffset == 0)
    {
        return {};
    }
    ByteReader in(file);
    if (!in.seek(recordOffset))
    {
        return Error{"SEQN: sequence record outside the file", recordOffset};
    }
    FieldReader r(in, "SEQN");
    if (!ReadSequenceRecord(r, sequence))
    {
        return r.error();
    }
    return {};
}

Result<void> Sequence_LoadChunk(std::span<const std::byte> file, size_t chunkOffset,
                                size_t chunkLength)
{
    ByteReader in(file);
    FieldReader r(in, "SEQN");
    if (!in.slice(chunkOffset, chunkLength) || !in.seek(chunkOffset))
    {
        return Error{"SEQN: chunk lies outside the file", chunkOffset};
    }
    g_loadedSequences = 0;
    if (chunkLength == 0)
    {
        return {};
    }
    int32_t count = 0;
    if (!r.Skip("chunk header") || !r.Count(count, 4, "sequence count"))
    {
        return r.error();
    }
    const size_t list = in.offset();
    RecordClaims records;
    for (int32_t i = 0; i < count; ++i)
    {
        in.seek(list + 4 * static_cast<size_t>(i));
        uint32_t record = 0;
        r.U32(record, "sequence offset");
        // Two entries may not name the same record. Offset 0 is exempt, since several sequences
        // may have no record.
        if (record != 0 && !records.Claim(record))
        {
            const Error shared = SharedRecordError("sequence", static_cast<uint64_t>(i), record);
            return Error{"SEQN: " + shared.message, shared.offset};
        }
        auto* sequence = new CSequence();
        // Entering the table pins the sequence as a collector root before its tracks and keys are
        // made. If the read fails, the sequence stays in the table partly filled, with index and
        // fromDataFile not yet set.
        SequenceManager::AddSequence(sequence);
        if (auto read = Sequence_ReadRecord(*sequence, file, record); !read)
        {
            return read.error();
        }
        sequence->index = i;
        sequence->fromDataFile = true;
    }
    g_loadedSequences = count;
    return {};
}

Result<CSequenceBaseTrack*> Track_CreateFromType(ByteReader& cursor)
{
    // The cursor must stand at the start of a track record; after success it stands behind the
    // keyframe block. The track has no parent and is in no list, so the caller has to attach it.
    FieldReader r(cursor, "SEQN");
    CSequenceBaseTrack* track = ReadTrack(r, 0);
    if (r.failed())
    {
        return r.error();
    }
    return track;
}

Result<CAnimCurve*> AnimCurve_ReadEmbedded(ByteReader& cursor, bool registerCurve)
{
    // Errors carry the sequence tag because embedded curves sit inside track records.
    FieldReader r(cursor, "SEQN");
    CAnimCurve* curve = ReadEmbeddedCurve(r, registerCurve);
    if (r.failed())
    {
        return r.error();
    }
    return curve;
}

int32_t Sequence_LoadedCount()
{
    return g_loadedSequences;
}

// ---- Preparation -------------------------------------------------------------------------------

bool Sequence_PrepareEvents()
{
    constexpr int32_t kAttributes = kPropertyEnumerable | kPropertyConfigurable | kPropertyWritable;
    // Runs over the capacity and not the count, because empty slots may lie between sequences.
    for (int32_t s = 0; s < SequenceManager::Capacity(); ++s)
    {
        CSequence* sequence = SequenceManager::GetSequence(s);
        if (sequence == nullptr)
        {
            continue;
        }
        for (auto& entry : sequence->functionMap)
        {
            // The upper limit is 7 although the name table has eight entries, so a file cannot set
            // event_broadcast_message. The test also keeps the index into that table in range.
            if (entry.key < 0 || entry.key >= kSequenceFileEventCount)
            {
                continue;
            }
            RValue method{};
            if (MakeMethodFromFunctionId(nullptr, nullptr, entry.value, &method) &&
                (method.kind & kKindMask) == kKindObject)
            {
                sequence->AddPropertyValue(kSequenceEventNames[entry.key], &method, kAttributes);
            }
            FreeValue(&method);
        }
        for (auto* keyframe : sequence->momentKeyframes->keyframes)
        {
            // Only the first key of a moment keyframe is used. Its function name, unlike those in
            // functionMap, is still text here and is looked up now.
            CMomentEventKey* data = keyframe->FirstKey();
            if (data == nullptr || !data->hasEvent)
            {
                continue;
            }
            int id = -1;
            if (FindFunctionId(data->event.c_str(), &id))
            {
                // Set to -1 first, so that the property exists even when no method can be made
                // from the id.
                data->AddPropertyReal("event", -1.0, kAttributes);
                RValue method{};
                if (MakeMethodFromFunctionId(nullptr, nullptr, id, &method))
                {
                    data->AddPropertyValue("event", &method, kAttributes);
                    if ((method.kind & kKindMask) == kKindObject)
                    {
                        WriteBarrier(data, method.obj);
                    }
                }
                FreeValue(&method);
            }
            // Clearing the name makes a second run skip this key. It is cleared even when no
            // function was found, and then no event property is set here.
            data->event.clear();
            data->hasEvent = false;
        }
    }
    return true;
}

}  // namespace runner
