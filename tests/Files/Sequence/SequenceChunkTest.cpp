/*
 * Writes sequence and animation curve chunks with the wadgen builders, loads them through the
 * runner's chunk readers and compares the resulting objects field by field. RichSequence supplies
 * one record holding many track kinds, and the load test picks its tracks out with Named and their
 * keys with FirstKey. Curves are loaded before sequences because keys refer to them by table
 * index. The second test overwrites single fields of an intact chunk and expects an error with a
 * chunk name and an offset. The last one fixes the hash and comparison of track paths.
 */
#include "Files/Sequence/SequenceChunk.h"

#include "Support/BuiltChunk.h"
#include "wadgen/ChunkSeqn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sequence_chunk_test
{

using namespace runner;
using wadgen::SeqField;

namespace
{

// The defaults suit most rows: one frame long and not stretched. Each channel is a number with its
// raw fields, which must be given in the order the reader of that track kind expects.
wadgen::SeqKeyframeData Key(float frame, std::vector<wadgen::SeqChannelData> channels,
                            float length = 1, bool stretch = false)
{
    wadgen::SeqKeyframeData k;
    k.frame = frame;
    k.length = length;
    k.stretch = stretch;
    k.channels = std::move(channels);
    return k;
}

wadgen::SeqTrackData Track(std::string kind, std::string name,
                           std::vector<wadgen::SeqKeyframeData> keys = {})
{
    wadgen::SeqTrackData t;
    t.kind = std::move(kind);
    t.name = std::move(name);
    t.keyframes = std::move(keys);
    return t;
}

// Makes a curve with a single channel rising from 0 at position 0 to the given value at position
// 1. The second point has distinct handle values so that swapped handle fields would be noticed on
// reading. Without a name the curve is written as an unnamed one.
wadgen::CurveData Ramp(std::optional<std::string> name, float to)
{
    wadgen::CurveData c;
    c.name = std::move(name);
    wadgen::CurveChannelData ch;
    ch.name = "x";
    ch.points = {{0, 0}, {1, to, 0.5f, 0.25f, -1, 2}};
    c.channels.push_back(ch);
    return c;
}

// The names of a track list from its first track.
std::vector<std::string> Names(const TrackList& list)
{
    std::vector<std::string> names;
    for (const CSequenceBaseTrack* t = list.first; t != nullptr; t = t->next)
    {
        names.push_back(t->name);
    }
    return names;
}

// Looks through one level only, so a child must be sought in its parent's list. Gives null when
// the name is absent.
CSequenceBaseTrack* Named(const TrackList& list, const std::string& name)
{
    for (CSequenceBaseTrack* t = list.first; t != nullptr; t = t->next)
    {
        if (t->name == name)
        {
            return t;
        }
    }
    return nullptr;
}

// The cast to the store type is unchecked, so K must be the key type that belongs to the track's
// kind. Null means no store, no keyframe, or nothing in that channel of the first keyframe.
template <typename K>
K* FirstKey(CSequenceBaseTrack* track, int32_t channel = 0)
{
    auto* store = static_cast<CKeyFrameStore<K>*>(track->GetKeyframeStore());
    if (store == nullptr || store->keyframes.empty())
    {
        return nullptr;
    }
    auto* entry = store->keyframes[0]->channels.Find(channel);
    return entry != nullptr ? entry->value : nullptr;
}

wadgen::SequenceData RichSequence()
{
    wadgen::SequenceData s;
    s.name = "seq_intro";
    s.loopmode = 1;
    s.playbackSpeed = 12;
    s.playbackSpeedType = 1;
    s.length = 60;
    s.xorigin = 3;
    s.yorigin = -4;
    s.volume = 0.5f;
    // Written in falling frame order, so the load has to sort them. The first integer of each
    // channel is the number of texts that follow, and the length of 5 on the second row is
    // expected to be dropped.
    s.messages = {
        Key(59.9999f, {{0, {SeqField::Int(2), SeqField::Text("go"), SeqField::Text("stop")}}}),
        Key(59.9f, {{1, {SeqField::Int(1), SeqField::Text(std::nullopt)}}}, 5),
    };

    wadgen::SeqTrackData group = Track("GroupTrack", "group");
    // The two boolean integers differ only in their lowest byte, 0x00 against 0x01, while both
    // have a higher bit set.
    group.children = {
        Track("AudioTrack", "audio",
              {Key(0, {{0, {SeqField::Int(4), SeqField::Int(-1), SeqField::Int(1)}}})}),
        Track("BoolTrack", "bool",
              {Key(2, {{0, {SeqField::Int(0x100)}}}), Key(3, {{0, {SeqField::Int(0x101)}}})})};
    group.traits = 1;
    // Channel 0 carries its curve inline, marked by the 1 after the value and with -1 for the
    // table index. Channel 1 has 0 in the marker and refers to curve 0 of the table instead.
    wadgen::SeqTrackData real =
        Track("RealTrack", "real",
              {Key(0,
                   {{0,
                     {SeqField::Float(2.5f), SeqField::Int(1), SeqField::Int(-1),
                      SeqField::Curve(Ramp(std::nullopt, 4))}},
                    {1, {SeqField::Float(7), SeqField::Int(0), SeqField::Int(0)}}},
                   10, true)});
    real.builtin = 14;
    real.interpolation = 1;
    real.creation = 1;
    // Of these three resources only the one of type KFAnimCurve is expected to become a curve
    // owned by the track.
    real.resources = {{std::string("KFAnimCurve"), Ramp("owned", 9)},
                      {std::string("Other"), {}},
                      {std::nullopt, {}}};
    wadgen::SeqTrackData colour = Track("ColourTrack", "colour",
                                        {Key(0, {{0,
                                                  {SeqField::Int(static_cast<int32_t>(0x80FF0000u)),
                                                   SeqField::Int(0), SeqField::Int(1)}}})});
    wadgen::SeqTrackData clip = Track("ClipMaskTrack", "clip");
    clip.children = {Track("ClipMask_Mask", "mask"), Track("ClipMask_Subject", "subject")};
    wadgen::SeqTrackData graphic =
        Track("GraphicTrack", "graphic", {Key(0, {{0, {SeqField::Int(7)}}})});
    // The first number of a record is the trait kind: 0 is a link and carries a track id, here 3;
    // 1 makes the track invisible; 9 is not a known kind.
    graphic.traitRecords = {{0, 3}, {1}, {9}};
    s.tracks = {
        graphic,
        group,
        real,
        colour,
        Track("StringTrack", "string", {Key(0, {{0, {SeqField::Text("hello")}}})}),
        Track("SequenceTrack", "sequence", {Key(0, {{0, {SeqField::Int(1)}}})}),
        clip,
        Track("SpriteFramesTrack", "frames", {Key(0, {{0, {SeqField::Int(5)}}})}),
        Track("InstanceTrack", "instance", {Key(0, {{0, {SeqField::Int(12)}}})}),
        Track("TextTrack", "text",
              {Key(0, {{0,
                        {SeqField::Text("Hi"), SeqField::Int(1), SeqField::Int(0x201),
                         SeqField::Int(2)}}})}),
    };
    s.functions = {{3, std::string("no_such_script")}, {4, std::nullopt}, {5, std::string("")}};
    // Only one name follows a moment channel whatever its count; the next channel comes right
    // after it.
    s.moments = {
        Key(5, {{0, {SeqField::Int(2), SeqField::Text("first_fn")}}, {1, {SeqField::Int(0)}}})};
    return s;
}

}  // namespace

TEST(SequenceChunk, EveryTrackKindReadsBackAsWritten)
{
    Sequence_Init();
    wadgen::DataFile f;
    // These two take indices 0 and 1 of the curve table, which the real and colour keys of
    // RichSequence refer to.
    wadgen::addCurveChunk(f, {Ramp("fade", 10), Ramp(std::nullopt, 1)});
    wadgen::SequenceData aligned;
    aligned.name = "odd";
    // Moves the record off its four-byte alignment, so the reader has to find the keyframes from
    // where the record really lies.
    aligned.misalign = 2;
    aligned.tracks = {Track("GraphicTrack", "late", {Key(1, {{0, {SeqField::Int(9)}}})})};
    // The middle entry has no record at all, only an empty offset, and must still occupy index 1
    // so that the third one lands at 2.
    wadgen::addSequenceChunk(f, {RichSequence(), std::nullopt, aligned});
    const ::test::BuiltChunk curves = ::test::BuildAndFind(f, "ACRV");
    const ::test::BuiltChunk chunk = ::test::BuildAndFind(f, "SEQN");
    // The misaligned record only tests what it should if the chunk data itself starts on a
    // four-byte boundary.
    ASSERT_EQ(chunk.dataOffset % 4, 0u);

    // Must come before the sequences are loaded: the curves owned by tracks are appended to the
    // same table, and index 2 is expected for the first of them.
    ASSERT_TRUE(AnimCurve_LoadChunk(curves.bytes(), curves.dataOffset, curves.length));
    ASSERT_EQ(AnimCurveManager::Count(), 2);
    CAnimCurve* fade = AnimCurveManager::GetCurve(0);
    EXPECT_EQ(fade->name, "fade");
    EXPECT_TRUE(fade->fromDataFile);
    EXPECT_EQ(AnimCurveManager::GetName(1), nullptr);
    ASSERT_EQ(fade->channels.size(), 1u);
    ASSERT_EQ(fade->channels[0]->points.size(), 2u);
    const CCurvePoint* p = fade->channels[0]->points[1];
    EXPECT_EQ((std::vector<float>{p->posx, p->value, p->inHandleX, p->inHandleY, p->outHandleX,
                                  p->outHandleY}),
              (std::vector<float>{1, 10, 0.5f, 0.25f, -1, 2}));
    // Halfway along the ramp from 0 to 10.
    EXPECT_FLOAT_EQ(AnimCurveChannel_Evaluate(*fade->channels[0], 0.5f), 5);

    // Taken before the load, so that the ids below are compared relative to it and not to a fixed
    // starting number.
    const int32_t firstTrackId = Sequence_NextTrackId();
    auto read = Sequence_LoadChunk(chunk.bytes(), chunk.dataOffset, chunk.length);
    ASSERT_TRUE(read) << read.error().describe();
    // The entry without a record is counted too.
    EXPECT_EQ(Sequence_LoadedCount(), 3);
    ASSERT_EQ(SequenceManager::Count(), 3);

    CSequence* s = SequenceManager::GetSequence(0);
    EXPECT_EQ(s->name, "seq_intro");
    EXPECT_EQ(s->loopmode, 1);
    EXPECT_FLOAT_EQ(s->playbackSpeed, 12);
    EXPECT_EQ(s->playbackSpeedType, 1);
    EXPECT_FLOAT_EQ(s->length, 60);
    EXPECT_FLOAT_EQ(s->xorigin, 3);
    EXPECT_FLOAT_EQ(s->yorigin, -4);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_TRUE(s->fromDataFile);
    EXPECT_EQ(Sequence_FindIndexByName("seq_intro"), 0);
    // The lookup by name respects case and answers -1 when nothing matches.
    EXPECT_EQ(Sequence_FindIndexByName("SEQ_INTRO"), -1);

    // Message keyframes just short of the end snap to it, and every one lasts no time.
    const auto& messages = s->messageEventKeyframes->keyframes;
    ASSERT_EQ(messages.size(), 2u);
    // The record written second is first after sorting. Its 59.9 is too far from 60 to snap, while
    // 59.9999 becomes 60, and its length of 5 has turned into 0.
    EXPECT_FLOAT_EQ(messages[0]->frame, 59.9f);
    EXPECT_FLOAT_EQ(messages[0]->length, 0);
    EXPECT_FLOAT_EQ(messages[1]->frame, 60);
    const CMessageEventKey* go = messages[1]->channels.Find(0)->value;
    EXPECT_EQ(go->events, (std::vector<std::string>{"go", "stop"}));
    // A null text still takes a place in the list, flagged as not present, so positions match the
    // record.
    EXPECT_EQ(messages[0]->channels.Find(1)->value->eventPresent, (std::vector<bool>{false}));

    // The list runs from the last track of the record to the first, children likewise.
    EXPECT_EQ(Names(s->tracks),
              (std::vector<std::string>{"text", "instance", "frames", "clip", "sequence", "string",
                                        "colour", "real", "group", "graphic"}));
    CSequenceBaseTrack* group = Named(s->tracks, "group");
    EXPECT_EQ(Names(group->children), (std::vector<std::string>{"bool", "audio"}));
    EXPECT_EQ(group->children.first->parent, group);
    EXPECT_EQ(group->traits, 1);
    EXPECT_EQ(Names(Named(s->tracks, "clip")->children),
              (std::vector<std::string>{"subject", "mask"}));

    // Ids count in build order, a parent before its children.
    CSequenceBaseTrack* graphic = Named(s->tracks, "graphic");
    // The graphic track stands last in the list but was first in the record, so it receives the
    // first id. The group follows with +1, and its children get +2 and +3 in record order.
    EXPECT_EQ(graphic->trackId, firstTrackId);
    EXPECT_EQ(group->trackId, firstTrackId + 1);
    EXPECT_EQ(Named(group->children, "audio")->trackId, firstTrackId + 2);
    EXPECT_EQ(Named(group->children, "bool")->trackId, firstTrackId + 3);
    EXPECT_EQ(SequenceTrackMap().Find(group->trackId)->value, group);

    struct Kind
    {
        const char* name;
        int32_t type;
    };
    for (const Kind& k : {Kind{"graphic", 1}, Kind{"real", 3}, Kind{"colour", 4}, Kind{"string", 6},
                          Kind{"sequence", 7}, Kind{"clip", 8}, Kind{"group", 11},
                          Kind{"frames", 13}, Kind{"instance", 14}, Kind{"text", 17}})
    {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(Named(s->tracks, k.name)->type, k.type);
        EXPECT_EQ(Named(s->tracks, k.name)->objectKind, kObjectKindSequenceTrack);
    }
    EXPECT_STREQ(Named(s->tracks, "colour")->className, "SequenceColourTrack");
    EXPECT_STREQ(Named(s->tracks, "graphic")->className, "SequenceTrack");

    // Traits: a link, invisibility, and an unknown kind that is passed over.
    auto* link = static_cast<TagLink*>(graphic->FindTag(kTagLink));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->trackId, 3);
    EXPECT_NE(graphic->FindTag(kTagInvisible), nullptr);
    EXPECT_EQ(graphic->FindTag(kTagDisable), nullptr);
    // A track written without trait records has no tag list at all.
    EXPECT_EQ(Named(s->tracks, "string")->tags, nullptr);

    EXPECT_EQ(FirstKey<CGraphicTrackKey>(graphic)->spriteIndex, 7);
    const CAudioTrackKey* audio = FirstKey<CAudioTrackKey>(Named(group->children, "audio"));
    EXPECT_EQ((std::vector<int32_t>{audio->soundIndex, audio->emitterIndex, audio->playbackMode}),
              (std::vector<int32_t>{4, -1, 1}));
    auto* bools = static_cast<CKeyFrameStore<CBoolTrackKey>*>(
        Named(group->children, "bool")->GetKeyframeStore());
    ASSERT_EQ(bools->keyframes.size(), 2u);
    // 0x100 ends in a zero byte and reads as false; 0x101 ends in 1 and reads as true.
    EXPECT_FALSE(bools->keyframes[0]->channels.Find(0)->value->value) << "only the low byte counts";
    EXPECT_TRUE(bools->keyframes[1]->channels.Find(0)->value->value);

    // The real track: its parameter, flags, an owned curve in the curve table and a key with a
    // curve of its own that stays out of the table.
    auto* real = static_cast<CSequenceRealTrack*>(Named(s->tracks, "real"));
    EXPECT_EQ(real->subType, 14);
    EXPECT_EQ(real->interpolation, 1);
    EXPECT_TRUE(real->isCreationTrack);
    ASSERT_EQ(real->embeddedCurves.size(), 1u);
    CAnimCurve* owned = real->embeddedCurves[0];
    // The two curves of the curve chunk hold 0 and 1, so the track's own curve comes next.
    EXPECT_EQ(owned->index, 2);
    EXPECT_EQ(AnimCurveManager::GetCurve(2), owned);
    EXPECT_EQ(real->FindEmbeddedCurve(2), owned);
    // Curve 0 exists in the table, but the search covers only curves that this track owns.
    EXPECT_EQ(real->FindEmbeddedCurve(0), nullptr);
    const CRealTrackKey* embedded = FirstKey<CRealTrackKey>(real, 0);
    EXPECT_FLOAT_EQ(embedded->value, 2.5f);
    EXPECT_EQ(embedded->usesEmbeddedCurve, 1);
    ASSERT_NE(embedded->embeddedCurve, nullptr);
    // A curve written inside a key is reached through that key alone and takes no index, unlike
    // the curves owned by the track.
    EXPECT_FALSE(AnimCurveManager::Contains(embedded->embeddedCurve));
    EXPECT_FLOAT_EQ(AnimCurveChannel_Evaluate(*embedded->embeddedCurve->channels[0], 1), 4);
    const CRealTrackKey* byIndex = FirstKey<CRealTrackKey>(real, 1);
    EXPECT_EQ(byIndex->curve, 0);
    // Without an inline curve the key resolves its index through the table, where 0 is the curve
    // named fade.
    EXPECT_EQ(byIndex->Curve(), fade);
    auto* realStore = static_cast<CKeyFrameStore<CRealTrackKey>*>(real->GetKeyframeStore());
    EXPECT_TRUE(realStore->keyframes[0]->stretch);

    const CColorTrackKey* colour = FirstKey<CColorTrackKey>(Named(s->tracks, "colour"));
    // Compared as unsigned because the top byte 0x80 makes the stored integer negative.
    EXPECT_EQ(static_cast<uint32_t>(colour->colour), 0x80FF0000u);
    EXPECT_EQ(colour->curve, 1);
    EXPECT_EQ(FirstKey<CStringTrackKey>(Named(s->tracks, "string"))->value, "hello");
    EXPECT_EQ(FirstKey<CSequenceTrackKey>(Named(s->tracks, "sequence"))->sequence, 1);
    EXPECT_EQ(FirstKey<CSpriteFramesTrackKey>(Named(s->tracks, "frames"))->imageIndex, 5);
    EXPECT_EQ(FirstKey<CInstanceTrackKey>(Named(s->tracks, "instance"))->objectIndex, 12);
    const CTextTrackKey* text = FirstKey<CTextTrackKey>(Named(s->tracks, "text"));
    EXPECT_EQ(text->text, "Hi");
    EXPECT_TRUE(text->wrap);
    EXPECT_EQ(text->alignment, 0x201);
    EXPECT_EQ(text->fontIndex, 2);

    // Entries with a name count as functions; an unknown name binds nothing.
    EXPECT_EQ(s->functionCount, 1);
    EXPECT_EQ(s->functionMap.Count(), 0);
    const auto& moments = s->momentKeyframes->keyframes;
    ASSERT_EQ(moments.size(), 1u);
    // The channel was written with a count of 2 but only one name, and the reader must take just
    // that one. Were it to read a second, channel 1 would be misplaced and the next check would
    // fail.
    EXPECT_EQ(moments[0]->channels.Find(0)->value->event, "first_fn");
    EXPECT_FALSE(moments[0]->channels.Find(1)->value->hasEvent);

    // An empty record offset keeps the defaults; an unaligned record still finds its keys.
    const CSequence* empty = SequenceManager::GetSequence(1);
    EXPECT_EQ(empty->index, 1);
    EXPECT_FLOAT_EQ(empty->playbackSpeed, 30);
    EXPECT_FLOAT_EQ(empty->volume, 1);
    EXPECT_EQ(empty->tracks.first, nullptr);
    EXPECT_TRUE(empty->fromDataFile);
    const CSequence* odd = SequenceManager::GetSequence(2);
    EXPECT_EQ(odd->name, "odd");
    EXPECT_EQ(FirstKey<CGraphicTrackKey>(odd->tracks.first)->spriteIndex, 9);

    // A track that dies takes its owned curves out of the curve table and leaves the track map.
    const int32_t realId = real->trackId;
    // Runs the cleanup of a dying track directly, without waiting for a collection.
    real->DetachWeakRefs();
    EXPECT_FALSE(AnimCurveManager::Contains(owned));
    EXPECT_EQ(SequenceTrackMap().Find(realId), nullptr);
    // Curve 0 was only referred to by a key and not owned by the track, so it must survive.
    EXPECT_EQ(AnimCurveManager::GetCurve(0), fade);

    Sequence_FreeAll();
    EXPECT_EQ(SequenceManager::Count(), 0);
    // Freeing the sequences also clears the curve table, including the curves loaded from their
    // own chunk.
    EXPECT_EQ(AnimCurveManager::Count(), 0);
}

