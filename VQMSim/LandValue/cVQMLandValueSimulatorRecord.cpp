// The land value simulator's save record.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"
#include "VQMSim/Simulator/VQMReadSimGrid.h"

namespace
{
template <class T> bool ReadGrid(cIHBIStream& stream, cJXAutoRefCount<cIVQMSimGrid<T>>& grid)
{
    // A record without this grid is accepted and leaves the pointer null; a grid that does not fit
    // the city fails the whole record.
    return VQMReadSimGrid(stream, grid) && (!grid || VQMSimGridFitsCity<T>(grid));
}

template <class T> void AdoptGrid(cIVQMSimGrid<T>*& mine, cJXAutoRefCount<cIVQMSimGrid<T>>& read)
{
    // When both are the same grid, going on would shut down the very one being adopted.
    if (mine == static_cast<cIVQMSimGrid<T>*>(read))
        return;
    if (mine)
    {
        mine->Shutdown();
        mine->Release();
    }
    mine = read;
    // The record drops its own reference when Read returns, so the member takes one for itself.
    if (mine)
        mine->AddRef();
}
} // namespace

struct cVQMLandValueSimulator::tRecord
{
    cJXAutoRefCount<cIVQMSimGrid<uint8>> intrinsic;
    cJXAutoRefCount<cIVQMSimGrid<uint8>> total;
    cJXAutoRefCount<cIVQMSimGrid<float>> slope;
    uint8 dirty = 0;
    uint8 averageLandValue = 0;
    float averageAltitude = 0.0f;
};

bool cVQMLandValueSimulator::Write(cIHBOStream& stream) const
{
    // ReadRecord expects this same order. The working map is left out, as a run fills it anew.
    stream.SetUint16(kRecordVersion);
    for (const cIHBUnknown* grid :
         {static_cast<const cIHBUnknown*>(mpIntrinsicMap), static_cast<const cIHBUnknown*>(mpTotalMap),
          static_cast<const cIHBUnknown*>(mpSlopeMap)})
        if (!VQMWriteHBSerializable(stream, grid))
            return false;
    // The phase itself is not saved: a run still under way is recorded as dirty, so that the
    // loaded city computes again at its next month.
    stream.SetUint8(mbDirty || mnPhase != kPhaseDone ? 1 : 0);
    stream.SetUint8(mnAverageLandValue);
    stream.SetFloat32(mfAverageAltitude);
    return !stream.GetError();
}

bool cVQMLandValueSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    tRecord record;
    // The checks work on the local record, and the members change in TakeRecord, after the last
    // check has passed. On a failure the record's references go with it.
    if (!stream.GetUint16(version) || version != kRecordVersion || !ReadRecord(stream, record) ||
        !RecordFitsCity(record))
        return false;
    TakeRecord(record);
    return true;
}

bool cVQMLandValueSimulator::ReadRecord(cIHBIStream& stream, tRecord& record)
{
    return ReadGrid(stream, record.intrinsic) && ReadGrid(stream, record.total) &&
           ReadGrid(stream, record.slope) && stream.GetUint8(record.dirty) &&
           stream.GetUint8(record.averageLandValue) && stream.GetFloat32(record.averageAltitude) &&
           !stream.GetError();
}

bool cVQMLandValueSimulator::RecordFitsCity(const tRecord& record)
{
    // The pipeline copies between the byte grids tract for tract.
    const cIVQMSimGrid<uint8>* intrinsic = record.intrinsic;
    const cIVQMSimGrid<uint8>* total = record.total;
    // With one map missing there is nothing to compare; CreateGrids later makes it in the other's
    // tract size.
    return !intrinsic || !total ||
           (intrinsic->GetTractSize() == total->GetTractSize() &&
            intrinsic->GetTractCountX() == total->GetTractCountX() &&
            intrinsic->GetTractCountZ() == total->GetTractCountZ());
}

void cVQMLandValueSimulator::TakeRecord(tRecord& record)
{
    AdoptGrid(mpIntrinsicMap, record.intrinsic);
    AdoptGrid(mpTotalMap, record.total);
    AdoptGrid(mpSlopeMap, record.slope);
    mbDirty = record.dirty != 0;
    mnAverageLandValue = record.averageLandValue;
    mfAverageAltitude = record.averageAltitude;
    // The loaded maps stand as a finished computation; the dirty flag
    // restarts it at the next month.
    mnPhase = kPhaseDone;
    mbLoaded = true;
    // Before Init this is left to Init. Afterwards the working map has to take on the loaded tract
    // size, and the walkers can be bounded once it and the others fit.
    if (mbInitialized)
    {
        CreateGrids();
        FitWalkersToGrids();
    }
}
