// Arbitrary bytes read as a saved simulation grid of each element type,
// through the game's stream on a record of a save segment, in an open city of
// 16 by 8 cells. A grid either refuses the record and stays empty, or holds
// tracts that fit the largest city at the size read, every one of them
// readable, and writes back the record it read; sized by its owner, it then
// holds exactly the city's tracts, and every position in the city lies in
// one of them.
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQMLib/Saving/cIVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fuzz_simgrid
{
namespace
{
const cHBPersistResourceKey kGridKey{0x49B9E600, 0, 1};

template <class T> void ReadEveryTract(const cVQMSimGrid<T>& grid)
{
    for (int32 x = 0; x < grid.GetTractCountX(); ++x)
        for (int32 z = 0; z < grid.GetTractCountZ(); ++z)
        {
            volatile T value = grid.GetTractValue(x, z);
            (void)value;
        }
    volatile T average = grid.GetAverageValueInTractRect(0, 0, grid.GetTractCountX(), grid.GetTractCountZ());
    (void)average;
}

// The city's near and far corners, 16 m cells, at any size an owner gives.
template <class T> void InCityPositionsFindTracts(const cVQMSimGrid<T>& grid)
{
    if (grid.GetTractSize() < 1 || grid.GetTractCountX() == 0 || grid.GetTractCountZ() == 0)
        return;
    for (const float x : {0.0f, 255.9f})
        for (const float z : {0.0f, 127.9f})
        {
            int tractX = -1, tractZ = -1;
            grid.PositionToTract(x, z, tractX, tractZ);
            FuzzRequire(grid.TractIsInBounds(tractX, tractZ));
        }
}

template <class T> void ReadAsGrid(cVQMDBSegment& segment, const uint8_t* data, size_t size)
{
    cIVQMDBSegmentIStream* in = nullptr;
    FuzzRequire(segment.OpenIStream(kGridKey, &in));
    auto* grid = new cVQMSimGrid<T>(kVQMSimGridClassID<T>, 1);
    if (grid->Read(*in))
    {
        const int32 largest = 512 >> grid->GetTractShift();
        FuzzRequire(grid->GetTractCountX() <= largest && grid->GetTractCountZ() <= largest);
        ReadEveryTract(*grid);
        cJXMemOStream out;
        grid->Write(out);
        // The same bytes, but for the flag, which is written as 1 or 0.
        const std::vector<uint8>& written = out.GetBytes();
        FuzzRequire(written.size() <= size && written[2] == (data[2] != 0));
        FuzzRequire(std::memcmp(written.data(), data, 2) == 0);
        FuzzRequire(std::memcmp(written.data() + 3, data + 3, written.size() - 3) == 0);

        grid->SetTractSize(grid->GetTractSize());
        const int32 shift = grid->GetTractShift();
        FuzzRequire(grid->GetTractCountX() == 16 >> shift && grid->GetTractCountZ() == 8 >> shift);
        ReadEveryTract(*grid);
        InCityPositionsFindTracts(*grid);
    }
    else
        FuzzRequire(grid->GetTractCountX() == 0 && grid->GetTractSize() == 0);
    segment.CloseIStream(in);
    in->Release();
    grid->Release();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFolder folder;
    static const cSizedCity city(16, 8);
    static cJXAutoRefCount<cVQMDBSegment> segment = []
    {
        cJXAutoRefCount<cVQMDBSegment> opened(new cVQMDBSegment);
        opened->Init();
        opened->SetPath(cJXString((folder.Path() + "/grids.vqm").c_str()));
        FuzzRequire(opened->Open(false, true));
        return opened;
    }();
    FuzzRequire(segment->WriteRecord(kGridKey, const_cast<uint8_t*>(data), uint32(size)));
    ReadAsGrid<uint8>(*segment, data, size);
    ReadAsGrid<int8>(*segment, data, size);
    ReadAsGrid<uint16>(*segment, data, size);
    ReadAsGrid<int16>(*segment, data, size);
    ReadAsGrid<uint32>(*segment, data, size);
    ReadAsGrid<int32>(*segment, data, size);
    ReadAsGrid<uint64>(*segment, data, size);
    ReadAsGrid<int64>(*segment, data, size);
    ReadAsGrid<float>(*segment, data, size);
    ReadAsGrid<double>(*segment, data, size);
    return 0;
}
} // namespace fuzz_simgrid

QM_FUZZ_ENTRY(simgrid)
