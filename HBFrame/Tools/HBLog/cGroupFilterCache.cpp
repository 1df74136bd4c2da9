/*
 * Stores filter decisions, but only for group names that lie in segments loaded without write
 * permission. Remember asks IsReadOnly, which compares the address with a list gathered once
 * through dl_iterate_phdr; a name outside the list is simply not stored, and its lines take the
 * longer way.
 */
#include "HBFrame/Tools/HBLog/cGroupFilterCache.h"

#include <link.h>

#include <algorithm>
#include <vector>

namespace nHBLog
{
namespace
{
struct AddressRange
{
    uintptr_t begin;
    uintptr_t end;
};

// The loaded segments that nothing may write, of the program and of every
// library loaded when first asked.
std::vector<AddressRange> ReadOnlySegments()
{
    std::vector<AddressRange> ranges;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data)
        {
            auto* found = static_cast<std::vector<AddressRange>*>(data);
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i)
            {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                if (header.p_type != PT_LOAD || (header.p_flags & PF_W) != 0)
                    continue;
                // Program headers hold addresses relative to where the object was loaded, so the
                // load address is added.
                const uintptr_t begin = info->dlpi_addr + header.p_vaddr;
                found->push_back({begin, begin + header.p_memsz});
            }
            return 0;
        },
        &ranges);
    return ranges;
}
} // namespace

void cGroupFilterCache::Remember(const void* owner, const char* group, int32 ceiling, uint64 version)
{
    if (!IsReadOnly(group))
        return;
    // A slot holds one group: a newcomer replaces the one before, which costs that group a fresh
    // decision and nothing more.
    sEntries[Slot(group)] = {owner, group, version, ceiling};
}

bool cGroupFilterCache::IsReadOnly(const void* address)
{
    // Built on the first call; the language lets one thread do it while others wait.
    static const std::vector<AddressRange> sRanges = ReadOnlySegments();
    const auto value = uintptr_t(address);
    return std::any_of(sRanges.begin(), sRanges.end(),
                       [value](const AddressRange& range)
                       { return value >= range.begin && value < range.end; });
}
} // namespace nHBLog
