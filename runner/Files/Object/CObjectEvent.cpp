#include "Files/Object/CObjectEvent.h"

#include "Files/Code/RValue.h"
#include "Files/Object/EventSeams.h"

namespace runner
{

EventCodeHooks g_eventCodeHooks;
bool g_argumentRelative = false;
uint64_t g_functionClassificationMask = ~uint64_t{0};

bool CObjectEvent::Load(int32_t codeIndex)
{
    code =
        g_eventCodeHooks.createCode != nullptr ? g_eventCodeHooks.createCode(codeIndex) : nullptr;
    return true;
}

}  // namespace runner
