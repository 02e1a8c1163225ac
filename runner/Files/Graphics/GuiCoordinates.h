// GUI coordinates: the transform of the last GUI pass between back-buffer pixels and the GUI's
// own coordinates, the identity before a game's first GUI pass. The room draw sets it when it
// sets up a GUI pass; input reads touch and mouse positions through it.
//
// Thread: main thread.
#pragma once

#include "Files/Graphics_API/WinMetro/Matrix.h"

namespace runner
{

// inverse: back-buffer pixels to GUI coordinates; forward: the other way.
void Display_SetGUITransform(const Matrix& inverse, const Matrix& forward);
// The inverse GUI matrix: back-buffer pixels to GUI coordinates.
const Matrix& Display_InverseGUIMatrix();
// A window position in GUI coordinates through the inverse GUI matrix, in single precision and
// unrounded.
void Display_RawToGUI(float x, float y, float* guiX, float* guiY);
// The other way: a GUI position in back-buffer pixels, where the GUI pass draws it.
void Display_GUIToRaw(float guiX, float guiY, float* x, float* y);

}  // namespace runner
