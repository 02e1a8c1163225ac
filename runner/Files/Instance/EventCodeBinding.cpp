/*
 * Connects event handlers to the code table through two replaceable hooks, one that makes a
 * handler's entry and one that runs it. Load uses the hooks installed at that moment, so they have
 * to be in place before handlers are loaded.
 */
#include "Files/Instance/EventCodeBinding.h"

#include "Files/Code/CCode.h"
#include "Files/Code/CodeGates.h"
#include "Files/Code/CodeRun.h"
#include "Files/Instance/CInstance.h"
#include "Files/Object/CObjectEvent.h"
#include "Platform/ServiceCheck.h"

namespace runner
{

EventCodeHooks g_eventCodeHooks;

namespace
{

// A handler without an action (code index -1) gets no entry and runs nothing.
CCode* CreateEventCode(int32_t codeIndex)
{
    if (codeIndex < 0)
    {
        return nullptr;
    }
    return GetCodeByIndex(AddCode(codeIndex, 0));
}

}  // namespace

bool CObjectEvent::Load(int32_t codeIndex)
{
    // Without a hook the handler keeps a null code. The plain shortcut is likewise fixed here and
    // is not updated if executeCode changes later.
    code = SERVICE_FILLED(g_eventCodeHooks, createCode) ? g_eventCodeHooks.createCode(codeIndex)
                                                        : nullptr;
    // Only the loaded game's hook makes the entries code-table entries; others' are their own.
    plain = g_eventCodeHooks.executeCode == &ExecuteEventCode && code != nullptr &&
                    code->bytecode == nullptr
                ? code->plainEvent
                : nullptr;
    return true;
}

void ExecuteCodeHook::TellGates() const
{
    // A null hook also counts as another hook, because it differs from ExecuteEventCode.
    g_codeGates.otherExecuteHook = function_ != &ExecuteEventCode;
}

bool ExecuteEventCode(CInstance* self, CInstance* other, CCode* code, RValue* result, int flags)
{
    return ExecuteCode(self, other, code, result, flags);
}

void BindEventCodeToCodeTable()
{
    g_eventCodeHooks.createCode = &CreateEventCode;
    // This goes through the hook's assignment operator, which also clears otherExecuteHook in the
    // code gates.
    g_eventCodeHooks.executeCode = &ExecuteEventCode;
}

std::string EventCodeHooks_Missing()
{
    ServiceCheck check("the event handlers'");
    SERVICE_NEED_LIST(check, EVENT_CODE_HOOKS_ENTRIES, g_eventCodeHooks);
    return check.Line();
}

}  // namespace runner