TEST(SequenceChunk, DamagedCountsAndOffsetsFailTheLoad)
{
    Sequence_Init();
    wadgen::DataFile f;
    wadgen::SequenceData s;
    s.tracks = {Track("GraphicTrack", "g", {Key(0, {{0, {SeqField::Int(1)}}})})};
    wadgen::addSequenceChunk(f, {s});
    const ::test::BuiltChunk good = ::test::BuildAndFind(f, "SEQN");
    const size_t body = good.dataOffset;
    // The chunk body has the sequence count at +4 and the table of record offsets from +8. An
    // entry is a position in the whole file, so it is used below without adding the chunk start.
    const uint32_t record = good.u32(body + 8);
    // Record fields: +32 message count, +36 track count, +40 the track's type name offset.
    struct Case
    {
        const char* what;
        size_t at;
        uint32_t value;
    };
    // Each row replaces one 32-bit field of an otherwise intact chunk: counts far larger than the
    // data, 0xFFFFFFFF, which is -1 when read as signed, and offsets beyond the end of the file. A
    // track type offset of 0 leaves the track without a kind and fails as well.
    const Case cases[] = {
        {"sequence count", body + 4, 0x40000000},
        {"negative sequence count", body + 4, 0xFFFFFFFF},
        {"record offset", body + 8, 0x7FFFFFF0},
        {"name offset", record, 0x7FFFFFF0},
        {"message keyframe count", record + 32, 1000000},
        {"track count", record + 36, 0xFFFFFFFF},
        {"track type", record + 40, 0},
        {"keyframe count", record + 72, 5000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ::test::BuiltChunk bad = good;
        bad.putU32(c.at, c.value);
        // Clears whatever an earlier row had loaded before it failed, so that rows do not
        // influence one another.
        Sequence_Init();
        auto read = Sequence_LoadChunk(bad.bytes(), bad.dataOffset, bad.length);
        ASSERT_FALSE(read);
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        EXPECT_EQ(read.error().message.rfind("SEQN: ", 0), 0u) << read.error().message;
        // The largest size_t would mean that the error carries no position.
        EXPECT_NE(read.error().offset, static_cast<size_t>(-1));
    }
    // The chunk as written reads.
    Sequence_Init();
    // Shows that the failures above come from the changed fields and not from the way the chunk
    // was built.
    EXPECT_TRUE(Sequence_LoadChunk(good.bytes(), good.dataOffset, good.length));

    wadgen::DataFile g;
    wadgen::addCurveChunk(g, {Ramp("c", 1)});
    const ::test::BuiltChunk curves = ::test::BuildAndFind(g, "ACRV");
    const uint32_t curve = curves.u32(curves.dataOffset + 8);
    // Each failure names the chunk and the offset of the field that holds the bad value.
    const Case curveCases[] = {
        {"curve count", curves.dataOffset + 4, 0x10000000},
        {"curve offset", curves.dataOffset + 8, 0},
        {"curve offset beyond the file", curves.dataOffset + 8, 0x7FFFFFF0},
        {"channel count", curve + 8, 0x10000000},
        {"point count", curve + 24, 0x10000000},
    };
    for (const Case& c : curveCases)
    {
        SCOPED_TRACE(c.what);
        ::test::BuiltChunk bad = curves;
        bad.putU32(c.at, c.value);
        Sequence_Init();
        auto read = AnimCurve_LoadChunk(bad.bytes(), bad.dataOffset, bad.length);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().message.rfind("ACRV: ", 0), 0u) << read.error().message;
        // Stricter than the sequence rows: the reported offset must be that of the very field that
        // was overwritten.
        EXPECT_EQ(read.error().offset, c.at) << read.error().message;
    }
    // The last row ends in a failed load, so the tables are reset once more before other tests
    // run.
    Sequence_Init();
}

TEST(TrackPath, HashAndEquality)
{
    // Entry k is turned right by (k + 7) mod 32 less one bit; bit 31 is cleared at the end.
    TrackPath a{{reinterpret_cast<const void*>(0x80), reinterpret_cast<const void*>(0x3)}};
    // Entry 0 is 0x80 moved right by 7, which gives 1; the part wrapped round lands on bit 31 and
    // is cleared. Entry 1 is 3, whose move by 8 leaves nothing at the bottom, and its bits come
    // back shifted left by 31 - 8 = 23, which is 0x01800000. Together they make 0x01800001.
    EXPECT_EQ(a.Hash(), 0x01800001u);
    // Paths are equal by content, so a copy of the entries matches. Order and length count too:
    // the same entries swapped, or only the first of them, make a different path.
    TrackPath same{a.entries};
    TrackPath swapped{{a.entries[1], a.entries[0]}};
    TrackPath shorter{{a.entries[0]}};
    EXPECT_TRUE(a == same);
    EXPECT_FALSE(a == swapped);
    EXPECT_FALSE(a == shorter);
    EXPECT_EQ(shorter.Hash(), 0x00000001u);
}

}  // namespace sequence_chunk_test
