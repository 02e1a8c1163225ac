// Game-state records of the debugger link: how script values, instances, structs, the globals,
// the interpreter's frames, data-structure contents and the status and state summaries are
// written into reply frames (field by field, in order), and the edits the debugger may make to
// data-structure elements.
//
// References the debugger sends back (structs, arrays) are looked up among the collector's live
// objects before they are read; a reference that names no live object is answered as missing.
//
// Thread: the thread handling the frame; only the map contents and the map setter take "DsMutex".
#pragma once

#include <cstdint>

namespace runner
{

class CInstance;
class DebugWriter;
class RefDynamicArrayOfRValue;
class VKObjectBase;
struct RValue;
struct VMExec;

// Data-structure families of commands 13 and 17.
constexpr uint32_t kDebugDSList = 0;
constexpr uint32_t kDebugDSMap = 1;
constexpr uint32_t kDebugDSStack = 2;
constexpr uint32_t kDebugDSQueue = 3;
constexpr uint32_t kDebugDSPriority = 4;
constexpr uint32_t kDebugDSGrid = 5;
constexpr int32_t kDebugDSWindow = 50;
constexpr int32_t kDebugGridWindow = 400;
constexpr int32_t kDebugMaxCallRecords = 100;

// State record flags (command 11).
constexpr int32_t kStateInstances = 1;
constexpr int32_t kStateRender = 2;
constexpr int32_t kStateTextures = 4;
constexpr int32_t kStateGlobals = 8;
constexpr int32_t kStateLocals = 16;
constexpr int32_t kStateSelf = 32;
constexpr int32_t kStateCallStack = 64;

void Debug_WriteValue(DebugWriter& out, const RValue* value);
void Debug_WriteSelfOther(DebugWriter& out, VKObjectBase* object);
void Debug_WriteVariables(DebugWriter& out, VKObjectBase* object, bool wanted);
void Debug_WriteGlobals(DebugWriter& out, bool wanted);
void Debug_WriteStruct(DebugWriter& out, VKObjectBase* object);
void Debug_WriteInstance(DebugWriter& out, CInstance* instance);
void Debug_WriteInstanceList(DebugWriter& out, bool wanted);
void Debug_WriteDSCounts(DebugWriter& out);
void Debug_WriteTexturesAndSurfaces(DebugWriter& out, bool wanted);
void Debug_WriteRenderBlock(DebugWriter& out, bool wanted);
void Debug_WriteMemory(DebugWriter& out);
void Debug_WriteCallStack(DebugWriter& out, VMExec* current);
void Debug_WritePausedState(DebugWriter& out, int32_t flags);
void Debug_WriteRunningState(DebugWriter& out, int32_t flags);
void Debug_WriteState(DebugWriter& out, int32_t flags);
void Debug_WriteStatus(DebugWriter& out, uint32_t tag, int32_t flags);
// The console capture as a counted string; the capture is emptied.
void Debug_WriteCapture(DebugWriter& out);

// u32 size, u32 count; start may move (a negative start becomes 0). Returns the count.
int32_t Debug_WriteDSWindow(DebugWriter& out, int32_t size, int32_t* start);
// The contents record of command 13 (after family, index and start).
void Debug_WriteDSContents(DebugWriter& out, uint32_t family, int32_t index, int32_t start);
// Command 17: false when the index or the position names nothing.
bool Debug_SetDSValue(uint32_t family, int32_t index, int32_t position, int32_t row,
                      const RValue* value);

// The live object at a reference the debugger sent; null when none is there.
VKObjectBase* Debug_FindLiveObject(uint64_t reference);

}  // namespace runner
