/*
 * Keeps top_ from 0 to kMatrixStackSize - 1, so a full stack refuses a push and a pop at the
 * bottom resets entry 0 rather than going below it.
 */
#include "Files/Graphics/MatrixStack.h"

namespace runner
{

bool MatrixStack::push()
{
    if (isFull())
    {
        return false;
    }
    ++top_;
    entries_[top_] = entries_[top_ - 1];
    return true;
}

bool MatrixStack::push(const Matrix& m)
{
    if (isFull())
    {
        return false;
    }
    Matrix product{};
    Matrix_Multiply(product, m, entries_[top_]);
    ++top_;
    entries_[top_] = product;
    return true;
}

void MatrixStack::pop()
{
    --top_;
    if (top_ < 0)
    {
        top_ = 0;
        entries_[0] = kMatrixIdentity;
    }
}

void MatrixStack::clear()
{
    top_ = 0;
    entries_[0] = kMatrixIdentity;
}

MatrixStack& GetMatrixStack()
{
    // Built on first use and shared.
    static MatrixStack stack;
    return stack;
}

}  // namespace runner
