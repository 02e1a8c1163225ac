#include "Files/Object/CObjectEvent.h"

#include "Files/Code/CCode.h"
#include "Files/Code/RValue.h"
#include "Files/Object/EventCodeBinding.h"

namespace runner
{

bool CObjectEvent::Load(int32_t codeIndex)
{
    code =
        g_eventCodeHooks.createCode != nullptr ? g_eventCodeHooks.createCode(codeIndex) : nullptr;
    // Only the loaded game's hook makes the entries code-table entries; others' are their own.
    plain = g_eventCodeHooks.executeCode == &ExecuteEventCode && code != nullptr &&
                    code->bytecode == nullptr
                ? code->plainEvent
                : nullptr;
    return true;
}

}  // namespace runner
