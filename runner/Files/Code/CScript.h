// CScript: one script of the game, an entry of the SCPT chunk bound to the code that implements
// it: a row of the game function table, or a code entry running the data file's bytecode.
//
// Thread: main thread.
#pragma once

#include "Files/Code/GameFunctionTable.h"

#include <cstdint>

namespace runner
{

class CCode;
class CScriptRef;
class VKObjectBase;

class CScript
{
public:
    explicit CScript(const char* name = nullptr);
    virtual ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // Takes the name of the script chunk's entry (a zero-terminated text, not copied) and its
    // code index; any old code entry is deleted.
    void Load(const char* entryName, uint32_t entryCodeIndex);
    // Binds the script to its code: a code entry when the data file carries a bytecode body for
    // its code index, else its row of the game function table (code index without bit 31);
    // false when there is neither.
    bool Prepare();
    // The struct of the script's static variables, made on first use and kept for the whole game
    // (a collector root): the code entry's in bytecode mode, else one named after the script.
    VKObjectBase* GetStatics();
    bool IsConstructor() const { return (static_cast<uint32_t>(codeIndex) & 0x80000000u) != 0; }

    CCode* code = nullptr;  // bytecode mode only; owned
    const GameFunctionRow* row = nullptr;
    int32_t codeIndex = 0;  // bit 31: the script is a constructor
    const char* name = nullptr;
    VKObjectBase* statics = nullptr;  // compiled mode: made by GetStatics
};

// True when the method runs its script record's bytecode (the record has a code entry); a method
// of a compiled script keeps the record for its name and statics and runs its compiled function.
bool RunsBytecode(const CScriptRef* method);

}  // namespace runner
