// RuntimeBinder: the loader's binder for a real run. It hands the names the two passes meet to
// the runtime's tables (built-in functions, the variable registry, the script table), makes the
// global object before the first chunk is read, and after the last chunk binds the ids the
// compiled game logic reads: its variable-name slots, its built-in-name slots and the id slots
// of its game function rows.
//
// Thread: main thread, during start-up.
#pragma once

#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/LoadBinder.h"
#include "Files/Run/GameData.h"

#include <string>
#include <utility>
#include <vector>

namespace runner
{

class RuntimeBinder : public LoadBinder
{
public:
    // Code entries and scripts bind to table from now on; the state's descriptor becomes it.
    RuntimeBinder(LoaderState& state, const GameFunctionTable& table, LoadLog& log);

    void RegisterBuiltinGroups() override;
    void InitVariableRegistry(int globalCount, int userCount, int largestLocalCount) override;
    int BindVariableName(std::string_view name, int instanceKind) override;
    int BindVariableNameLegacy(std::string_view name) override;
    int FindFunctionId(std::string_view name) override;
    void LoadCodeLocals(const std::vector<CodeLocals>& list) override;

    // Empties the script table, makes the variable registry and binds the game's global
    // variable names (the names the bytecode was bound to keep their ids), then makes the global
    // object with its root container and lets the variable operations select instances through the
    // instance registry.
    void BeginChunkPass() override;
    // Binds the remaining variable-name slots, every built-in-name slot and the rows' id slots.
    void EndChunkPass() override;

private:
    // The names the header pass bound for the bytecode, with their ids.
    std::vector<std::pair<std::string, int>> codeVariables_;
    LoaderState& state_;
    const GameFunctionTable& table_;
    LoadLog& log_;
};

}  // namespace runner
