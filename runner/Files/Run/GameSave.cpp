/*
 * Turns the state of the running game into a run of typed buffer values and back. Saving goes
 * through WriteSections, which writes the sections in a fixed order; loading goes through
 * GameSave_ApplyQueuedLoad, which reads them in that same order, so a change to one side needs the
 * matching change to the other. Both directions share the buffer's own position, which the
 * BufferSaveStream adapter and the plain number helpers advance in turn. A load is first parked in
 * g_queuedLoad and applied later. The header read leaves the saved room index in g_loadedRoomIndex
 * for the room read that follows.
 */
#include "Files/Run/GameSave.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VariableAccess.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Instance/InstanceSaveBuffer.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomDraw.h"
#include "Files/Room/RoomStart.h"
#include "Files/Room/RoomTable.h"
#include "Files/Room/ViewCamera.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/GameData.h"
#include "Files/Support/LoadSave.h"
#include "Files/Variable/GameGlobals.h"
#include "Platform/Console.h"
#include "Platform/EventNotes.h"

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace runner
{

namespace
{

// The typed items of the saved-game records and the stored values of the global variables,
// over a script buffer: each is an IBuffer::Write or Read at the buffer's aligned position.
class BufferSaveStream final : public InstanceSaveBuffer, public GlobalVariableBuffer
{
public:
    explicit BufferSaveStream(IBuffer* buffer) : buffer_(buffer) {}

    void WriteU32(uint32_t value) override { Number(eBuffer_U32, value); }
    void WriteS32(int32_t value) override { Number(eBuffer_S32, value); }
    void WriteF32(float value) override { Number(eBuffer_F32, value); }
    void WriteF64(double value) override { Number(eBuffer_F64, value); }
    // Goes around Number, because a double holds whole numbers exactly only up to 2^53. The bits
    // travel as an int64 instead: 2^64 - 1 is stored as -1, and the cast in ReadU64 turns it back.
    void WriteU64(uint64_t value) override
    {
        RValue v{};
        v.i64 = static_cast<int64_t>(value);
        v.kind = kKindInt64;
        buffer_->Write(eBuffer_U64, &v);
    }
    // A null text is stored as an empty one, so the reader still finds a string in this place.
    void WriteString(const char* text) override
    {
        buffer_->WriteString(text != nullptr ? text : "");
    }

    bool ReadU32(uint32_t* value) override
    {
        return Read(eBuffer_U32,
                    [&](const RValue& v) { *value = static_cast<uint32_t>(ValueToInt64(&v)); });
    }
    bool ReadS32(int32_t* value) override
    {
        return Read(eBuffer_S32, [&](const RValue& v) { *value = ValueToInt32(&v); });
    }
    bool ReadF32(float* value) override
    {
        return Read(eBuffer_F32,
                    [&](const RValue& v) { *value = static_cast<float>(ValueToReal(&v)); });
    }
    bool ReadF64(double* value) override
    {
        return Read(eBuffer_F64, [&](const RValue& v) { *value = ValueToReal(&v); });
    }
    bool ReadU64(uint64_t* value) override
    {
        return Read(eBuffer_U64,
                    [&](const RValue& v) { *value = static_cast<uint64_t>(ValueToInt64(&v)); });
    }
    bool ReadString(std::string* text) override
    {
        // With no bytes left the read is not tried, so false marks a missing text and is not
        // confused with a stored empty one.
        if (Remaining() == 0)
        {
            return false;
        }
        return Read(eBuffer_String, [&](const RValue& v) {
            const char* read = GetValueKind(&v) == kKindString ? GetValueString(&v) : nullptr;
            text->assign(read != nullptr ? read : "");
        });
    }
    // Counts from the position to Size() and clamps a negative difference to 0, which would
    // otherwise become a huge size_t. GameSave_ReadRooms relies on this to bound its room count.
    size_t Remaining() const override
    {
        const int32_t left = buffer_->Size() - buffer_->Position();
        return left > 0 ? static_cast<size_t>(left) : 0;
    }

    // Passes the stream itself on, so the parts of a stored value go through the typed methods
    // above and land at the same buffer position.
    void WriteValue(const RValue* value) override { WriteStoredValue(value, *this); }
    bool ReadValue(RValue* value) override { return ReadStoredValue(value, *this); }

private:
    // Every 32-bit integer and every float fits a double exactly, so one real value can carry all
    // of these types; the type argument picks the stored form.
    void Number(int32_t type, double number)
    {
        RValue v{};
        v.real = number;
        v.kind = kKindReal;
        buffer_->Write(type, &v);
    }
    // Runs take only after a successful read, so the caller's variable keeps its old content on
    // failure. take must copy what it needs, since the value is freed right after it returns.
    template <typename Take>
    bool Read(int32_t type, Take&& take)
    {
        RValue v{};
        // Gives FreeValue a defined value to work on even when the read fails without filling v.
        SetUndefined(&v);
        const bool ok = buffer_->Read(type, &v) == kBufferOk;
        if (ok)
        {
            take(v);
        }
        FreeValue(&v);
        return ok;
    }

    // Borrowed: the stream takes no reference, so the buffer must outlive it.
    IBuffer* buffer_;
};

// The queue: the buffer applied at the start of the next step (a reference held on it), and the
// id of the buffer that game_load made, freed once it is applied, or -1.
IBuffer* g_queuedLoad = nullptr;
int32_t g_pendingFileLoadId = -1;
// The room index the last header read named current.
int32_t g_loadedRoomIndex = -1;

// Replaces whatever was queued. The new reference is taken before the old one is dropped, so
// queueing the same buffer twice cannot release it in between.
void Queue(IBuffer* buffer)
{
    buffer->AddRef();
    if (g_queuedLoad != nullptr)
    {
        g_queuedLoad->DecRef();
    }
    g_queuedLoad = buffer;
}

// The caption becomes a new holder with a copy of the text read.
void ReplaceCaption(StringRef** slot, const std::string& text)
{
    StringRef* holder = StringRef::Create(text.c_str());
    ShareStringHolder(slot, holder);
    // Gives up the reference held here since Create; the slot has been handed the holder by then.
    holder->Release();
}

// A missing holder and a holder without text both save as an empty caption.
const char* CaptionText(const StringRef* holder)
{
    return holder != nullptr && holder->text != nullptr ? holder->text : "";
}

void WriteNumber(IBuffer* buffer, int32_t type, double number)
{
    RValue v{};
    v.real = number;
    v.kind = kKindReal;
    buffer->Write(type, &v);
}

// Sets *out in both cases, to 0.0 on failure, unlike BufferSaveStream::Read, which leaves its
// target alone. Callers must look at the result to tell a stored 0 from a failed read.
bool ReadNumber(IBuffer* buffer, int32_t type, double* out)
{
    RValue v{};
    SetUndefined(&v);
    const bool ok = buffer->Read(type, &v) == kBufferOk;
    *out = ok ? ValueToReal(&v) : 0.0;
    FreeValue(&v);
    return ok;
}

// Every stored room that cannot be saved, checked before anything is written so that a refused
// save leaves no partial saved game behind.
bool RoomsCanBeSaved()
{
    for (const std::unique_ptr<CGameRoom>& room : g_roomSwitch.store)
    {
        // An empty slot passes, as it is saved as a present flag of 0 and nothing more.
        if (room != nullptr && room->physicsWorld != nullptr)
        {
            ReportRuntimeError("ERROR: game_save unavailable for rooms using physics");
            return false;
        }
    }
    return true;
}

// Writes the slot count, the two last ids, then a flag per slot with the room record behind each
// 1. Three slots with an empty middle one give 3, the two ids, 1, record, 0, 1, record. Empty
// slots are written too because the saved current room is an index into this table.
void WriteRooms(IBuffer* buffer, BufferSaveStream& stream)
{
    stream.WriteS32(static_cast<int32_t>(g_roomSwitch.store.size()));
    stream.WriteS32(g_lastInstanceId);
    stream.WriteS32(g_lastTileId);
    for (const std::unique_ptr<CGameRoom>& room : g_roomSwitch.store)
    {
        WriteNumber(buffer, eBuffer_S32, room != nullptr ? 1 : 0);
        if (room != nullptr)
        {
            room->Serialise(stream);
        }
    }
}

// No tag or length is put between the sections here, so a reader can find one only by having read
// the previous one to its exact end.
bool WriteSections(IBuffer* buffer)
{
    NoteEvent(2, "Save game");
    if (!RoomsCanBeSaved())
    {
        return false;
    }
    BufferSaveStream stream(buffer);
    GameSave_WriteGameState(buffer);
    SaveGlobalVariables(stream);
    g_CM().Serialise(buffer);
    WriteRooms(buffer, stream);
    IO_WriteVirtualKeys(buffer);
    return true;
}

// A room of the store freed without events: its instances go first, so Clean Up finds none, and
// its views let go of their cameras, which the loaded camera table now owns.
void FreeStoredRoomQuietly(CGameRoom* room)
{
    room->DeleteActiveInstances();
    room->DeleteDeactivatedInstances();
    // The loaded cameras are already in place when this runs, so an id left in an old view could
    // name one of them while the room is freed.
    if (GameData().header.newFormat)
    {
        for (CRoomView& view : room->views)
        {
            view.cameraId = -1;
        }
    }
    room->Free();
}

}  // namespace

// The order here must match the reads in GameSave_ReadGameState. Flags are stored as S32 0 or 1,
// and health is the one number stored as F64.
void GameSave_WriteGameState(IBuffer* buffer)
{
    const GameGlobals& g = g_gameGlobals;
    WriteNumber(buffer, eBuffer_S32, kGameSaveMarker);
    WriteNumber(buffer, eBuffer_S32, static_cast<int32_t>(GameData().header.gameId));
    WriteNumber(buffer, eBuffer_S32, g_roomSwitch.currentIndex);
    WriteNumber(buffer, eBuffer_S32, g_pendingRoom);
    WriteNumber(buffer, eBuffer_S32, g.transitionKind);
    WriteNumber(buffer, eBuffer_S32, g.score);
    WriteNumber(buffer, eBuffer_S32, g.showScore ? 1 : 0);
    WriteNumber(buffer, eBuffer_S32, g.scoreDisplaySet ? 1 : 0);
    buffer->WriteString(CaptionText(g.captionScore));
    WriteNumber(buffer, eBuffer_S32, g.lives);
    WriteNumber(buffer, eBuffer_S32, g.showLives ? 1 : 0);
    buffer->WriteString(CaptionText(g.captionLives));
    WriteNumber(buffer, eBuffer_F64, g.health);
    WriteNumber(buffer, eBuffer_S32, g.showHealth ? 1 : 0);
    buffer->WriteString(CaptionText(g.captionHealth));
    WriteNumber(buffer, eBuffer_S32, g.cursorSprite);
    WriteNumber(buffer, eBuffer_S32, g_cursorImage);
    WriteNumber(buffer, eBuffer_S32, g_drawEventsEnabled ? 1 : 0);
}

// False means that no game state was changed, though the buffer's position may have moved.
bool GameSave_ReadGameState(IBuffer* buffer)
{
    double marker = 0.0;
    if (!ReadNumber(buffer, eBuffer_S32, &marker) || marker != kGameSaveMarker)
    {
        return false;
    }
    // The whole header is read before anything is assigned, so a cut header changes nothing.
    enum Field
    {
        // These names index the array n. The order of the reads is set by the && chain below,
        // where the captions sit between the numbers.
        GameId,
        Room,
        Pending,
        Transition,
        Score,
        ShowScore,
        ScoreSet,
        Lives,
        ShowLives,
        Health,
        ShowHealth,
        Cursor,
        CursorFrame,
        DrawEvents,
        FieldCount
    };
    double n[FieldCount] = {};
    std::string captions[3];
    const auto number = [&](Field field, int32_t type) {
        return ReadNumber(buffer, type, &n[field]);
    };
    // A short-lived stream is enough: it holds just the buffer pointer, and the position lives in
    // the buffer, so number and caption reads can alternate.
    const auto caption = [&](std::string& text) {
        BufferSaveStream stream(buffer);
        return stream.ReadString(&text);
    };
    // && runs left to right and stops at the first failure, so this expression is itself the file
    // order and must follow GameSave_WriteGameState item by item, types included.
    const bool ok =
        number(GameId, eBuffer_S32) && number(Room, eBuffer_S32) && number(Pending, eBuffer_S32) &&
        number(Transition, eBuffer_S32) && number(Score, eBuffer_S32) &&
        number(ShowScore, eBuffer_S32) && number(ScoreSet, eBuffer_S32) && caption(captions[0]) &&
        number(Lives, eBuffer_S32) && number(ShowLives, eBuffer_S32) && caption(captions[1]) &&
        number(Health, eBuffer_F64) && number(ShowHealth, eBuffer_S32) && caption(captions[2]) &&
        number(Cursor, eBuffer_S32) && number(CursorFrame, eBuffer_S32) &&
        number(DrawEvents, eBuffer_S32);
    if (!ok)
    {
        return false;
    }
    // The game id belongs to the data file and stays as it was read from it.
    GameGlobals& g = g_gameGlobals;
    // Kept aside instead of going into g_roomSwitch.currentIndex, because the room table it points
    // into has not been read yet.
    g_loadedRoomIndex = static_cast<int32_t>(n[Room]);
    g_pendingRoom = static_cast<int32_t>(n[Pending]);
    g.transitionKind = static_cast<int32_t>(n[Transition]);
    g.score = static_cast<int32_t>(n[Score]);
    // Flags were written as 0 or 1, so 0.5 parts them; a larger positive number also counts as
    // true.
    g.showScore = n[ShowScore] > 0.5;
    g.scoreDisplaySet = n[ScoreSet] > 0.5;
    ReplaceCaption(&g.captionScore, captions[0]);
    g.lives = static_cast<int32_t>(n[Lives]);
    g.showLives = n[ShowLives] > 0.5;
    ReplaceCaption(&g.captionLives, captions[1]);
    g.health = n[Health];
    g.showHealth = n[ShowHealth] > 0.5;
    ReplaceCaption(&g.captionHealth, captions[2]);
    g.cursorSprite = static_cast<int32_t>(n[Cursor]);
    g_cursorImage = static_cast<int32_t>(n[CursorFrame]);
    g_drawEventsEnabled = n[DrawEvents] > 0.5;
    return true;
}

// Works in two phases. First the whole table is read into a local vector, and each failure returns
// false from there. Then the running game is torn down and the vector takes its place; past that
// point the function returns true on both of its exits.
bool GameSave_ReadRooms(IBuffer* buffer)
{
    BufferSaveStream stream(buffer);
    // The sign of count is tested before the cast to size_t, where -1 would become enormous. With
    // 100 bytes left after these three numbers, at most 25 rooms are accepted.
    int32_t count = 0;
    int32_t lastInstanceId = 0;
    int32_t lastTileId = 0;
    // A present flag takes 4 bytes: a room count beyond the bytes left is damage.
    if (!stream.ReadS32(&count) || !stream.ReadS32(&lastInstanceId) ||
        !stream.ReadS32(&lastTileId) || count < 0 ||
        static_cast<size_t>(count) > stream.Remaining() / 4)
    {
        GetDebugConsole().Output("saved game: the room table is damaged\n");
        return false;
    }

    // Every room is read as a kept room before anything of the running game changes, so a
    // damaged save leaves the game as it was.
    std::vector<std::unique_ptr<CGameRoom>> rooms(static_cast<size_t>(count));
    for (std::unique_ptr<CGameRoom>& slot : rooms)
    {
        int32_t present = 0;
        // Starts as a success, so a slot whose flag is 0 passes the check below and stays null.
        Result<void> read;
        if (!stream.ReadS32(&present))
        {
            read = Error{"saved room: the present flag is missing"};
        }
        else if (present > 0)
        {
            // The room goes into the vector before it is read, so that a half-read one is also
            // reached by the cleanup loop below.
            slot = std::make_unique<CGameRoom>();
            read = slot->Deserialise(stream, false);
        }
        if (!read)
        {
            GetDebugConsole().Output("%s\n", read.error().describe().c_str());
            for (std::unique_ptr<CGameRoom>& room : rooms)
            {
                if (room != nullptr)
                {
                    room->Clear();
                }
            }
            return false;
        }
    }

    // The running game goes, without events.
    if (g_runningRoom != nullptr)
    {
        RoomLayers_ReleaseRoom(g_runningRoom);
        g_runningRoom->DeleteActiveInstances();
        g_runningRoom->DeleteDeactivatedInstances();
    }
    Object_ClearAllInstanceLists();
    DeleteAllInstances();
    for (std::unique_ptr<CGameRoom>& room : g_roomSwitch.store)
    {
        if (room != nullptr)
        {
            FreeStoredRoomQuietly(room.get());
        }
    }
    // Cleared before the store is replaced: the running room can be one of the stored rooms, and
    // the move assignment below destroys those.
    g_runningRoom = nullptr;
    g_roomSwitch.currentIndex = -1;
    // Destroys the old room objects and empties the local vector, so the code below must index the
    // store and use count, not rooms.size().
    g_roomSwitch.store = std::move(rooms);
    CollisionTree_Clear();
    // The id counters return together with the rooms, which keeps them in step with the ids of the
    // loaded instances.
    g_lastInstanceId = lastInstanceId;
    g_lastTileId = lastTileId;
    // Both instance arrays were built from the lists just torn down, so they are marked for
    // rebuilding before anything uses them.
    g_activeArrayStale = true;
    g_deactivatedArrayStale = true;

    CGameRoom* current = g_loadedRoomIndex >= 0 && g_loadedRoomIndex < count
                             ? g_roomSwitch.store[static_cast<size_t>(g_loadedRoomIndex)].get()
                             : nullptr;
    // Reached for an index of -1, one past the table (7 in a table of 5), or an empty slot. The
    // load still counts as a success, with no running room and a current index of -1.
    if (current == nullptr)
    {
        return true;
    }
    // The saved current room is entered as a kept room is: its instances rejoin the id map,
    // their object types and the collision tree, and its layers come alive with them.
    g_runningRoom = current;
    g_roomSwitch.currentIndex = g_loadedRoomIndex;
    Room_RestoreStored(*current);
    // Deactivated instances are in a list of their own and get their id map entries here, so a
    // lookup by id finds them too.
    for (CInstance* instance = current->deactivated.first; instance != nullptr;
         instance = instance->activeNext)
    {
        g_instanceMap.Insert(instance->id, instance);
    }
    RoomLayers_StartRoom(current);
    UpdateWindowSizeForRoom();
    return true;
}

bool GameSave_SaveFile(const char* fileName)
{
    // A private buffer that starts at 0x20000 bytes (131072) and grows when a larger game needs
    // it. It is freed below whether or not the save worked.
    const int32_t id = Buffer_Create(0x20000, kBufferGrow, 1);
    IBuffer* buffer = Buffer_Get(id);
    if (buffer == nullptr)
    {
        return false;
    }
    bool saved = WriteSections(buffer);
    if (saved)
    {
        const auto* bytes = reinterpret_cast<const std::byte*>(buffer->Data());
        // Position, not Size, gives the length: the new buffer was written from 0, so a game of
        // 3000 bytes makes a 3000-byte file and the unused rest stays out.
        saved = LoadSave_WriteSaveFile(
            fileName, std::span<const std::byte>(bytes, static_cast<size_t>(buffer->Position())));
    }
    Buffer_Free(id);
    return saved;
}

// Writes from wherever the position stands, without a seek. GameSave_ApplyQueuedLoad reads from 0,
// so a save meant to be loaded from this buffer has to begin there.
bool GameSave_SaveBuffer(int32_t bufferId)
{
    IBuffer* buffer = Buffer_Get(bufferId);
    return buffer != nullptr && WriteSections(buffer);
}

void GameSave_LoadFile(const char* fileName)
{
    if (fileName == nullptr)
    {
        GetDebugConsole().Output("WARNING: Game load failed, null filename passed\n");
        return;
    }
    std::string path;
    // The save area is asked first, so a saved file hides a bundled file of the same name.
    if (LoadSave_SaveFileExists(fileName))
    {
        path = SaveLocation_Resolve(fileName);
    }
    else if (LoadSave_BundleFileExists(fileName))
    {
        path = BundleLocation_Resolve(fileName);
    }
    int size = 0;
    // A name found in neither place leaves path empty and ends in the same warning as a failed
    // read.
    ManagedText text = path.empty() ? ManagedText() : LoadSave_ReadWholeFile(path.c_str(), &size);
    if (text.get() == nullptr)
    {
        GetDebugConsole().Output("WARNING: Game load failed, %s not found\n", path.c_str());
        return;
    }
    const int32_t id = Buffer_Create(size, kBufferGrow, 1);
    IBuffer* buffer = Buffer_Get(id);
    if (buffer == nullptr)
    {
        GetDebugConsole().Output("WARNING: No buffer available for %d\n", id);
        return;
    }
    if (size > 0)
    {
        // Copies straight into the storage, which leaves the buffer's position where it was.
        std::memcpy(buffer->Data(), text.get(), static_cast<size_t>(size));
    }
    // The first file load wins: a second game_load before the next step is dropped. Its buffer
    // exists by now and has to be freed here.
    if (g_pendingFileLoadId >= 0)
    {
        GetDebugConsole().Output(
            "WARNING: Load game being ignored due to load game already queued\n");
        Buffer_Free(id);
        return;
    }
    // Two holds now exist, the queue's reference and the buffer id; applying or resetting has to
    // release both.
    Queue(buffer);
    g_pendingFileLoadId = id;
}

// Just a queued file load blocks this call. A buffer queued earlier by game_load_buffer is
// replaced by the new one.
bool GameSave_LoadBuffer(int32_t bufferId)
{
    if (g_pendingFileLoadId >= 0)
    {
        GetDebugConsole().Output(
            "WARNING: Load game being ignored due to load game already queued\n");
        return false;
    }
    IBuffer* buffer = Buffer_Get(bufferId);
    if (buffer == nullptr)
    {
        GetDebugConsole().Output("WARNING: No buffer available for %d\n", bufferId);
        return false;
    }
    Queue(buffer);
    return true;
}

bool GameSave_ApplyQueuedLoad()
{
    IBuffer* buffer = g_queuedLoad;
    if (buffer == nullptr)
    {
        return false;
    }
    // Emptied before the sections are read, so a load that fails is not tried again on the next
    // step.
    g_queuedLoad = nullptr;
    NoteEvent(2, "Load game");
    if (buffer->Position() != 0)
    {
        // Game code may have left the position anywhere, for example at the end of the data right
        // after game_save_buffer.
        buffer->Seek(0, 0);
    }
    BufferSaveStream stream(buffer);
    // The chain stops at the first section that fails. The header must come before the rooms,
    // which use the room index it stores.
    const bool ok = GameSave_ReadGameState(buffer) && LoadGlobalVariables(stream) &&
                    g_CM().Deserialise(buffer) && GameSave_ReadRooms(buffer) &&
                    IO_ReadVirtualKeys(buffer);
    // The queue's reference goes first, then the buffer itself if game_load made it. A buffer from
    // game code has no pending id and is left to its owner.
    buffer->DecRef();
    if (g_pendingFileLoadId >= 0)
    {
        Buffer_Free(g_pendingFileLoadId);
        g_pendingFileLoadId = -1;
    }
    return ok;
}

// Releases in the same order as GameSave_ApplyQueuedLoad, without reading anything. Calling it
// with nothing queued does nothing.
void GameSave_Reset()
{
    if (g_queuedLoad != nullptr)
    {
        g_queuedLoad->DecRef();
        g_queuedLoad = nullptr;
    }
    if (g_pendingFileLoadId >= 0)
    {
        Buffer_Free(g_pendingFileLoadId);
        g_pendingFileLoadId = -1;
    }
}

}  // namespace runner
