/*
 * Answers event lookups through an object's map, whose values are row numbers into the table's
 * events, and makes the internal object's name.
 */
#include "Files/Object/ObjectTypeRecord.h"

namespace runner
{

const ObjectEventRecord* ObjectTable::getEvent(int32_t object, int32_t type, int32_t number) const
{
    const ObjectTypeRecord* record = find(object);
    if (record == nullptr)
    {
        return nullptr;
    }
    const auto found = record->events.find(EventKey(type, number));
    // A row past the end of events counts as no handler.
    if (found == record->events.end() || found->second >= events.size())
    {
        return nullptr;
    }
    return &events[found->second];
}

const ObjectEventRecord* ObjectTable::getOwnEvent(int32_t object, int32_t type,
                                                  int32_t number) const
{
    const ObjectEventRecord* event = getEvent(object, type, number);
    // After linking, the handler found may be an ancestor's, so its owner decides.
    return event != nullptr && event->owner == object ? event : nullptr;
}

std::string InternalObjectName(int32_t index)
{
    return kInternalObjectPrefix + std::to_string(index);
}

}  // namespace runner
