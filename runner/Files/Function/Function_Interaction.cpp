#include "Files/Function/Function_Interaction.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/ValueText.h"
#include "Files/Run/GameData.h"
#include "Platform/MemoryManager.h"
#include "Platform/OsQueries.h"
#include "Platform/Utf8.h"

namespace runner
{

namespace
{

// show_message (value): the value's text, '#' line breaks for games of major version 1, shown
// and waited for. The result stays undefined.
void F_ShowMessage(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    char* block = nullptr;
    char* cursor = nullptr;
    int capacity = 0;
    AppendText(&cursor, &block, &capacity, "");
    if (argc > 0)
    {
        AppendValueText(&cursor, &block, &capacity, &args[0]);
    }
    ConvertHashToNewline(block, GameData().header.version2);
    ShowMessage(block != nullptr ? block : "");
    MemoryManager::Free(block);
}

constexpr BuiltinRow kInteractionFunctions[] = {
    {"show_message", F_ShowMessage, 1},
};

}  // namespace

void RegisterInteractionFunctions()
{
    RegisterBuiltinRows(kInteractionFunctions);
}

}  // namespace runner
