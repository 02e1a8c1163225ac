// Fills what the drawing asks of the running room and its cameras (GraphicsRoomHooks.h): start-up
// calls it once, and a test that maps or draws through a room's views and cameras may too.
#pragma once

namespace runner
{

void RoomGraphics_FillHooks();

}  // namespace runner
