// Arbitrary bytes as the network ini, read for its "PowerPoles" section. The
// pole table must hold exactly what the section's entries with keys 0 to 15
// say, the later of two equal keys winning, and nothing else.
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMNetworks/PowerLines/cVQMPowerLineTool.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace fuzz_powerpoles
{
namespace
{
using tPoleTable = std::array<uint32, cVQMPowerLineTool::kDirectionMasks>;

void AddExpectedPoleEntry(const cJXString& key, const cJXString& value, void* context)
{
    const uintptr_t mask = JXConvertToUintPtrA(key.ToChar());
    auto& table = *static_cast<tPoleTable*>(context);
    if (mask < table.size())
        table[mask] = uint32(JXConvertToUintPtrA(value.ToChar()));
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    cJXIniFile ini{cJXString(file.Write(data, size).c_str())};
    cVQMPowerLineTool::sPowerPoleForDirectionsFlag = {};
    cVQMPowerLineTool::ReadPowerPoleInfos(ini);
    tPoleTable expected = {};
    ini.EnumEntries(cJXString(cVQMPowerLineTool::kPowerPolesSection), &AddExpectedPoleEntry, &expected);
    FuzzRequire(cVQMPowerLineTool::sPowerPoleForDirectionsFlag == expected);
    return 0;
}
} // namespace fuzz_powerpoles

QM_FUZZ_ENTRY(powerpoles)
