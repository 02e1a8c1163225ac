/*
 * Binds a script to its implementation: Load stores the name and code index, Prepare then picks
 * bytecode or a compiled row, and a non-null code pointer is what marks bytecode mode for
 * GetStatics and RunsBytecode.
 */
#include "Files/Code/CScript.h"

#include "Files/Code/CCode.h"
#include "Files/Code/CScriptRef.h"
#include "Files/Code/StaticStruct.h"
#include "Files/Code/VKObjectBase.h"

namespace runner
{

CScript::CScript(const char* nameIn) : name(nameIn)
{}

CScript::~CScript()
{
    delete code;
}

void CScript::Load(const char* entryName, uint32_t entryCodeIndex)
{
    name = entryName;
    delete code;
    code = nullptr;
    codeIndex = static_cast<int32_t>(entryCodeIndex);
}

bool CScript::Prepare()
{
    // The script's code entry decides the form: a bytecode body of the data file, else the row.
    delete code;
    code = nullptr;
    row = nullptr;
    auto* entry = new CCode(codeIndex, 0);
    if (entry->HasBytecode())
    {
        code = entry;
        return true;
    }
    // The row belongs to the game function table, so it outlives this temporary entry, whose
    // deletion also takes it off the code list.
    row = entry->row;
    delete entry;
    return row != nullptr;
}

VKObjectBase* CScript::GetStatics()
{
    if (code != nullptr)
    {
        return code->GetStatics();
    }
    if (statics == nullptr)
    {
        statics = CreateStaticStruct();
        statics->className = name;
    }
    return statics;
}

bool RunsBytecode(const CScriptRef* method)
{
    return method != nullptr && method->script != nullptr && method->script->code != nullptr;
}

}  // namespace runner
