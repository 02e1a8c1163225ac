// InstanceSelection: the instance layer's answer to the variable operations' selectors.
//
// The variable operations (Files/Code/VariableAccess.h) read and write variables on the
// instances that a selector picks, through an InstanceSelectionSource. This source walks the
// running room's active list, an object type's list of its own and its descendants' instances,
// the deferred object-change and activation-change lists, and the instance-id map.
//
// Instance_InstallSelection also replaces the with statement's read of the first selected
// instance (g_findFirstInstanceVariable) by the real one: self and global read the current self
// and the global object, every other selector reads through FindFirstInstanceVariable. There is
// no runner-wide "current other", so other selects nothing there; compiled code reads other's
// variables through the instance it holds.
//
// Thread: main thread.
#pragma once

#include "Files/Code/VariableAccess.h"

namespace runner
{

class InstanceRegistrySelection : public InstanceSelectionSource
{
public:
    bool HasCurrentRoom() override;
    void VisitInstances(SelectionList list, int32_t objectIndex, SelectionMatch match,
                        SelectionVisitor& visitor) override;
    VKObjectBase* FindInstanceById(int32_t id, uint32_t* flags) override;
    int32_t InstanceId(VKObjectBase* instance) override;
    const char* ObjectName(int32_t objectIndex) override;
    const char* InstanceObjectName(VKObjectBase* instance) override;
};

// Installs the registry as the selection source and the real first-instance read.
void Instance_InstallSelection();
// Takes both out again (the variable operations then see no instances).
void Instance_RemoveSelection();

// The first-instance read of the with statement's GetFirstInstanceVariable. An unset variable
// counts as not read.
bool Instance_FindFirstInstanceVariable(int32_t target, int32_t id, int32_t index, RValue* out,
                                        bool* foundInstance);

}  // namespace runner
