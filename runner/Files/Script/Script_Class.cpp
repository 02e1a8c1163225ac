#include "Files/Script/Script_Class.h"

#include "Files/Code/CCode.h"

namespace runner
{

CScript::CScript(const char* nameIn) : name(nameIn)
{}

CScript::~CScript()
{
    delete code;
}

bool CScript::LoadFromChunk(const ScriptRecord& entry)
{
    name = entry.name.data();
    delete code;
    code = nullptr;
    codeIndex = static_cast<int32_t>(entry.codeIndex);
    return true;
}

bool CScript::Prepare()
{
    const GameFunctionTable* table = Code_GetGameFunctionTable();
    const int32_t index = codeIndex & 0x7FFFFFFF;
    if (table == nullptr || table->rows == nullptr || index >= table->codeCount)
    {
        return false;
    }
    row = &table->rows[index];
    return true;
}

}  // namespace runner
