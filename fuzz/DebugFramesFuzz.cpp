// libFuzzer entry: feeds arbitrary bytes to the debugger link's frame parser and command decoding
// as a debugger peer would send them. The first byte picks the path: a frame whose header is made
// to fit the bytes (so the command's fields are decoded), the bytes as they come, or a watch code
// block. Watches are read and fixed up but not run. Replies go nowhere. Any crash, sanitizer
// report, hang or allocation driven by a count in the input is a fault.
#include "Files/Debug/Breakpoints.h"
#include "Files/Debug/DebugCommands.h"
#include "Files/Debug/DebugLink.h"
#include "Files/Debug/DebugPacket.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace runner;
    if (size < 2)
    {
        return 0;
    }
    const uint8_t mode = data[0] % 3;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    if (mode == 2)
    {
        DebugReader in(rest);
        Debug_ReadCodeBlock(in);
        return 0;
    }
    GetDebugLinkState().runPeerCode = false;
    std::vector<uint8_t> frame(rest.begin(), rest.end());
    if (mode == 0)
    {
        // The header fitted to the bytes; the command from the next byte.
        const uint32_t command = rest[0] % 22;
        frame.assign(16, 0);
        const uint32_t words[4] = {kDebugMagic, kDebugRequestWord,
                                   static_cast<uint32_t>(16 + rest.size() - 1), command};
        for (int w = 0; w < 4; ++w)
        {
            for (int b = 0; b < 4; ++b)
            {
                frame[size_t(4 * w + b)] = static_cast<uint8_t>(words[w] >> (8 * b));
            }
        }
        frame.insert(frame.end(), rest.begin() + 1, rest.end());
    }
    ProcessDebugPacket(nullptr, frame);
    return 0;
}
