// Damages wadgen files at random (fixed seed, bounded number of rounds) and feeds them to the
// loader: it must never crash, and every refusal must come with a message.
#include "LoaderTestSupport.h"
#include "wadgen/Code.h"
#include "wadgen/DebugInfo.h"
#include "wadgen/Scripts.h"

#include <gtest/gtest.h>

#include <random>

namespace mutation_fuzz_test
{

using namespace loadertest;

namespace
{

// Rounds per random loop: the loader test runs it once for each of two format versions and the
// debug test once, 60000 damaged inputs in all.
constexpr int kRounds = 20000;

wadgen::Bytes RichFile(uint8_t version)
{
    return Build([&](wadgen::DataFile& f) {
        wadgen::GameHeader header = Header(version);
        header.roomOrder = {0, 1};
        wadgen::addGameHeader(f, header);
        wadgen::CodeProgram p;
        wadgen::CodeEntry a;
        a.name = "kfl_Script_a";
        a.bytecode = wadgen::Bytes(48, std::byte{0x11});
        a.localsCount = 2;
        a.argumentWord = 1;
        // The second entry gets no name, unlike the first, so the file holds both kinds.
        wadgen::CodeEntry b;
        b.bytecode = wadgen::Bytes(16, std::byte{0x22});
        p.code = {a, b};
        p.globalCount = 2;
        p.variables = {{"x", -1, 0, {{0, 0}, {1, 0}, {0, 16}}, 0xA0000000u},
                       {"y", 0, -6, {{0, 24}}, 0}};
        p.functions = {{"f", {{0, 32}, {1, 8}}}};
        p.codeLocals = {{"kfl_Script_a", {"i", "j"}}};
        // The header and the code chunks must be given the same version, or the loader would read
        // one layout as the other and the intact file could fail.
        wadgen::addCodeChunks(f, p, version);
        wadgen::addScriptChunk(f, {wadgen::ScriptEntry{"a", 0}, std::nullopt});
        wadgen::addCodeIndexChunk(f, "GLOB", {0});
        wadgen::addCodeIndexChunk(f, "KFEN", {1});
        f.addChunk("TPAG", [&](wadgen::ChunkWriter& w) {
            const wadgen::Label item = f.newLabel();
            w.u32(1);
            w.recordRef(item);
            w.bind(item);
            w.zeros(22);
        });
        f.addStringChunk();
    });
}

// Makes one to four edits in place. Of the ten equally likely kinds, one truncates, two flip a
// bit, two replace a byte and five overwrite a word. An edit may write the value already there, so
// a damaged copy can still be valid.
void Damage(wadgen::Bytes& bytes, std::mt19937& rng)
{
    std::uniform_int_distribution<int> kind(0, 9);
    const int edits = 1 + static_cast<int>(rng() % 4);
    // A truncation at offset 0 leaves nothing, and the remainder by size below would then divide
    // by zero, so the edits stop there.
    for (int e = 0; e < edits && !bytes.empty(); ++e)
    {
        const size_t at = rng() % bytes.size();
        switch (kind(rng))
        {
            case 0:
                bytes.resize(at);  // truncate
                break;
            case 1:
            case 2:
                bytes[at] ^= static_cast<std::byte>(1u << (rng() % 8));
                break;
            case 3:
            case 4:
                bytes[at] = static_cast<std::byte>(rng());
                break;
            default:
            {
                // A whole word set to a value that tends to break offsets and counts.
                const uint32_t values[] = {0,
                                           0xFFFFFFFFu,
                                           0x7FFFFFFFu,
                                           0x80000000u,
                                           static_cast<uint32_t>(bytes.size()),
                                           static_cast<uint32_t>(bytes.size() - 1),
                                           static_cast<uint32_t>(rng() % bytes.size()),
                                           static_cast<uint32_t>(rng())};
                // Rounding down to a multiple of 4 only moves the write earlier, so this check
                // also covers the aligned word: offset 7 writes bytes 4 to 7. Too near the end,
                // the edit is dropped.
                if (at + 4 <= bytes.size())
                {
                    PutWord(bytes, at & ~size_t{3}, values[rng() % 8]);
                }
                break;
            }
        }
    }
}

}  // namespace

TEST(LoaderMutation, DamagedDataFilesLoadOrFailWithAMessage)
{
    const ScriptTableRelease scripts;
    for (const uint8_t version : {uint8_t{14}, uint8_t{17}})
    {
        SCOPED_TRACE(testing::Message() << "format " << int{version});
        const wadgen::Bytes pristine = RichFile(version);
        {
            // The undamaged file must load first; otherwise every round could be refused for a
            // reason unrelated to the damage and the test would still pass.
            runner::LoaderState state;
            RecordingBinder binder;
            RecordingLog log;
            auto loaded = LoadBoth(state, pristine, binder, log);
            ASSERT_TRUE(loaded) << loaded.error().describe();
        }
        // One generator runs through all rounds of a version, so a failing round is reproduced by
        // running from round 0, not by seeding for that round. The distribution in Damage is not
        // specified bit for bit by the standard, so another standard library may produce different
        // edits.
        std::mt19937 rng(20240601u + version);
        int refused = 0;
        for (int round = 0; round < kRounds; ++round)
        {
            wadgen::Bytes bytes = pristine;
            Damage(bytes, rng);
            runner::LoaderState state;
            RecordingBinder binder;
            RecordingLog log;
            auto loaded = LoadBoth(state, std::move(bytes), binder, log);
            // Loading successfully is also a valid outcome; only a refusal without a message fails
            // the round.
            if (!loaded)
            {
                ++refused;
                ASSERT_FALSE(loaded.error().message.empty()) << "round " << round;
            }
        }
        // Guards against damage that never reaches anything the loader checks.
        EXPECT_GT(refused, 0);
    }
}

TEST(LoaderMutation, DamagedDebugFilesParseOrFailWithAMessage)
{
    wadgen::DebugInfo info;
    info.entryIndices = {0, 1, 2};
    info.records = {wadgen::Bytes(8, std::byte{1}), std::nullopt, wadgen::Bytes(4, std::byte{2})};
    info.sourceTexts = {"a", std::nullopt, "c"};
    info.instanceTexts = {"i"};
    const wadgen::Built built = wadgen::buildDebugFile(info);
    ASSERT_TRUE(built.ok());
    std::mt19937 rng(77u);
    for (int round = 0; round < kRounds; ++round)
    {
        // Damage edits in place and Parse takes the bytes over, so each round needs its own copy.
        wadgen::Bytes bytes = built.bytes;
        Damage(bytes, rng);
        RecordingLog log;
        auto parsed = runner::DebugInformation::Parse(std::move(bytes), log);
        if (!parsed)
        {
            ASSERT_FALSE(parsed.error().message.empty());
            continue;
        }
        // The file has three entries, so -1, 3 and 4 ask for codes outside them. The source text
        // is fetched only to show that the call survives damaged data.
        for (int code = -1; code < 5; ++code)
        {
            const auto record = parsed->FindForCode(code);
            if (!record.empty())
            {
                // A record is a view into the parsed block, so a damaged length must not carry its
                // end past the block's end.
                ASSERT_LE(record.data() + record.size(),
                          parsed->block().data() + parsed->block().size());
            }
            (void)parsed->SourceText(code);
        }
    }
}

}  // namespace mutation_fuzz_test
