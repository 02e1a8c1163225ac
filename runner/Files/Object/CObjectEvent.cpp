#include "Files/Object/CObjectEvent.h"

#include "Files/Code/RValue.h"
#include "Files/Object/EventSeams.h"

namespace runner
{

EventCodeHooks g_eventCodeHooks;
TimelineHooks g_timelineHooks;
bool g_argumentRelative = false;
uint64_t g_functionClassificationMask = ~uint64_t{0};

bool CObjectEvent::Load(int32_t codeIndex)
{
    code =
        g_eventCodeHooks.createCode != nullptr ? g_eventCodeHooks.createCode(codeIndex) : nullptr;
    return true;
}

bool CObjectEvent::Execute(CInstance* self, CInstance* other)
{
    // Restored also when the handler throws the script exception.
    struct RelativeFlagScope
    {
        bool saved = g_argumentRelative;
        ~RelativeFlagScope() { g_argumentRelative = saved; }
    } scope;
    g_argumentRelative = false;
    if (g_eventCodeHooks.executeCode == nullptr || code == nullptr)
    {
        return true;
    }
    RValue result{};
    result.kind = kKindUndefined;
    const bool ok = g_eventCodeHooks.executeCode(self, other, code, &result, 1);
    FreeValue(&result);
    return ok;
}

}  // namespace runner
