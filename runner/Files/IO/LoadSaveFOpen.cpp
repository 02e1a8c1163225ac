/*
 * Implements file streams that live wholly in memory. Opening loads the entire file, reads and
 * writes move one shared position over the bytes, and only closing a writable stream stores them,
 * so changes are lost unless LoadSave_FClose is called.
 */
#include "Files/IO/LoadSaveFOpen.h"

#include "Files/Support/LoadSave.h"
#include "Platform/Console.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>

namespace runner
{

namespace
{

// The longest number text LoadSave_FReadReal looks at.
constexpr size_t kMaxNumberText = 512;

bool Has(const char* mode, char c)
{
    return std::strchr(mode, c) != nullptr;
}

bool IsSpace(uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::unique_ptr<LoadSaveFile> LoadSave_FOpen(const std::string& name, const char* mode)
{
    if (mode == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<LoadSaveFile> stream;
    if (Has(mode, 'r') || Has(mode, 'a'))
    {
        int size = 0;
        // The bundle comes first: a save file of the same name is read only when the bundle has
        // none.
        ManagedText text = LoadSave_ReadBundleFile(name.c_str(), &size);
        if (text == nullptr)
        {
            text = LoadSave_ReadSaveFile(name.c_str(), &size);
        }
        if (text != nullptr)
        {
            stream = std::make_unique<LoadSaveFile>();
            const auto* first = reinterpret_cast<const uint8_t*>(text.get());
            stream->bytes.assign(first, first + size);
            // In text mode reading starts behind a UTF-8 byte order mark. The mark stays in the
            // bytes, so it is written back with them.
            if (Has(mode, 't') && size >= 3 && first[0] == 0xEF && first[1] == 0xBB &&
                first[2] == 0xBF)
            {
                stream->position = 3;
            }
        }
    }
    // "w" alone loads nothing and starts empty. A missing file gives null for "r" but an empty
    // writable stream for "r+" and "a". Append mode moves the position to the end once, here;
    // later writes go wherever the position stands.
    if (Has(mode, 'w') || Has(mode, 'a') || Has(mode, '+'))
    {
        if (stream == nullptr)
        {
            stream = std::make_unique<LoadSaveFile>();
        }
        else if (Has(mode, 'a'))
        {
            stream->position = stream->bytes.size();
        }
        stream->writeBackName = name;
        stream->write = true;
    }
    if (stream != nullptr)
    {
        stream->textMode = Has(mode, 't');
    }
    return stream;
}

std::unique_ptr<LoadSaveFile> LoadSave_FOpenBytes(const std::string& bytes)
{
    auto stream = std::make_unique<LoadSaveFile>();
    stream->bytes.assign(bytes.begin(), bytes.end());
    return stream;
}

// Takes ownership, so the stream is gone even when storing fails. The whole contents are stored,
// whether or not anything was written.
bool LoadSave_FClose(std::unique_ptr<LoadSaveFile> stream)
{
    if (stream == nullptr || !stream->write || stream->writeBackName.empty())
    {
        return true;
    }
    const auto data = std::as_bytes(std::span(stream->bytes));
    if (!LoadSave_WriteSaveFile(stream->writeBackName.c_str(), data))
    {
        GetDebugConsole().Output("File: the contents of %s could not be written\n",
                                 stream->writeBackName.c_str());
        return false;
    }
    return true;
}

size_t LoadSave_FRead(void* destination, size_t size, size_t count, LoadSaveFile& stream)
{
    // Size 0 is ruled out first because the overflow check divides by it.
    if (size == 0 || count > SIZE_MAX / size || stream.position >= stream.bytes.size())
    {
        return 0;
    }
    // The result is in bytes, not items: 3 items of 4 bytes with 10 bytes left copy and return 10.
    const size_t n = std::min(size * count, stream.bytes.size() - stream.position);
    std::memcpy(destination, stream.bytes.data() + stream.position, n);
    stream.position += n;
    return n;
}

size_t LoadSave_FWrite(const void* source, size_t size, size_t count, LoadSaveFile& stream)
{
    if (size == 0 || count > SIZE_MAX / size)
    {
        return 0;
    }
    const size_t n = size * count;
    // Writing replaces bytes in place and grows the stream only past its end: 4 bytes at position
    // 8 of 10 give a size of 12.
    if (stream.position + n > stream.bytes.size())
    {
        stream.bytes.resize(stream.position + n);
    }
    std::memcpy(stream.bytes.data() + stream.position, source, n);
    stream.position += n;
    return n;
}

int64_t LoadSave_FSeek(LoadSaveFile& stream, int64_t offset, int origin)
{
    int64_t target = 0;
    switch (origin)
    {
        case 0:
            target = offset;
            break;
        case 1:
            target = static_cast<int64_t>(stream.position) + offset;
            break;
        case 2:
            // Origin 2 counts backwards from the end: offset 10 in 100 bytes gives 90.
            target = static_cast<int64_t>(stream.bytes.size()) - offset;
            break;
        default:
            return LoadSave_FTell(stream);
    }
    // A target before the start becomes 0; one past the end is kept.
    stream.position = static_cast<size_t>(std::max<int64_t>(target, 0));
    return LoadSave_FTell(stream);
}

int64_t LoadSave_FTell(const LoadSaveFile& stream)
{
    return static_cast<int64_t>(stream.position);
}

// Past the end the result is 0xFF, which a real byte 255 gives too; LoadSave_FEof before the call
// tells them apart.
int LoadSave_FGetC(LoadSaveFile& stream)
{
    const size_t at = stream.position++;
    return at < stream.bytes.size() ? stream.bytes[at] : 0xFF;
}

// Puts a carriage return before each line feed that lacks one, and the result counts it: "a\nb"
// writes 4 bytes, while "\r\n" stays as it is.
size_t LoadSave_FPutS(LoadSaveFile& stream, const char* text)
{
    if (text == nullptr)
    {
        return 0;
    }
    std::string out;
    char previous = '\0';
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (*c == '\n' && previous != '\r')
        {
            out += '\r';
        }
        out += *c;
        previous = *c;
    }
    return LoadSave_FWrite(out.data(), 1, out.size(), stream);
}

double LoadSave_FReadReal(LoadSaveFile& stream)
{
    while (stream.position < stream.bytes.size() && IsSpace(stream.bytes[stream.position]))
    {
        ++stream.position;
    }
    if (stream.position >= stream.bytes.size())
    {
        return 0.0;
    }
    const size_t available = std::min(kMaxNumberText, stream.bytes.size() - stream.position);
    // strtod needs a terminated string, which the stream's bytes are not, hence the copy.
    const std::string text(reinterpret_cast<const char*>(stream.bytes.data() + stream.position),
                           available);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Moves past the number only: "  12.5 x" returns 12.5 and stops at position 6. Text that is no
    // number gives 0 and stays unread.
    stream.position += static_cast<size_t>(end - text.c_str());
    return value;
}

bool LoadSave_FEof(const LoadSaveFile& stream)
{
    return stream.position >= stream.bytes.size();
}

// The end of the stream counts as a line end, so a loop over a last line without a line break
// stops too.
bool LoadSave_FEoln(const LoadSaveFile& stream)
{
    if (LoadSave_FEof(stream))
    {
        return true;
    }
    const uint8_t c = stream.bytes[stream.position];
    return c == '\r' || c == '\n';
}

}  // namespace runner
