#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <atomic>
#include <cstdint>

namespace nHBLog
{
// Remembers, per thread, the level from which a log group's lines are
// filtered out, so that a filtered line costs neither a lock nor a lookup.
// Groups are known by address, which is sound only for names that cannot
// change: those in read-only memory, as string literals are. Other names are
// never remembered. Every change of a threshold, of the back ends or of a
// service's state bumps one version, which retires every entry at once.
class cGroupFilterCache
{
public:
    // True when owner is known to filter out a line of level in group.
    static bool IsFiltered(const void* owner, const char* group, int32 level)
    {
        const Entry& entry = sEntries[Slot(group)];
        return entry.group == group && entry.owner == owner && level >= entry.ceiling &&
               entry.version == sVersion.load(std::memory_order_acquire);
    }
    // Records that owner filters out group's lines of ceiling and above, as
    // decided when the version was version.
    static void Remember(const void* owner, const char* group, int32 ceiling, uint64 version);
    // Read before the thresholds a decision is made from.
    static uint64 Version() { return sVersion.load(std::memory_order_acquire); }
    static void NoteChange() { sVersion.fetch_add(1, std::memory_order_acq_rel); }

private:
    // Zeroed like every thread-local array: an empty entry names no group.
    struct Entry
    {
        const void* owner;
        const char* group;
        uint64 version;
        int32 ceiling;
    };
    static constexpr uint32 kSlotBits = 4;

    static uint32 Slot(const char* group)
    {
        return uint32((uintptr_t(group) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
    }
    static bool IsReadOnly(const void* address);

    // Version 0 is never current, so empty entries never match.
    static inline std::atomic<uint64> sVersion{1};
    static inline thread_local Entry sEntries[1u << kSlotBits];
};
} // namespace nHBLog
