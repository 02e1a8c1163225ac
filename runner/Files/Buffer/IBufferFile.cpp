// The file operations of IBuffer: every name goes through the save-folder sandbox.
#include "Files/Buffer/IBuffer.h"

#include "Files/Support/LoadSave.h"

#include <cstring>
#include <span>

namespace runner
{

bool IBuffer::Save(const char* fileName, int32_t offset, int32_t count)
{
    int32_t start = 0;
    int32_t length = 0;
    if (!UsedRange(offset, count, &start, &length))
    {
        // An empty buffer still reaches the write, with a span of zero bytes.
        length = 0;
    }
    const auto* bytes = reinterpret_cast<const std::byte*>(m_pData) + start;
    return LoadSave_WriteSaveFile(fileName, std::span(bytes, size_t(length)));
}

bool IBuffer::Load(const char* fileName, int32_t sourceOffset, int32_t count,
                   int32_t destinationOffset)
{
    // Web addresses are refused before any lookup; the prefix test is case-sensitive.
    if (fileName == nullptr || std::strncmp(fileName, "http://", 7) == 0 ||
        std::strncmp(fileName, "https://", 8) == 0)
    {
        return false;
    }
    int size = 0;
    ManagedText file;
    // A save file hides a bundle file of the same name.
    if (LoadSave_SaveFileExists(fileName))
    {
        file = LoadSave_ReadSaveFile(fileName, &size);
    }
    else if (LoadSave_BundleFileExists(fileName))
    {
        file = LoadSave_ReadBundleFile(fileName, &size);
    }
    if (file == nullptr)
    {
        return false;
    }
    // An empty file counts as loaded and leaves the buffer as it was.
    if (size > 0)
    {
        // Only a grow buffer gets the growth flag here; Base64Decode also sets it for a buffer
        // without a size.
        Buffer_CopyMemory(this, reinterpret_cast<const uint8_t*>(file.get()), size, sourceOffset,
                          count, destinationOffset, m_Kind == kBufferGrow, m_Kind == kBufferWrap,
                          false);
    }
    return true;
}

}  // namespace runner
