// Loading a sequence whose one real track holds 10,000 and 100,000 keyframes: the SEQN chunk
// written by wadgen and read by the runner's reader, which adds each keyframe to its store. A
// reader that searched the store for each new key would cost the square of the count; the time
// per key of the two sizes should match. The reference reads the same records of the chunk
// into a plain vector, word by word.
#include "Files/Sequence/KeyframeStore.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/SequenceChunk.h"
#include "Platform/ByteReader.h"
#include "wadgen/ChunkSeqn.h"
#include "wadgen/DataFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

struct SequenceFile
{
    wadgen::Bytes bytes;
    size_t dataOffset = 0;
    size_t length = 0;
};

// A data file of one SEQN chunk: one sequence with a real track of `keys` keyframes.
SequenceFile MakeFile(int keys)
{
    wadgen::SeqTrackData track;
    track.kind = "RealTrack";
    track.name = "x";
    for (int k = 0; k < keys; ++k)
    {
        wadgen::SeqKeyframeData key;
        key.frame = static_cast<float>(k);
        key.channels = {{0,
                         {wadgen::SeqField::Float(static_cast<float>(k)), wadgen::SeqField::Int(0),
                          wadgen::SeqField::Int(-1)}}};
        track.keyframes.push_back(std::move(key));
    }
    wadgen::SequenceData sequence;
    sequence.name = "seq_long";
    sequence.length = static_cast<float>(keys);
    sequence.tracks = {track};
    wadgen::DataFile f;
    wadgen::addSequenceChunk(f, {sequence});
    SequenceFile out;
    out.bytes = f.build().bytes;
    // FORM header, then chunks of a tag and a length.
    for (size_t at = 8; at + 8 <= out.bytes.size();)
    {
        uint32_t length = 0;
        std::memcpy(&length, out.bytes.data() + at + 4, 4);
        if (std::memcmp(out.bytes.data() + at, "SEQN", 4) == 0)
        {
            out.dataOffset = at + 8;
            out.length = length;
            break;
        }
        at += 8 + length;
    }
    return out;
}

// The keyframes of the loaded sequence's first track; -1 when it did not load.
int64_t LoadedKeys()
{
    if (runner::SequenceManager::Count() != 1)
    {
        return -1;
    }
    runner::CSequence* sequence = runner::SequenceManager::GetSequence(0);
    if (sequence == nullptr || sequence->tracks.first == nullptr)
    {
        return -1;
    }
    auto* store = static_cast<runner::CKeyFrameStore<runner::CRealTrackKey>*>(
        sequence->tracks.first->GetKeyframeStore());
    return store != nullptr ? static_cast<int64_t>(store->keyframes.size()) : -1;
}

void BM_SequenceLoad(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    const SequenceFile file = MakeFile(keys);
    // One load first: every key is in the store.
    if (!runner::Sequence_LoadChunk(file.bytes, file.dataOffset, file.length) ||
        LoadedKeys() != keys)
    {
        state.SkipWithError("the sequence did not load with its keys");
        return;
    }
    runner::SequenceManager::Clear();
    for (auto _ : state)
    {
        auto read = runner::Sequence_LoadChunk(file.bytes, file.dataOffset, file.length);
        benchmark::DoNotOptimize(read);
        state.PauseTiming();
        runner::SequenceManager::Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_SequenceLoad)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PlainChunkWords(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    const SequenceFile file = MakeFile(keys);
    for (auto _ : state)
    {
        runner::ByteReader in(
            std::span<const std::byte>(file.bytes).subspan(file.dataOffset, file.length));
        std::vector<uint32_t> words;
        while (auto word = in.u32())
        {
            words.push_back(*word);
        }
        benchmark::DoNotOptimize(words.data());
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_PlainChunkWords)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
