// The loader's seams: what the two passes call in the subsystems that own the tables they fill,
// and where they log.
//
// LoadBinder is implemented by the runtime (variable registry, built-in function table, start-up)
// and by tests. The loader parses and checks every chunk itself; it hands names to the binder and
// writes the ids the binder returns into the file block's bytecode. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace runner
{

// The code-locals list at the end of a new-format FUNC chunk: per code entry its name and the
// names of its local variables (none where the file's offset is 0).
struct CodeLocals
{
    std::optional<std::string_view> codeName;
    std::vector<std::optional<std::string_view>> localNames;
};

class LoadBinder
{
public:
    virtual ~LoadBinder() = default;

    // Header pass, on meeting the game header: registers every built-in function.
    virtual void RegisterBuiltinGroups() {}

    // VARI: sizes the variable registry before its entries are bound.
    virtual void InitVariableRegistry(int globalCount, int userCount, int largestLocalCount)
    {
        (void)globalCount;
        (void)userCount;
        (void)largestLocalCount;
    }
    // VARI, new layout: the id of a variable name (negative: not found).
    virtual int BindVariableName(std::string_view name, int instanceKind) = 0;
    // VARI, old layout.
    virtual int BindVariableNameLegacy(std::string_view name) = 0;
    // FUNC: the id of a function name (negative: not found).
    virtual int FindFunctionId(std::string_view name) = 0;
    // FUNC, new layout: the code-locals list, copied by the variable registry.
    virtual void LoadCodeLocals(const std::vector<CodeLocals>& list) { (void)list; }

    // Chunk pass: resets every resource table and makes the variable registry and the global
    // object, before the first chunk is read.
    virtual void BeginChunkPass() {}
    // Chunk pass: binds the game logic's remaining ids after the last chunk.
    virtual void EndChunkPass() {}
};

// Where the loader's log lines go: the debug console for progress, the error console for
// problems the load survives.
class LoadLog
{
public:
    virtual ~LoadLog() = default;
    virtual void Debug(std::string_view line) { (void)line; }
    virtual void Error(std::string_view line) { (void)line; }
};

}  // namespace runner
