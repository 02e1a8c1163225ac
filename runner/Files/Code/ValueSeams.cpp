// Placeholder forms of the services in ValueSeams.h; each goes when its module lands.
#include "Files/Code/ValueSeams.h"

#include "Files/Code/StringRef.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace runner
{

namespace
{

// One runner-wide stack, built on first use; its last entry is the owner that BarrierTopOwner
// reports.
std::vector<VKObjectBase*>& BarrierOwners()
{
    static std::vector<VKObjectBase*> owners;
    return owners;
}

}  // namespace

VKObjectBase* BarrierTopOwner()
{
    const auto& owners = BarrierOwners();
    return owners.empty() ? nullptr : owners.back();
}

void BarrierPushOwner(VKObjectBase* owner)
{
    BarrierOwners().push_back(owner);
}

int BarrierPopOwners(int count)
{
    auto& owners = BarrierOwners();
    // The pop is clamped at both ends: with three owners on the stack, a count of 5 empties it and
    // a count of -1 removes nothing, so the subtraction below cannot wrap.
    const size_t n = std::min(owners.size(), static_cast<size_t>(count > 0 ? count : 0));
    owners.resize(owners.size() - n);
    return static_cast<int>(owners.size());
}

}  // namespace runner
