// Placeholder forms of the services in ValueSeams.h; each goes when its module lands.
#include "Files/Code/ValueSeams.h"

namespace runner
{

void WriteBarrier(VKObjectBase*, VKObjectBase*)
{}

VKObjectBase* BarrierTopOwner()
{
    return nullptr;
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
