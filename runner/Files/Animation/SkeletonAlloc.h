// Object allocation of the skeleton runtime through the allocator hook (SkeletonRuntime.h).
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace runner::skeleton
{

void* Allocate(size_t size);
void Release(void* p);

template <class T, class... Args>
T* New(Args&&... args)
{
    void* p = Allocate(sizeof(T));
    if (p == nullptr)
    {
        return nullptr;
    }
    return new (p) T(std::forward<Args>(args)...);
}

// For attachments through their base: single inheritance keeps the base at the block's start.
template <class T>
void Delete(T* p)
{
    if (p != nullptr)
    {
        p->~T();
        Release(p);
    }
}

}  // namespace runner::skeleton
