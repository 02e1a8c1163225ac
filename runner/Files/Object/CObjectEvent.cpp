#include "Files/Object/CObjectEvent.h"

#include "Files/Code/RValue.h"
#include "Files/Run/EventCodeBinding.h"

namespace runner
{

bool CObjectEvent::Load(int32_t codeIndex)
{
    code =
        g_eventCodeHooks.createCode != nullptr ? g_eventCodeHooks.createCode(codeIndex) : nullptr;
    return true;
}

}  // namespace runner
