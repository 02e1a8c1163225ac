// Helpers of the variable tests: the text of a raised error, a fresh registry and global object
// per test, and a stand-in instance layer.
#pragma once

#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace runner::vartest
{

// The message of the error that f raises, empty when it raises none.
inline std::string ErrorOf(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const VKKFLException& e)
    {
        return e.message();
    }
    return {};
}

inline RValue Real(double d)
{
    RValue v{};
    v.real = d;
    v.kind = kKindReal;
    return v;
}

inline RValue Unset()
{
    RValue v{};
    v.kind = kKindUnset;
    return v;
}

// An instance list of the stand-in layer: the instances with their flag words and object
// indices (own index first, then the ancestors').
struct FakeInstance
{
    VKObjectBase* object = nullptr;
    int32_t id = 0;
    uint32_t flags = 0;
    std::vector<int32_t> objectIndices;
};

class FakeInstances : public InstanceSelectionSource
{
public:
    bool room = true;
    std::vector<FakeInstance> active;
    std::vector<FakeInstance> changes;
    std::vector<FakeInstance> activations;
    std::map<int32_t, std::string> objectNames;

    bool HasCurrentRoom() override { return room; }
    void VisitInstances(SelectionList list, int32_t objectIndex, SelectionMatch match,
                        SelectionVisitor& visitor) override
    {
        const std::vector<FakeInstance>& from = list == SelectionList::InstanceChange ? changes
                                                : list == SelectionList::ActivationChange
                                                    ? activations
                                                    : active;
        for (const FakeInstance& i : from)
        {
            if (list != SelectionList::RoomActive && !Matches(i, objectIndex, match))
            {
                continue;
            }
            if (!visitor.Visit(i.object, i.flags))
            {
                return;
            }
        }
    }
    VKObjectBase* FindInstanceById(int32_t id, uint32_t* flags) override
    {
        for (const FakeInstance& i : active)
        {
            if (i.id == id)
            {
                *flags = i.flags;
                return i.object;
            }
        }
        return nullptr;
    }
    int32_t InstanceId(VKObjectBase* instance) override
    {
        for (const FakeInstance& i : active)
        {
            if (i.object == instance)
            {
                return i.id;
            }
        }
        return -1;
    }
    const char* ObjectName(int32_t objectIndex) override
    {
        const auto found = objectNames.find(objectIndex);
        return found != objectNames.end() ? found->second.c_str() : nullptr;
    }
    const char* InstanceObjectName(VKObjectBase* instance) override
    {
        for (const FakeInstance& i : active)
        {
            if (i.object == instance && !i.objectIndices.empty())
            {
                return ObjectName(i.objectIndices[0]);
            }
        }
        return nullptr;
    }

private:
    static bool Matches(const FakeInstance& i, int32_t objectIndex, SelectionMatch match)
    {
        if (i.objectIndices.empty())
        {
            return false;
        }
        if (match == SelectionMatch::Exact)
        {
            return i.objectIndices[0] == objectIndex;
        }
        for (int32_t index : i.objectIndices)
        {
            if (index == objectIndex)
            {
                return true;
            }
        }
        return false;
    }
};

// Each test starts with an empty registry and built-in table, a new global object, errors raised
// and no instance layer.
class VariableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeVariableRegistry();
        ResetBuiltinVariables();
        ResetGlobalFlagTable(kGlobalFlagTableSize);
        InitVariableRegistry(4, 4, 0);
        g_globalObject = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
        g_errorSuppressed = false;
        g_errorPending = false;
        SetInstanceSelectionSource(nullptr);
    }
    void TearDown() override
    {
        SetInstanceSelectionSource(nullptr);
        g_globalObject = nullptr;
        ResetBuiltinVariables();
        FreeVariableRegistry();
        g_errorSuppressed = false;
        g_errorPending = false;
    }

    // A new instance object (object kind 1) of the stand-in layer.
    static VKObjectBase* NewInstance()
    {
        return AllocateObject(0, kKindUnset, kObjectKindInstance, false);
    }
    static VKObjectBase* NewStruct()
    {
        return AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    }
};

}  // namespace runner::vartest
