// File streams: an open file is the whole file held in memory, written back when it is closed.
//
// Opening reads the whole file (program folder first, then the save folder); reads and writes
// then change only the bytes in memory; closing a stream opened for writing replaces the file in
// the save folder with the bytes from 0 up to the used size (never the program folder, so a
// shipped file that is changed ends up in the save folder under the same name). The file
// built-ins, the game load and the other users of whole files open their files through here.
//
// Thread: main thread; a stream is used by one caller at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace runner
{

struct LoadSaveFile
{
    std::vector<uint8_t> bytes;  // the used size is bytes.size()
    size_t position = 0;         // may lie past the end; reads there give nothing
    bool textMode = false;
    std::string writeBackName;  // empty for a read-only stream
    bool write = false;         // closing writes the bytes back
};

// Opens name (already resolved) under a C mode text, of which 't', 'r', 'w', 'a' and '+' count:
// 'r' or 'a' read the whole file first (with 't', a UTF-8 byte-order mark is stepped over);
// 'w', 'a' or '+' give a stream that is written back, starting empty when nothing was read and
// at the end with 'a'. Null when nothing was read and nothing is to be written.
std::unique_ptr<LoadSaveFile> LoadSave_FOpen(const std::string& name, const char* mode);
// A read stream over a copy of the bytes (no byte-order mark handling).
std::unique_ptr<LoadSaveFile> LoadSave_FOpenBytes(const std::string& bytes);
// Writes a write stream back (see above) and frees it; false (and logged) when the write-back
// failed, true otherwise.
bool LoadSave_FClose(std::unique_ptr<LoadSaveFile> stream);

// Bytes copied from the position (which moves past them), at most size * count.
size_t LoadSave_FRead(void* destination, size_t size, size_t count, LoadSaveFile& stream);
// Bytes written at the position, growing the used size; the position moves past them.
size_t LoadSave_FWrite(const void* source, size_t size, size_t count, LoadSaveFile& stream);
// Origin 0 from the start, 1 from the position, 2 back from the end; a position below 0 becomes
// 0. Any other origin only gives the position. The position afterwards.
int64_t LoadSave_FSeek(LoadSaveFile& stream, int64_t offset, int origin);
int64_t LoadSave_FTell(const LoadSaveFile& stream);
// The byte at the position, which moves on by one; past the end 0xFF (and the position still
// moves on).
int LoadSave_FGetC(LoadSaveFile& stream);
// Writes the text with every LF that does not follow a CR written as CR LF; the bytes written.
size_t LoadSave_FPutS(LoadSaveFile& stream, const char* text);
// Skips white space and reads a C decimal number (0 when there is none), moving past it.
double LoadSave_FReadReal(LoadSaveFile& stream);
bool LoadSave_FEof(const LoadSaveFile& stream);
// True at the end or on a CR or LF (the position does not move).
bool LoadSave_FEoln(const LoadSaveFile& stream);

}  // namespace runner
