// libFuzzer entry: feeds arbitrary bytes to the image decoders: GIF and JPEG files, PNG files and
// the texture containers ("RAW ", "fioq", "2zoq"). Data that begins with one of their magics goes
// to that decoder; otherwise the first byte picks one, and its magic is written in front of the
// rest, so that the search starts past the format check. Any crash, sanitizer report or hang is
// a fault.
#include "Files/Graphics/ImageFiles.h"
#include "Files/Image/ImageContainer.h"
#include "Files/Image/PngDecode.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

struct Decoder
{
    const char* magic;
    size_t magicSize;
};

constexpr Decoder kDecoders[] = {
    {"GIF8", 4}, {"\xFF\xD8\xFF", 3}, {"\x89PNG\r\n\x1A\n", 8},
    {"RAW ", 4}, {"fioq", 4},         {"2zoq", 4},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    constexpr size_t kCount = sizeof kDecoders / sizeof kDecoders[0];
    const auto* in = reinterpret_cast<const std::byte*>(data);
    std::vector<std::byte> bytes;
    size_t pick = kCount;
    for (size_t i = 0; i < kCount; ++i)
    {
        if (size >= kDecoders[i].magicSize &&
            std::memcmp(data, kDecoders[i].magic, kDecoders[i].magicSize) == 0)
        {
            pick = i;
            bytes.assign(in, in + size);
        }
    }
    if (pick == kCount)
    {
        pick = data[0] % kCount;
        const auto* m = reinterpret_cast<const std::byte*>(kDecoders[pick].magic);
        bytes.assign(m, m + kDecoders[pick].magicSize);
        bytes.insert(bytes.end(), in + 1, in + size);
    }
    switch (pick)
    {
        case 0:
            (void)runner::ReadGIF(bytes);
            break;
        case 1:
            (void)runner::DecodeJPEG(bytes);
            break;
        case 2:
            (void)runner::PNG_Decode(bytes);
            (void)runner::PNG_GetSize(bytes);
            break;
        default:
            if (auto info = runner::ImageContainer_GetInfo(bytes))
            {
                (void)runner::ImageContainer_Decode(bytes);
            }
            break;
    }
    return 0;
}
