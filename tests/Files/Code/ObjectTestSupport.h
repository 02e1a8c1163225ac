// A stand-in object table and mark stack for object tests: records what the object code asks of
// the collector, and restores the collector state when the test ends.
#pragma once

#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RValue.h"
#include "Files/Code/VKObjectBase.h"

#include <algorithm>
#include <vector>

namespace runner::test
{

class FakeCollector
{
public:
    FakeCollector() : savedState_(g_gcObjectState), savedHooks_(g_gcObjectHooks)
    {
        current_ = this;
        g_gcObjectHooks.registerObject = [](VKObjectBase* object) {
            current_->table.push_back(object);
            return static_cast<int>(current_->table.size() - 1);
        };
        g_gcObjectHooks.releaseEntry = [](VKObjectBase* object) {
            current_->released.push_back(object);
            if (object->objectTableIndex >= 0 &&
                object->objectTableIndex < static_cast<int>(current_->table.size()))
            {
                current_->table[static_cast<size_t>(object->objectTableIndex)] = nullptr;
            }
        };
        g_gcObjectHooks.pushMarkStack = [](VKObjectBase* object, bool) {
            current_->pushed.push_back(object);
        };
        g_gcObjectHooks.extendIndexRange = nullptr;
    }
    ~FakeCollector()
    {
        g_gcObjectState = savedState_;
        g_gcObjectHooks = savedHooks_;
        current_ = nullptr;
    }
    FakeCollector(const FakeCollector&) = delete;
    FakeCollector& operator=(const FakeCollector&) = delete;

    bool WasPushed(const VKObjectBase* object) const
    {
        return std::find(pushed.begin(), pushed.end(), object) != pushed.end();
    }
    // Objects registered since the collector was set up.
    int Registered() const { return static_cast<int>(table.size()); }

    std::vector<VKObjectBase*> table;
    std::vector<VKObjectBase*> released;
    std::vector<VKObjectBase*> pushed;

private:
    static inline FakeCollector* current_ = nullptr;
    GCObjectState savedState_;
    GCObjectHooks savedHooks_;
};

// Sets the current self for the duration of a scope.
class SelfScope
{
public:
    explicit SelfScope(VKObjectBase* self) : saved_(g_currentSelf) { g_currentSelf = self; }
    ~SelfScope() { g_currentSelf = saved_; }
    SelfScope(const SelfScope&) = delete;
    SelfScope& operator=(const SelfScope&) = delete;

private:
    VKObjectBase* saved_;
};

}  // namespace runner::test
