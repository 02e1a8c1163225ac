/*
 * Keeps one shared pair of matrices and converts points with them; both start as the identity, so
 * positions pass unchanged until Display_SetGUITransform stores a pair, which must be each other's
 * inverse.
 */
#include "Files/Graphics/GuiCoordinates.h"

namespace runner
{

namespace
{

struct GuiCoordinates
{
    Matrix inverse = kMatrixIdentity;
    Matrix forward = kMatrixIdentity;  // GUI coordinates to back-buffer pixels
};

GuiCoordinates& State()
{
    static GuiCoordinates state;
    return state;
}

}  // namespace

void Display_SetGUITransform(const Matrix& inverse, const Matrix& forward)
{
    State().inverse = inverse;
    State().forward = forward;
}

const Matrix& Display_InverseGUIMatrix()
{
    return State().inverse;
}

void Display_RawToGUI(float x, float y, float* guiX, float* guiY)
{
    // Row-vector layout: m[12] and m[13] are the translation, so scale 0.5 and offset 10 turn x
    // 100 into 60.
    const Matrix& m = State().inverse;
    *guiX = x * m[0] + y * m[4] + m[12];
    *guiY = x * m[1] + y * m[5] + m[13];
}

void Display_GUIToRaw(float guiX, float guiY, float* x, float* y)
{
    const Matrix& m = State().forward;
    *x = guiX * m[0] + guiY * m[4] + m[12];
    *y = guiX * m[1] + guiY * m[5] + m[13];
}

}  // namespace runner
