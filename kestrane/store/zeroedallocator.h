#pragma once

#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

// Memory for a large array of plain values that start as zero bytes: it comes
// zeroed from the system and no value is written until it is set, so that
// threads setting parts of the array share its page faults.
template <typename T> struct ZeroedAllocator
{
    static_assert(std::is_trivially_copyable_v<T>);
    using value_type = T;

    ZeroedAllocator() = default;
    template <typename U> ZeroedAllocator(const ZeroedAllocator<U> &) {}

    T *allocate(std::size_t count)
    {
        void *const memory = std::calloc(count, sizeof(T));
        if (!memory)
            throw std::bad_alloc();
        return static_cast<T *>(memory);
    }
    void deallocate(T *memory, std::size_t) { std::free(memory); }
    // A value made without arguments is the zero bytes already there.
    template <typename U> void construct(U *) {}
    template <typename U, typename... Args> void construct(U *at, Args &&...args)
    {
        ::new (static_cast<void *>(at)) U(std::forward<Args>(args)...);
    }
    friend bool operator==(const ZeroedAllocator &, const ZeroedAllocator &) { return true; }
};
