// The private stack of 51 matrices behind the matrix_stack_* built-ins.
//
// Entry 0 is the bottom; top() is the current matrix. The stack lives for the whole run and only
// scripts change it; rooms and frames never reset it. Main thread only.
//
// The built-in front ends check their arguments before calling in: a push with a matrix checks
// isFull() first, then the argument, and only then pushes, so a rejected argument leaves the
// stack as it was.
#pragma once

#include "Files/Graphics_API/WinMetro/Matrix.h"

#include <array>

namespace runner
{

inline constexpr int kMatrixStackSize = 51;

class MatrixStack
{
public:
    bool isFull() const { return top_ == kMatrixStackSize - 1; }
    bool isEmpty() const { return top_ == 0; }
    int topIndex() const { return top_; }
    const Matrix& top() const { return entries_[top_]; }
    const Matrix& entry(int index) const { return entries_[index]; }

    // Raises the top and copies the entry below into it; false (and no change) when full.
    bool push();

    // Raises the top and stores m x (the entry below), so m applies before everything already on
    // the stack; false (and no change) when full.
    bool push(const Matrix& m);

    // Lowers the top. Below the bottom it stays at 0 and entry 0 becomes the identity. The entry
    // left behind is not cleared.
    void pop();

    // Replaces the top entry.
    void set(const Matrix& m) { entries_[top_] = m; }

    // Top 0 with the identity at entry 0.
    void clear();

private:
    std::array<Matrix, kMatrixStackSize> entries_{};  // all zero until the first clear
    int top_ = 0;
};

// The module-level stack the built-ins work on. Built-in registration clears it when the game
// data has the new-format flag, so entry 0 starts as the identity; otherwise it starts all zero.
MatrixStack& GetMatrixStack();

}  // namespace runner
