// Placeholder forms of the services in ValueSeams.h; each goes when its module lands.
#include "Files/Code/ValueSeams.h"

#include <algorithm>
#include <vector>

namespace runner
{

namespace
{

std::vector<VKObjectBase*>& BarrierOwners()
{
    static std::vector<VKObjectBase*> owners;
    return owners;
}

}  // namespace

void WriteBarrier(VKObjectBase*, VKObjectBase*)
{}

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
    const size_t n = std::min(owners.size(), static_cast<size_t>(count > 0 ? count : 0));
    owners.resize(owners.size() - n);
    return static_cast<int>(owners.size());
}

int ToNumberValue(RValue* out, const RValue* value, int)
{
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindBool:
            out->real = value->real;
            break;
        case kKindInt32:
            out->real = value->i32;
            break;
        case kKindInt64:
            out->real = static_cast<double>(value->i64);
            break;
        case kKindNull:
        case kKindUndefined:
            out->real = 0.0;
            break;
        default:
            return 1;
    }
    out->flags = 0;
    out->kind = kKindReal;
    return 0;
}

}  // namespace runner
