// The readers of the "SEQN" (sequences) and "ACRV" (animation curves) chunks, and the
// preparation that binds the sequences' event functions once every chunk is read.
//
// Layout of SEQN: a skipped word, a count N and N file offsets of sequence records (0: the
// sequence keeps its defaults). A record holds the name, loop mode, speed, speed type, length,
// origins and volume, then the broadcast-message keyframes, the tracks, the event-function
// entries and the moment keyframes. A track record holds its type name (two characters that
// are skipped, then the kind), name, parameter, traits word, creation flag, and counts of
// traits, owned resources ("KFAnimCurve" ones carry an embedded curve) and child tracks, which
// follow in that order; then, for the kinds with keys, a keyframe block that starts at the next
// multiple of 4 from the start of the file. Records have no size fields, so every part is read
// to find the next.
//
// Layout of ACRV: a skipped word, a count n and n file offsets of curve records {name, skipped
// word, channel count, channels back to back}; a channel is {name, type, iterations, point
// count, points of six floats}.
//
// Every count and offset is checked against the bytes of the file: a bad one fails the load
// with the chunk's name and the offset.
//
// Thread: main thread, during the chunk pass.
#pragma once

#include "Files/Sequence/Sequence.h"
#include "Platform/ByteReader.h"
#include "Platform/Result.h"

#include <cstddef>
#include <span>

namespace runner
{

// Reads the ACRV chunk whose data lies at [chunkOffset, chunkOffset + chunkLength) of the file
// into the curve table; curve i takes index i and is marked as coming from the data file.
Result<void> AnimCurve_LoadChunk(std::span<const std::byte> file, size_t chunkOffset,
                                 size_t chunkLength);

// Reads the SEQN chunk into the sequence table: sequence i lands in slot i, is marked as
// coming from the data file and is pinned as a root.
Result<void> Sequence_LoadChunk(std::span<const std::byte> file, size_t chunkOffset,
                                size_t chunkLength);

// Fills a sequence from the record at the file offset (0: nothing read); also used for the
// sequence embedded in a sprite record.
Result<void> Sequence_ReadRecord(CSequence& sequence, std::span<const std::byte> file,
                                 uint32_t recordOffset);

// Reads one track record at the cursor (which moves past it), with its traits, owned curves,
// children and keyframes.
Result<CSequenceBaseTrack*> Track_CreateFromType(ByteReader& cursor);

// Reads an embedded curve record at the cursor; with registerCurve the curve is made in the
// curve table, else it stands alone.
Result<CAnimCurve*> AnimCurve_ReadEmbedded(ByteReader& cursor, bool registerCurve);

// Turns the event functions of every sequence into method values on its event properties, and
// the function name of every moment into a method on its "event" property (-1 when the
// function is unknown). Always true.
bool Sequence_PrepareEvents();

// The number of sequences the SEQN chunk held.
int32_t Sequence_LoadedCount();

}  // namespace runner
