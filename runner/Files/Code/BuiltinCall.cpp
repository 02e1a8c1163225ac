#include "Files/Code/BuiltinCall.h"

#include "Files/Code/RValue.h"
#include "Platform/MemoryManager.h"

#include <cstring>
#include <vector>

namespace runner
{

namespace
{

// The padded copy of a call's arguments: the given values moved in raw, undefined ones after
// them. When the call is over the given places get their values back and whatever the built-in
// left in the padding is released.
class PaddedArguments
{
public:
    PaddedArguments(RValue* given, int count, int reads) : given_(given), count_(count)
    {
        if (reads > kBuiltinStackArguments)
        {
            heap_.resize(static_cast<size_t>(reads));
            values_ = heap_.data();
        }
        reads_ = reads;
        if (count_ > 0)
        {
            std::memcpy(values_, given_, sizeof(RValue) * static_cast<size_t>(count_));
        }
        for (int i = count_; i < reads_; ++i)
        {
            SetUndefined(&values_[i]);
        }
    }
    ~PaddedArguments()
    {
        if (count_ > 0)
        {
            std::memcpy(given_, values_, sizeof(RValue) * static_cast<size_t>(count_));
        }
        for (int i = count_; i < reads_; ++i)
        {
            FreeValue(&values_[i]);
        }
    }
    PaddedArguments(const PaddedArguments&) = delete;
    PaddedArguments& operator=(const PaddedArguments&) = delete;

    RValue* data() { return values_; }

private:
    RValue* given_;
    int count_;
    int reads_ = 0;
    RValue onStack_[kBuiltinStackArguments];
    std::vector<RValue> heap_;
    RValue* values_ = onStack_;
};

}  // namespace

void RaiseAllocationFailure()
{
    if (!MemoryManager::LastFailureReported())
    {
        MemoryManager::ReportFailedAllocation(MemoryManager::LastFailedSize());
    }
    MemoryManager::RenewReportReserve();
}

void CallBuiltinPadded(BuiltinFunction function, int registeredArgc, RValue* result,
                       VKObjectBase* self, VKObjectBase* other, int argc, RValue* args)
{
    PaddedArguments padded(args, argc, registeredArgc);
    function(result, self, other, argc, padded.data());
}

}  // namespace runner
