// The function ids: one int32 id space covers everything callable. Built-ins are 0 to count - 1
// (their table index), the script with index i is 100000 + i and the native extension function
// with index i is 500000 + i.
#pragma once

namespace runner
{

constexpr int kScriptIdBase = 100000;
constexpr int kExtensionIdBase = 500000;

}  // namespace runner
