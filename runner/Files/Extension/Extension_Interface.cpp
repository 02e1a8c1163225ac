#include "Files/Extension/Extension_Interface.h"

#include "Files/Support/Support_DS_Handles.h"

#include <cstdarg>
#include <vector>

namespace runner
{

int32_t DS_MapCreateFromTriples(int count, ...)
{
    std::vector<DSMapPair> pairs;
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i)
    {
        DSMapPair pair{};
        pair.key = va_arg(args, const char*);
        pair.number = va_arg(args, double);
        pair.text = va_arg(args, const char*);
        pairs.push_back(pair);
    }
    va_end(args);
    return DS_MapCreateFromPairs(pairs);
}

}  // namespace runner
