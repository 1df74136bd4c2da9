// Arbitrary bytes read as a power pole's record and as a wire cell's, the
// occupant record included, through the game save stream, then saved and
// loaded again (see FuzzSavedRecord.h); a loaded pole answers its box and
// the wire cells of every connection. The same bytes are then read as the
// wire tuning exemplar (as they stand, and after the text and binary
// signatures), and two poles are joined under that tuning.
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/PowerLines/cVQMPowerLineOccupant.h"
#include "VQMNetworks/PowerLines/cVQMPowerPoleOccupant.h"
#include "VQMRes/tests/RecordForms.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzExemplarForms.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_powerline
{
namespace
{
// A loaded pole waits for its Init, holds no model and answers its geometry
// whatever its saved position.
void CheckPole(const cVQMPowerPoleOccupant& loaded)
{
    auto& pole = const_cast<cVQMPowerPoleOccupant&>(loaded);
    FuzzRequire(!pole.IsInitialized());
    FuzzRequire(pole.GetResModel() == nullptr);
    float min[3], max[3];
    pole.GetBoundingBox(min, max);
    std::vector<VQMPoint<uint32>> cells;
    for (int i = 0; i < pole.GetNumberOfConnections(); ++i)
    {
        FuzzRequire(pole.GetWireCells(i, cells));
        FuzzRequire(!cells.empty() && cells.size() <= size_t(cVQMPowerPoleOccupant::kMaxWireCellSteps) + 1);
    }
}

// A loaded wire cell is no preview and waits for its Init.
void CheckWireCell(const cVQMPowerLineOccupant& loaded)
{
    auto& cell = const_cast<cVQMPowerLineOccupant&>(loaded);
    FuzzRequire(!cell.IsInitialized());
    FuzzRequire(!cell.IsPreview());
}

const nFuzzSavedRecord::Loader kPowerLineRecords[] = {
    {"power pole", &nFuzzSavedRecord::LoadSaveLoad<cVQMPowerPoleOccupant, &CheckPole>},
    {"wire cell", &nFuzzSavedRecord::LoadSaveLoad<cVQMPowerLineOccupant, &CheckWireCell>},
};

cJXAutoRefCount<cVQMPowerPoleOccupant> PoleAt(float x, float z)
{
    cJXAutoRefCount<cVQMPowerPoleOccupant> pole(new cVQMPowerPoleOccupant);
    pole->Init(nullptr, 0);
    const float position[3] = {x, 0.0f, z};
    pole->SetPosition(position);
    return pole;
}

// The tuning decides the wires' samples: however it reads, each wire stays
// within bounds and runs from one attachment point to the other.
void JoinPolesUnderTuning(const std::string& bytes)
{
    cRecordForms forms;
    forms.Put({cVQMPowerPoleOccupant::kTuningType, cVQMPowerPoleOccupant::kTuningGroup,
               cVQMPowerPoleOccupant::kTuningInstance},
              bytes);
    cVQMPowerPoleOccupant::StaticShutdown(nullptr);
    cVQMPowerPoleOccupant::StaticInit();
    auto west = PoleAt(8, 40), east = PoleAt(200, 72);
    west->AddConnection(east, nullptr);
    east->AddConnection(west, nullptr);
    for (const auto& wire : west->GetConnections().at(0).wires)
        FuzzRequire(!wire.empty() && wire.size() <= size_t(cVQMPowerPoleOccupant::kMaxWireSamples));
    west->Shutdown();
    east->Shutdown();
    cVQMPowerPoleOccupant::StaticShutdown(nullptr);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kPowerLineRecords);
    ForEachExemplarForm(data, size, JoinPolesUnderTuning);
    // The power line tool's "PowerPoles" section reader joins here.
    return 0;
}
} // namespace fuzz_powerline

QM_FUZZ_ENTRY(powerline)
