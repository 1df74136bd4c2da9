/*
 * Fills the city with samples, one lot for each lot configuration or for each building type that
 * yields a configuration. The first run scans row by row from the corner, the second spirals out
 * from the centre, and both try cells through PlopLot until one accepts the lot. Neither goes back
 * to cells it has passed, and each ends early when the city has no cells left.
 */
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQMAutomata/Helpers/SpiralIterator.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

#include <algorithm>

namespace
{
// Every sixteenth lot lets the screen catch up.
constexpr uint32 kPlopBatch = 16;
constexpr uint32 kPlopLotsDelayMs = 1000;
constexpr uint32 kPlopBuildingsDelayMs = 100;

// A cell cursor that runs along x and wraps to the next row.
class cPlopCursor
{
public:
    cPlopCursor(int columns, int rows) : mLastX(std::max(columns - 1, 0)), mLastZ(std::max(rows - 1, 0)) {}

    // Wrapping is checked at every step, so an advance may cross a row end: with 64 columns, four
    // cells on from (62, 0) is (2, 1). Z may grow past the last row, which is how InCity learns
    // that the scan is over.
    void Advance(int cells)
    {
        for (int i = 0; i < cells; ++i)
        {
            if (++mX > mLastX)
            {
                mX = 0;
                ++mZ;
            }
        }
    }
    bool InCity() const { return mZ <= mLastZ; }
    int X() const { return mX; }
    int Z() const { return mZ; }

private:
    int mLastX;
    int mLastZ;
    int mX = 0;
    int mZ = 0;
};

std::pair<int, int> PlopSize(cIVQMLotConfiguration* configuration)
{
    uint32 sx = 0, sz = 0;
    configuration->GetSize(sx, sz);
    return {int(sx), int(sz)};
}
} // namespace

void cVQMZoneDeveloper::PlopAllLotTypes()
{
    cIVQMLotConfigurationManager* configurations = WL::spLotConfigurationManager;
    if (!configurations)
        return;
    cPlopCursor cursor(TableColumns(), TableRows());
    uint32 index = 0;
    for (const auto& [id, configuration] : configurations->GetLotConfigurationMap())
    {
        // This step comes on top of the one taken after a placed lot. A lot three cells wide at x
        // 0 moves the cursor to 4, and this moves it to 5, leaving cells 3 and 4 free. The first
        // configuration starts at the corner itself.
        if (index > 0)
            cursor.Advance(1);
        if (!cursor.InCity())
            break;
        const auto [sx, sz] = PlopSize(configuration);
        // A configuration that fits on no remaining cell runs the cursor out of the city, and the
        // check above then ends the run at the next one.
        for (; cursor.InCity(); cursor.Advance(1))
        {
            if (PlopLot(cursor.X(), cursor.Z(), sx, sz, configuration, 0))
            {
                cursor.Advance(sx + 1);
                break;
            }
        }
        // The old value of the index is tested, so the pause comes after the 16th, 32nd and so on.
        // Configurations are counted here, placed or not.
        if (index++ % kPlopBatch == kPlopBatch - 1)
            VQMGameDelay(kPlopLotsDelayMs, true);
    }
}

bool cVQMZoneDeveloper::PlopLot(int x, int z, int sx, int sz, cIVQMLotConfiguration* configuration,
                                uint32 buildingType)
{
    cIVQMLot* lot = nullptr;
    // Success is believed only when a lot has come back as well, since the code below uses it.
    if (!CreateLotIfPossible(x, z, sx, sz, 0, lot, true, false, configuration) || !lot)
        return false;
    if (mpLotDeveloper)
        mpLotDeveloper->ConstructDefaultLot(lot, configuration, buildingType, false);
    // The reference obtained with the new lot is given back only after construction has finished
    // using it.
    lot->Release();
    return true;
}

void cVQMZoneDeveloper::PlopAllBuildingTypes()
{
    cIVQMLotConfigurationManager* configurations = WL::spLotConfigurationManager;
    if (!configurations || TableColumns() == 0 || TableRows() == 0)
        return;
    // One spiral serves all types, so each search resumes where the last one stopped. Its limits
    // are the last valid column and row, and the check above keeps them from being -1.
    SpiralIterator spiral(TableColumns() / 2, TableRows() / 2, 0, 0, TableColumns() - 1, TableRows() - 1);
    uint32 plopped = 0;
    for (uint32 type : AllBuildingTypes())
    {
        cIVQMLotConfiguration* made = nullptr;
        if (!configurations->CreateGenericLotConfiguration(&made, type) || !made)
            continue;
        // The configuration comes with the caller's reference.
        cJXAutoRefCount<cIVQMLotConfiguration> configuration;
        *configuration.AsPPVoidParam() = made;
        const auto [sx, sz] = PlopSize(configuration);
        int x = 0, z = 0;
        bool placed = false;
        while (!placed)
        {
            // A spiral with no cells left ends the whole run, not just this type; the reference
            // held by the smart pointer is released on the way out.
            if (!spiral.GetNext(x, z))
                return;
            placed = PlopLot(x, z, sx, sz, configuration, type);
        }
        // Steps past the cells next to the new lot's corner so that they aren't all tried in vain.
        // The result can be ignored, because the next search notices when the spiral has ended.
        for (int i = 0; i < sx + 1; ++i)
            spiral.GetNext(x, z);
        if (plopped++ % kPlopBatch == kPlopBatch - 1)
            VQMGameDelay(kPlopBuildingsDelayMs, true);
    }
}

std::vector<uint32> cVQMZoneDeveloper::AllBuildingTypes() const
{
    std::vector<uint32> types;
    // Without the simulator the list stays empty and the caller's loop does nothing.
    if (mpBuildingDevelopmentSim)
        mpBuildingDevelopmentSim->GetAllBuildingTypes(types);
    return types;
}
