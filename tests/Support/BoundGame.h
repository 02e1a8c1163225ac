// A game data file of one room with one instance of one object, whose events run rows of a
// test's game function table (by default Create and Step run the first two rows); and the call
// of a built-in by the id the loader bound into a name slot, as compiled game code makes it.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Instance/EventDispatch.h"
#include "Support/LoadedGameTest.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace runtest
{

// events name the rows they run by index; more adds further chunks before the objects.
inline wadgen::Bytes OneObjectGame(const std::string& gameName,
                                   std::span<const runner::GameFunctionRow> rows,
                                   std::vector<wadgen::ObjectEvent> events,
                                   const std::function<void(wadgen::DataFile&)>& more = {})
{
    constexpr uint8_t kFormat = 17;
    wadgen::DataFile f;
    wadgen::GameHeader header;
    header.formatVersion = kFormat;
    header.majorVersion = 2;
    header.gameName = gameName;
    header.roomOrder = {0};
    header.gameSpeed = 60.0f;
    // The id counter covers the room's one instance, so new instances get fresh ids.
    header.lastInstanceId = 100001;
    wadgen::addGameHeader(f, header);
    loadertest::AddHandlerCode(f, rows, kFormat);
    if (more)
    {
        more(f);
    }
    wadgen::ObjectType object;
    object.name = "obj_" + gameName;
    object.events = std::move(events);
    wadgen::addObjectsChunk(f, {object}, kFormat);
    wadgen::Room room;
    room.name = "room_" + gameName;
    wadgen::RoomInstance instance;
    instance.objectIndex = 0;
    instance.id = 100001;
    room.instances = {instance};
    wadgen::addRoomChunk(f, {room}, kFormat);
    const wadgen::Built built = f.build();
    return built.ok() ? built.bytes : wadgen::Bytes{};
}

inline wadgen::Bytes CreateAndStepGame(const std::string& gameName,
                                       std::span<const runner::GameFunctionRow> rows)
{
    return OneObjectGame(gameName, rows,
                         {{runner::kEventCreate, 0, 0}, {runner::kEventStep, 0, 1}});
}

// The result of the built-in bound in slot called with args (which the caller still owns).
inline runner::RValue CallBound(const runner::NameIdSlot& slot, runner::VKObjectBase* self,
                                std::vector<runner::RValue>& args)
{
    std::vector<runner::RValue*> pointers;
    for (runner::RValue& arg : args)
    {
        pointers.push_back(&arg);
    }
    runner::RValue result{};
    runner::SetUndefined(&result);
    runner::CallBuiltinByIndex(self, self, &result, static_cast<int>(args.size()), slot.id,
                               pointers.data());
    return result;
}

}  // namespace runtest
