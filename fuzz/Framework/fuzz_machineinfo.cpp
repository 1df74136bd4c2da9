// The kernel's cpuinfo and meminfo files, both holding the input, under a
// folder standing in for the root. Memory sizes come out whole multiples of
// 4 MiB, and a file that does not report them leaves them untouched.
#include "HBFrame/Jaxell/System/JXMachineInfo.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>

namespace fuzz_machineinfo
{
int TestOneInput(const uint8_t* data, size_t size)
{
    static const cFuzzTempFolder root;
    root.Write("proc/cpuinfo", data, size);
    root.Write("proc/meminfo", data, size);
    JXReadCPUSpeedMHz(root.Path());

    constexpr uint32 kUntouched = 1;
    uint32 total = kUntouched;
    uint32 available = kUntouched;
    if (JXReadMemorySizes(root.Path(), total, available))
        FuzzRequire(total % 4 == 0 && available % 4 == 0);
    else
        FuzzRequire(total == kUntouched && available == kUntouched);
    return 0;
}
} // namespace fuzz_machineinfo

QM_FUZZ_ENTRY(machineinfo)
