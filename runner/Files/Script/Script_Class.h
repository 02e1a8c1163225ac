// CScript: one script of the game, an entry of the SCPT chunk bound to the code that implements
// it, a row of the game function table.
//
// Thread: main thread.
#pragma once

#include "Files/Run/GameFunctionTable.h"
#include "Files/Run/ListChunks.h"

#include <cstdint>

namespace runner
{

class CCode;

class CScript
{
public:
    explicit CScript(const char* name = nullptr);
    virtual ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // Takes the entry's name (the zero-terminated text in the file block, not copied) and code
    // index; any old code entry is deleted.
    bool LoadFromChunk(const ScriptRecord& entry);
    // Binds the script to its row of the game function table (code index without bit 31);
    // false when the table has no such row.
    bool Prepare();

    CCode* code = nullptr;  // bytecode mode only; owned
    const GameFunctionRow* row = nullptr;
    int32_t codeIndex = 0;  // bit 31: the script is a constructor
    const char* name = nullptr;
};

}  // namespace runner
