// libFuzzer entry: feeds arbitrary bytes to the loader's two passes and to the debug-information
// reader. Any crash, sanitizer report or hang is a fault; refusals are expected, except a
// refusal for memory: a reader that asks for more than the loader's factor of the file's size
// (kLoadMemoryFactor) is reported as a finding.
#include "Files/Animation/SkeletonSprite.h"
#include "Files/Run/GameData.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sequence/SpriteSequence.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace
{

class FuzzBinder final : public runner::LoadBinder
{
public:
    int BindVariableName(std::string_view name, int) override { return Id(name); }
    int BindVariableNameLegacy(std::string_view name) override { return Id(name); }
    int FindFunctionId(std::string_view name) override { return Id(name); }

private:
    // Some names bind, some do not, so both paths run.
    static int Id(std::string_view name) { return name.size() % 5 == 4 ? -1 : 100000; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Skeleton sprites are read into rigs and a sprite's own sequence is read with it, as the
    // runner's start-up wires them.
    runner::Skeleton_FillSpriteServices();
    runner::Sequence_FillSpriteServices();
    const auto* first = reinterpret_cast<const std::byte*>(data);
    std::vector<std::byte> bytes(first, first + size);
    FuzzBinder binder;
    runner::LoadLog log;
    {
        runner::LoaderState state;
        auto header = runner::Code_Load(state, bytes, binder, log);
        if (header)
        {
            header = runner::ProcessChunks(state, binder, log);
        }
        if (state.memoryLimitReached)
        {
            std::fprintf(stderr, "finding: %s\n", header.error().describe().c_str());
            std::abort();
        }
        // The scripts the chunk pass read live in the runtime's script table, not in the
        // loader's state: they go as the runner's shutdown frees them.
        runner::Script_Free();
    }
    auto debug = runner::DebugInformation::Parse(std::move(bytes), log);
    if (debug)
    {
        for (int code = -1; code < 8; ++code)
        {
            (void)debug->FindForCode(code);
            (void)debug->SourceText(code);
        }
    }
    return 0;
}
