// A small running world for the tests of object types, instances, event dispatch and the with
// statement: an object table built in code, handlers that are C++ functions, a running room
// with its instance lists, and every piece of process-wide state put back when the test ends.
#pragma once

#include "Files/Code/RuntimeError.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventCodeBinding.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Instance/InstanceRoomHooks.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomInstanceHooks.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/GameHeader.h"
#include "Files/TimeLine/TimeLine_Main.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace runner::test
{

using Handler = std::function<void(CInstance* self, CInstance* other)>;

class ObjectWorld : public testing::Test
{
protected:
    void SetUp() override
    {
        current_ = this;
        Object_Init();
        g_runningRoom = &room;
        // The instance built-ins make their instances in the room, as start-up wires them.
        RoomInstances_FillHooks();
        g_pendingRoom = -1;
        g_errorSuppressed = false;
        g_errorPending = false;
        g_lastInstanceId = kFirstInstanceId - 1;
        g_destroyedInstanceCount = 0;
        g_activeArrayStale = false;
        g_deactivatedArrayStale = false;
        ResetCurrentEvent();
        // A handler's code entry is its position in the handler table, plus one (null = none).
        g_eventCodeHooks.createCode = [](int32_t codeIndex) {
            return reinterpret_cast<CCode*>(static_cast<intptr_t>(codeIndex) + 1);
        };
        g_eventCodeHooks.executeCode = [](CInstance* self, CInstance* other, CCode* code, RValue*,
                                          int) {
            const auto index = static_cast<size_t>(reinterpret_cast<intptr_t>(code) - 1);
            current_->handlers_.at(index)(self, other);
            return true;
        };
    }

    void TearDown() override
    {
        DeleteAllInstances();
        g_activationChangeList.Clear();
        g_objectChangeList.Clear();
        g_depthChangeList.Clear();
        ObjectLists_Free();
        Object_Free();
        g_runningRoom = nullptr;
        g_pendingRoom = -1;
        g_errorSuppressed = false;
        g_errorPending = false;
        g_eventCodeHooks = EventCodeHooks{};
        g_instanceRoomHooks = InstanceRoomHooks{};
        TimeLine_Free();
        g_functionClassificationMask = ~uint64_t{0};
        current_ = nullptr;
    }

    // An object type at index with a parent index and a name.
    CGameObject* AddType(int32_t index, int32_t parentIndex = -1, const char* name = nullptr)
    {
        CGameObject* object = Object_Create(index);
        object->parentIndex = parentIndex;
        const std::string fallback = "obj" + std::to_string(index);
        object->SetName(name != nullptr ? name : fallback.c_str());
        return object;
    }

    // A code entry running handler; its code index (the row the object chunk names).
    int32_t AddCode(Handler handler)
    {
        handlers_.push_back(std::move(handler));
        return static_cast<int32_t>(handlers_.size() - 1);
    }

    // A handler that object defines for (type, number).
    CObjectEvent* AddHandler(int32_t objectIndex, int32_t type, int32_t number, Handler handler)
    {
        handlers_.push_back(std::move(handler));
        events_.push_back(std::make_unique<CObjectEvent>(
            objectIndex, static_cast<int32_t>(handlers_.size() - 1)));
        FindGameObject(objectIndex)->SetEvent(type, number, events_.back().get());
        return events_.back().get();
    }

    // A handler that only records its name in the trace.
    CObjectEvent* AddTracer(int32_t objectIndex, int32_t type, int32_t number, std::string name)
    {
        return AddHandler(objectIndex, type, number,
                          [this, name](CInstance*, CInstance*) { trace.push_back(name); });
    }

    // Parent pointers and inherited handlers, as the loader leaves the table.
    void Link()
    {
        Object_LinkParents();
        for (int32_t i = 0; i < g_objectCount; ++i)
        {
            if (CGameObject* object = FindGameObject(i))
            {
                object->InheritEvents();
            }
        }
    }

    // An instance made by the room (next id, active list, id map).
    CInstance* Make(int32_t objectIndex, float x = 0.0f, float y = 0.0f, int32_t depth = 0)
    {
        return g_runningRoom->CreateInstance(x, y, depth, objectIndex);
    }

    CGameRoom room;
    std::vector<std::string> trace;

private:
    static inline ObjectWorld* current_ = nullptr;
    std::vector<Handler> handlers_;
    std::vector<std::unique_ptr<CObjectEvent>> events_;
};

// The message of the script exception that fn raises, or "" when it raises none.
template <typename Fn>
std::string RaisedMessage(Fn&& fn)
{
    try
    {
        fn();
    }
    catch (const VKKFLException& exception)
    {
        return exception.message();
    }
    return "";
}

}  // namespace runner::test
