// The commands of the debugger link. Every frame from the debugger carries one command:
//   1 status, 7 instances, 8 structs, 10 watches, 11 state, 12 arrays, 13 data structures,
//   16 buffer pages, 17 set a data-structure value, 18 images: read commands, answered by one
//   reply frame; 19 a batch of read commands in one reply (batches do not nest);
//   2 symbols, 15 the instance under the mouse, 21 the debug information: frames of their own;
//   3 pause, 4 resume, 6 step, 9 breakpoints, 14 restart, 20 quit: no reply.
// Unknown commands (0, 5, above 21) are logged and dropped.
//
// Thread: the thread that polls the debug server.
#pragma once

#include <cstdint>
#include <span>

namespace runner
{

class DebugReader;
class DebugWriter;
class vkSocket;

constexpr int32_t kDebugBufferPage = 1024;

// A frame from a debugger client (its header already checked by the server).
void ProcessDebugPacket(vkSocket* socket, std::span<const uint8_t> frame);
// Builds the read reply of command c for the frame (without sending it).
void Debug_BuildReadReply(uint32_t command, std::span<const uint8_t> frame, DebugWriter& reply);
// Appends one read command's payload, consuming its request fields.
void Debug_ReadCommand(uint32_t command, DebugWriter& reply, DebugReader& request,
                       int32_t requestBuffer);

}  // namespace runner
