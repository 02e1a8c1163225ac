// Sequences embedded in sprite records, written by wadgen and read by the chunk pass: the
// sequence and its tracks read back, the sprite takes its origin from it, and its tracks take
// the first ids of the counter that the sequences of SEQN continue, so links cross between
// them.
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Run/LoaderTestSupport.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/SpriteSequence.h"
#include "Files/Sequence/TrackEval.h"
#include "Files/Sprite/SpriteSequenceHooks.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "wadgen/ChunkSeqn.h"
#include "wadgen/ChunkSprt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sprite_sequence_test
{

using namespace runner;
using wadgen::SeqField;

namespace
{

wadgen::SequenceData FramesSequence()
{
    wadgen::SequenceData s;
    s.name = "spr_walk";
    s.playbackSpeed = 15;
    s.length = 4;
    s.xorigin = 3;
    s.yorigin = 5;
    wadgen::SeqTrackData frames;
    frames.kind = "SpriteFramesTrack";
    frames.name = "frames";
    for (int i = 0; i < 4; ++i)
    {
        frames.keyframes.push_back(
            {static_cast<float>(i), 1, false, false, {{0, {SeqField::Int(3 - i)}}}});
    }
    wadgen::SeqTrackData group;
    group.kind = "GroupTrack";
    group.name = "inside";
    frames.children = {group};
    s.tracks = {frames};
    s.messages = {{2, 1, false, false, {{0, {SeqField::Int(1), SeqField::Text("step")}}}}};
    return s;
}

struct Loaded
{
    LoaderState state;
    loadertest::RecordingBinder binder;
    loadertest::RecordingLog log;
    Result<void> result = Error{"not loaded"};
};

void LoadWith(Loaded& out, const wadgen::SequenceData& embedded)
{
    wadgen::Bytes bytes = loadertest::Build([&](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, loadertest::Header(17, 2));
        wadgen::SpriteData sprite;
        sprite.name = "spr_walk";
        sprite.width = sprite.height = 8;
        sprite.extendedVersion = 2;
        sprite.sequence = [embedded](wadgen::ChunkWriter& w) {
            wadgen::writeSequenceRecord(w, embedded);
        };
        wadgen::addSpriteChunk(f, {sprite}, true);
        // SEQN: a track linked to the sprite's first track, whose id is 0.
        wadgen::SequenceData level;
        level.name = "seq_level";
        wadgen::SeqTrackData linked;
        linked.kind = "SpriteFramesTrack";
        linked.name = "borrowed";
        linked.traitRecords = {{0, 0}};
        level.tracks = {linked};
        wadgen::addSequenceChunk(f, {level});
    });
    out.result = loadertest::LoadBoth(out.state, std::move(bytes), out.binder, out.log);
}

class SpriteSequence : public testing::Test
{
protected:
    void SetUp() override
    {
        TexturePage_ClearAll();
        Sequence_FillSpriteServices();
    }
    void TearDown() override
    {
        Sprite_Shutdown();
        Sequence_FreeAll();
        TexturePage_ClearAll();
        g_spriteSequenceHooks = SpriteSequenceHooks{};
    }
};

}  // namespace

TEST_F(SpriteSequence, ASpritesSequenceReadsBackAndSharesTheTrackIds)
{
    Loaded loaded;
    const wadgen::SequenceData embedded = FramesSequence();
    LoadWith(loaded, embedded);
    ASSERT_TRUE(loaded.result.ok()) << loaded.result.error().describe();
    CSprite* sprite = Sprite_Get(0);
    ASSERT_NE(sprite, nullptr);
    CSequence* own = sprite->embeddedSequence;
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->name, "spr_walk");
    EXPECT_EQ(own->playbackSpeed, 15);
    EXPECT_EQ(own->length, 4);
    EXPECT_EQ(sprite->originX, 3);
    EXPECT_EQ(sprite->originY, 5);
    EXPECT_EQ(own->messageEventKeyframes->GetKeyframeCount(), 1);

    // The frames track shows frames 3, 2, 1, 0 over the four keys.
    CSequenceBaseTrack* frames = own->tracks.first;
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->type, kTrackSpriteFrames);
    for (int head = 0; head < 4; ++head)
    {
        EXPECT_EQ(SpriteFramesTrack_GetFrameAt(frames, static_cast<float>(head)), 3 - head) << head;
    }

    // The sprite's tracks come first in the counter; SEQN's tracks follow them.
    const int32_t spriteTracks = wadgen::seqTrackCount(embedded.tracks);
    ASSERT_EQ(spriteTracks, 2);
    EXPECT_EQ(frames->trackId, 0);
    EXPECT_EQ(frames->children.first->trackId, 1);
    CSequence* level = SequenceManager::GetSequence(0);
    ASSERT_NE(level, nullptr);
    CSequenceBaseTrack* borrowed = level->tracks.first;
    EXPECT_EQ(borrowed->trackId, spriteTracks);
    EXPECT_EQ(SequenceTrack_GetLinkedTrack(borrowed), frames);
    EXPECT_EQ(SequenceTrack_GetKeyframeStore(borrowed), frames->GetKeyframeStore());
}

TEST_F(SpriteSequence, ADamagedSequenceFailsTheLoadNamingTheEntry)
{
    // A message count that runs past the end of the file.
    wadgen::SequenceData cut = FramesSequence();
    cut.messages[0].channels = {{0, {SeqField::Int(100000)}}};
    Loaded broken;
    LoadWith(broken, cut);
    ASSERT_FALSE(broken.result.ok());
    const std::string message = broken.result.error().message;
    EXPECT_EQ(message.rfind("SPRT: entry 0: sequence block: ", 0), 0u) << message;
    EXPECT_NE(message.find("SEQN"), std::string::npos) << message;
}

TEST_F(SpriteSequence, SpritesAloneLeaveTheBlockUnread)
{
    // Without the sequence code wired, even a sequence that would fail the load is not read.
    g_spriteSequenceHooks = SpriteSequenceHooks{};
    wadgen::SequenceData cut = FramesSequence();
    cut.messages[0].channels = {{0, {SeqField::Int(100000)}}};
    Loaded loaded;
    LoadWith(loaded, cut);
    ASSERT_TRUE(loaded.result.ok()) << loaded.result.error().describe();
    const CSprite* sprite = Sprite_Get(0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->embeddedSequence, nullptr);
    EXPECT_EQ(sprite->originX, 0);
    EXPECT_EQ(sprite->originY, 0);
    SpriteInfo info;
    ASSERT_TRUE(Sprite_GetInfo(0, info));
    EXPECT_FALSE(info.hasFirstKeyframe);
}

}  // namespace sprite_sequence_test
