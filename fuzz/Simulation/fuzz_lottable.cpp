// Arbitrary bytes read as the city's lot table through the game save stream,
// in a save of a 64 x 64 city that holds three lots (ids 1 to 3 of class
// cVQMLot), then initialised, partly cleared and shut down.
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/Saving/cVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cVQMDBSegmentOStream.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/tests/Lots/LotClasses.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fuzz_lottable
{
namespace
{
// The two tables have separate keys, so the fuzzed bytes sit beside the seeded table in the
// package and do not replace it.
constexpr cHBPersistResourceKey kSeedTableKey{0x7E5A0C21, 0, 0};
constexpr cHBPersistResourceKey kFuzzedTableKey{0x7E5A0C22, 0, 0};
constexpr int kLotTableCells = 64;

class cLotTableOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
};

// A package that cannot be opened fails the requirement here, so callers go on with an open
// segment. Closing it is left to them.
cJXAutoRefCount<cVQMDBSegment> OpenLotTablePackage(const std::string& path, bool read, bool write)
{
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
    segment->Init();
    segment->SetPath(cJXString(path.c_str()));
    FuzzRequire(segment->Open(read, write));
    return segment;
}

// The city, its components as stand-ins, and the bytes of a save holding
// three lots and the table that names them.
class cLotTableWorld
{
public:
    cLotTableWorld()
    {
        WL::spBuildingDevelopmentSim = &mBuildings;
        WL::spOccupantManager = &mOccupants;
        WL::spTerrain = &mTerrain;
        WL::spTrafficSim = &mTraffic;
        WL::spZoneManager = &mZones;
        WL::spLotDeveloper = &mDeveloper;
        mSeedSave = MakeSeedSave();
    }

    const std::string& SeedSave() const { return mSeedSave; }

private:
    std::string MakeSeedSave()
    {
        cJXAutoRefCount<cVQMZoneDeveloper> zones(new cVQMZoneDeveloper);
        FuzzRequire(zones->Init());
        // Two single cells in opposite corners, (0, 0) and (63, 63), test both ends of the table;
        // the third lot spans several cells.
        for (const auto& [x, z, w, d] :
             {std::tuple{0, 0, 1, 1}, std::tuple{10, 20, 3, 2}, std::tuple{63, 63, 1, 1}})
        {
            cIVQMLot* lot = nullptr;
            FuzzRequire(zones->CreateLot(x, z, w, d, 0, lot));
            lot->Release();
        }
        const std::string path = mFile.Write(nullptr, 0);
        // Only the path is wanted: the empty file goes, so that the write-only open starts a new
        // package.
        std::remove(path.c_str());
        auto segment = OpenLotTablePackage(path, false, true);
        cIVQMDBSegmentOStream* out = nullptr;
        FuzzRequire(segment->OpenOStream(kSeedTableKey, &out, true));
        FuzzRequire(zones->Write(*out));
        FuzzRequire(segment->CloseOStream(out));
        out->Release();
        // The table only refers to its lots; this stores the objects that the references are
        // resolved to on loading.
        FuzzRequire(segment->SaveClassObjects());
        // Closing comes before the file is read back, so that the bytes kept are the finished
        // package.
        FuzzRequire(segment->Close());
        zones->Shutdown();
        std::ifstream saved(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    }

    // Members are destroyed in reverse order, so the lot classes, declared first, outlast
    // everything below them.
    cScopedLotClasses mClasses;
    cSizedCity mCity{kLotTableCells, kLotTableCells};
    cUncounted<cNullVQMBuildingDevelopmentSimulator> mBuildings;
    cLotTableOccupants mOccupants;
    cUncounted<cNullTRNTerrain> mTerrain;
    cUncounted<cNullVQMTrafficSimulator> mTraffic;
    cUncounted<cNullVQMZoneManager> mZones;
    cUncounted<cNullVQMLotDeveloper> mDeveloper;
    cFuzzTempFile mFile;
    std::string mSeedSave;
};

// Every entry names a lot that covers its cell, and the list holds each.
void CheckLoadedTable(cVQMZoneDeveloper& zones)
{
    // A set, since a lot is met once for each cell naming it: one over 3 by 2 cells can turn up
    // six times but counts once.
    std::set<cIVQMLot*> named;
    for (int x = 0; x < kLotTableCells; ++x)
    {
        for (int z = 0; z < kLotTableCells; ++z)
        {
            cIVQMLot* lot = zones.GetLot(x, z, false);
            if (!lot)
                continue;
            VQMRect<int> cells;
            lot->GetBoundingRect(cells);
            // Both ends of the rectangle belong to the lot, so a one-cell lot has x1 == x2.
            FuzzRequire(x >= cells.x1 && x <= cells.x2 && z >= cells.z1 && z <= cells.z2);
            FuzzRequire(zones.GetLotList().Contains(lot));
            named.insert(lot);
        }
    }
    // Not an equality: the list may hold a lot that no cell names.
    FuzzRequire(named.size() <= zones.GetLotCount());
}

void ReadFuzzedTable(cVQMDBSegment& segment)
{
    cIVQMDBSegmentIStream* in = nullptr;
    FuzzRequire(segment.OpenIStream(kFuzzedTableKey, &in));
    cJXAutoRefCount<cVQMZoneDeveloper> zones(new cVQMZoneDeveloper);
    // The result is kept until the stream is closed and released, so a rejected table gives up the
    // stream too.
    const bool read = zones->Read(*in);
    segment.CloseIStream(in);
    in->Release();
    if (!read)
        return;
    FuzzRequire(zones->Init());
    CheckLoadedTable(*zones);
    // Bounds are inclusive: x 0 to 31 and z 0 to 63, the half of the city with lower x. From an
    // intact seed table this takes the lots at (0, 0) and (10, 20) and leaves the one at (63, 63).
    zones->DeleteLots(0, 0, kLotTableCells / 2 - 1, kLotTableCells - 1);
    cIVQMLotManager::LotList left;
    FuzzRequire(zones->GetLotsInCellRect(left, 0, 0, kLotTableCells / 2 - 1, kLotTableCells - 1, false) == 0);
    zones->Shutdown();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and kept for the process, so later inputs reuse the seed bytes and
    // the globals stay valid.
    static cLotTableWorld world;
    static cFuzzTempFile file;
    // The seed is written afresh for each input, so no record from an earlier one remains.
    const std::string& path =
        file.Write(reinterpret_cast<const uint8_t*>(world.SeedSave().data()), world.SeedSave().size());
    auto segment = OpenLotTablePackage(path, true, true);
    // The lots are loaded before the table is read, so that its references can find them.
    FuzzRequire(segment->LoadClassObjects(cVQMCOMSerializer::kCurrentSaveVersion));
    FuzzRequire(segment->WriteRecord(kFuzzedTableKey, const_cast<uint8_t*>(data), uint32(size)));
    ReadFuzzedTable(*segment);
    segment->Close();
    return 0;
}
} // namespace fuzz_lottable

QM_FUZZ_ENTRY(lottable)
