// Arbitrary bytes opened as a saved city holding the occupant manager's
// record and the records of its occupants (test occupants that save their
// box, manager box and flags). The manager either refuses the record or
// holds every occupant it lists in exactly the cells of its box, finds each
// where its box says, answers queries over the whole grid, and on shutdown
// gives back every reference it took: once the segment is closed no
// occupant is left.
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/tests/Occupants/TestOccupant.h"
#include "VQMLib/Saving/cIVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <map>
#include <set>

namespace fuzz_occupantmanager
{
namespace
{
const cHBPersistResourceKey kManagerKey{cVQMOccupantManager::kCLSID, 0, 1};

void StartFramework()
{
    cTestOccupant::RegisterClass();
    static cHBFramework framework;
    cHBFramework::sSetFrameWork(&framework);
    framework.GetCOMObject()->RealInit();
}

bool Collect(cIVQMOccupant* occupant, void* data)
{
    static_cast<std::set<cIVQMOccupant*>*>(data)->insert(occupant);
    return true;
}

// Every cell's list, checked against the boxes the occupants keep.
void CheckIndex(cVQMOccupantManager& manager)
{
    std::map<cIVQMOccupant*, int64> cellsListing;
    for (int x = 0; x < 192; ++x)
        for (int z = 0; z < 192; ++z)
        {
            const int cell[2] = {x, z};
            ilist<cIVQMOccupant*> list;
            FuzzRequire(manager.GetOccupantsByOccupantManagerCells(
                list, cell, cell, static_cast<cIVQMOccupantFilter*>(nullptr), 1000000));
            std::set<cIVQMOccupant*> once(list.begin(), list.end());
            FuzzRequire(once.size() == list.size());
            for (cIVQMOccupant* occupant : list)
            {
                uint8 box[4];
                FuzzRequire(occupant->GetOccupantManagerBBox(box) &&
                            occupant->IsFlagSet(cIVQMOccupant::kFlagFiled));
                FuzzRequire(box[0] <= x && x <= box[2] && box[1] <= z && z <= box[3]);
                ++cellsListing[occupant];
            }
            manager.ReleaseOccupantList(list);
        }
    for (const auto& [occupant, cells] : cellsListing)
    {
        uint8 box[4];
        occupant->GetOccupantManagerBBox(box);
        FuzzRequire(cells == int64(box[2] - box[0] + 1) * (box[3] - box[1] + 1));
        FuzzRequire(manager.FindOccupant(occupant, false, nullptr, nullptr));
    }
    const int from[3] = {0, 0, 0}, to[3] = {191, 0, 191};
    std::set<cIVQMOccupant*> iterated;
    FuzzRequire(
        manager.IterateOccupants(&Collect, &iterated, from, to, static_cast<cIVQMOccupantFilter*>(nullptr)));
    FuzzRequire(iterated.size() == cellsListing.size());
    ilist<cIVQMOccupant*> all;
    const float min[3] = {-4096.0f, -1e30f, -4096.0f}, max[3] = {8192.0f, 1e30f, 8192.0f};
    FuzzRequire(
        manager.GetOccupantsByBBox(all, min, max, static_cast<cIVQMOccupantFilter*>(nullptr), 1000000));
    FuzzRequire(all.size() <= iterated.size());
    manager.ReleaseOccupantList(all);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (StartFramework(), true);
    static cFuzzTempFile file;
    (void)started;
    const std::string& path = file.Write(data, size);
    {
        cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
        segment->Init();
        segment->SetPath(cJXString(path.c_str()));
        if (!segment->Open(true, false))
            return 0;
        segment->LoadClassObjects(66);
        cJXAutoRefCount<cVQMOccupantManager> manager(new cVQMOccupantManager);
        cIVQMDBSegmentIStream* in = nullptr;
        if (segment->OpenIStream(kManagerKey, &in))
        {
            const bool read = manager->Read(*in);
            segment->CloseIStream(in);
            in->Release();
            manager->Init();
            if (read)
                CheckIndex(*manager);
            manager->Shutdown();
        }
        segment->Close();
    }
    FuzzRequire(cTestOccupant::sLive == 0);
    return 0;
}
} // namespace fuzz_occupantmanager

QM_FUZZ_ENTRY(occupantmanager)
