// CWeakRef: a weak reference. It names a target without keeping it alive: the target's list of
// weak references lets it clear every one of them when it is freed, after which the property
// "ref" reads undefined. A weak reference lives as long as its target is marked.
#pragma once

#include "Files/Code/VKObjectBase.h"

namespace runner
{

class CWeakRef : public VKObjectBase
{
public:
    // Class "WeakRef", with the native property "ref"; registered with the collector.
    CWeakRef();

    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    void FreeContents(bool keepMap) override;
    void FreeContentsOnGCThread(GCDeferredRelease* deferred) override;
    void DetachWeakRefs() override;
    void LoseWeakTarget() override { target = nullptr; }

    // Leaves the list of a previous, different target and stores the new one. The caller then
    // adds the reference to the target's list (VKObjectBase::AddWeakRef).
    void SetTarget(VKObjectBase* target);
    // The getter of "ref": the target as an object value, undefined once it is gone.
    static RValue* GetRef(VKObjectBase* self, VKObjectBase* other, RValue* result, int argc,
                          RValue** args);

    VKObjectBase* target = nullptr;

private:
    // Removes this reference from its target's list and forgets the target.
    void Unbind();
};

}  // namespace runner
