#pragma once

#include <cstddef>

// Asks for the first three lines of a counted object ahead of taking or
// dropping a reference to it: its interface tables and, past its bases, its
// reference count, which the count's locked update would otherwise stall on
// while the whole object comes from memory. For writing, as the count is
// written. Inlined: on its own a function doing only this would count as
// free of effects and be dropped.
[[gnu::always_inline]] inline void JXPrefetchObject(const void* object)
{
    const auto* bytes = static_cast<const char*>(object);
    __builtin_prefetch(bytes, 1);
    __builtin_prefetch(bytes + 64, 1);
    __builtin_prefetch(bytes + 128, 1);
}

// Asks for every line of an object about to be read through, for reading.
[[gnu::always_inline]] inline void JXPrefetchRange(const void* object, size_t bytes)
{
    const auto* first = static_cast<const char*>(object);
    for (size_t line = 0; line < bytes; line += 64)
        __builtin_prefetch(first + line);
}
