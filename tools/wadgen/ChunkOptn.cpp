/*
 * Writes the options chunk by choosing one of two field orders for the same OptionsChunk. The
 * newer order stores the option bits as one 64-bit word, the older one spreads them over separate
 * 32-bit words. Both finish with the constants, the only part whose length varies.
 */
#include "wadgen/ChunkOptn.h"

namespace wadgen
{

namespace
{

void writeConstants(ChunkWriter& w, const OptionsChunk& options)
{
    w.i32(static_cast<int32_t>(options.constants.size()));
    for (const auto& [name, value] : options.constants)
    {
        w.stringRef(name);
        w.stringRef(value);
    }
}

void writeImage(ChunkWriter& w, const OptionsChunk& options)
{
    if (options.image)
    {
        w.recordRef(*options.image);
    }
    else
    {
        w.nullRef();
    }
}

void writeNewer(ChunkWriter& w, const OptionsChunk& options)
{
    // The negative first word tells this layout from the older one, whose first word is a flag of
    // 0 or 1.
    w.i32(-1);
    w.i32(options.layoutVersion);
    w.u64(options.bits);
    w.i32(options.valueA);
    w.u32(options.windowColour);
    w.zeros(12);
    w.i32(options.valueB);
    w.i32(options.valueC);
    w.zeros(8);
    writeImage(w, options);
    w.i32(options.flagD);
    writeConstants(w, options);
}

// Each word's offset follows from those before it, so the order is fixed. Bits 7, 19 and 24
// upwards have no word here.
void writeOlder(ChunkWriter& w, const OptionsChunk& options)
{
    // Yields 0 or 1: with bits 0x210, only bits 4 and 9 give 1.
    const auto flag = [&](int bit) { w.i32(static_cast<int32_t>((options.bits >> bit) & 1)); };
    flag(0);
    flag(1);
    flag(2);
    flag(3);
    flag(4);
    w.i32(options.valueA);
    flag(5);
    flag(6);
    w.u32(options.windowColour);
    w.zeros(16);  // offsets 36 to 51
    flag(8);
    w.i32(options.valueB);
    flag(9);
    for (int bit = 10; bit <= 14; ++bit)
    {
        flag(bit);
    }
    w.i32(options.valueC);
    flag(15);
    flag(16);
    w.zeros(8);  // offsets 96 to 103
    writeImage(w, options);
    flag(17);
    w.i32(options.flagD);
    flag(18);
    w.zeros(4);  // offset 120
    flag(20);
    flag(21);
    flag(22);
    flag(23);
    writeConstants(w, options);
}

}  // namespace

void writeOptionsChunk(ChunkWriter& w, const OptionsChunk& options)
{
    if (options.layout == OptionsLayout::Newer)
    {
        writeNewer(w, options);
    }
    else
    {
        writeOlder(w, options);
    }
}

void addOptionsChunk(DataFile& file, const OptionsChunk& options)
{
    file.addChunk("OPTN", [&](ChunkWriter& w) { writeOptionsChunk(w, options); });
}

}  // namespace wadgen
