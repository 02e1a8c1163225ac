// CInstanceIterator: the instances an instance selector names, one at a time.
//
// Selectors: -1 self, -2 other, -3 every instance of the room's active list, -5 the global
// object, an object index (0 to 99999) the instances of that type and of its descendants, then
// the pending instances of exactly that index (object changes, then activation changes still in
// the deactivated list) and, when asked, the room's deactivated instances of the type or a
// descendant; 100000 and above the instance with that id. The iterator does not look at the
// destroyed or deactivated flags: its callers do.
//
// Callers loop: Init, then while Current() is not null use it and call Next().
// Thread: main thread.
#pragma once

#include "Files/Object/SLinkedList.h"

#include <cstdint>

namespace runner
{

class CInstance;
class CGameObject;
class VKObjectBase;

class CInstanceIterator
{
public:
    // Stages of the walk.
    static constexpr int32_t kStageAll = -2;
    static constexpr int32_t kStageSingle = -1;
    static constexpr int32_t kStageObject = 0;
    static constexpr int32_t kStageObjectChanges = 1;
    static constexpr int32_t kStageActivationChanges = 2;
    static constexpr int32_t kStageDeactivated = 3;
    static constexpr int32_t kStageDone = 4;

    void Init(int32_t targetId, VKObjectBase* self, VKObjectBase* other, bool includeDeactivated);
    // The current object: an instance, or for -1, -2 and -5 whatever object that is (a struct
    // or the global object); null when the walk is done.
    VKObjectBase* CurrentObject();
    // The current object when it is an instance, else null.
    CInstance* Current();
    void Next();

private:
    SLinkedList<CInstance*>::Node* node_ = nullptr;
    CInstance* activeCursor_ = nullptr;
    CInstance* deactivatedCursor_ = nullptr;
    CGameObject* object_ = nullptr;
    VKObjectBase* single_ = nullptr;
    int32_t target_ = 0;
    int32_t stage_ = kStageDone;
    int32_t index_ = 0;
    bool includeDeactivated_ = false;
    bool deactivatedStarted_ = false;
};

}  // namespace runner
