/*
 * Maps private, zero-filled pages and remembers each region's length, since munmap needs it and
 * VirtualFree ignores the length it is given.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvirtual.h"

#include <sys/mman.h>

#include <map>
#include <mutex>

namespace
{
struct sRegionMap
{
    std::mutex lock;
    std::map<void*, size_t> lengths;
};

sRegionMap& Regions()
{
    static sRegionMap sRegions;
    return sRegions;
}
} // namespace

void* VirtualAlloc(void*, size_t length, uint32, uint32)
{
    if (length == 0)
        return nullptr;
    void* region = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED)
        return nullptr;
    sRegionMap& regions = Regions();
    std::lock_guard guard(regions.lock);
    regions.lengths[region] = length;
    return region;
}

int32 VirtualFree(void* address, size_t, uint32)
{
    sRegionMap& regions = Regions();
    std::lock_guard guard(regions.lock);
    // The lock spans both munmap and erase: otherwise another thread could be given the same
    // address and have its new entry erased.
    const auto found = regions.lengths.find(address);
    if (found == regions.lengths.end() || munmap(address, found->second) != 0)
        return 0;
    regions.lengths.erase(found);
    return 1;
}
