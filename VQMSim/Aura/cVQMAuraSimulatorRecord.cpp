// The aura simulator's save record: its grids, the landmark grid of each
// department, the rating with its best and worst tracts, and the clusters.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Aura/cVQMAuraSimulator.h"
#include "VQMSim/Simulator/VQMReadSimGrid.h"

namespace
{
// A department ID and at least the smallest object reference.
constexpr uint64 kAuraDepartmentGridBytes = 4 + 4;
// The x, z and count of a cluster, four bytes each.
constexpr uint64 kAuraClusterBytes = 3 * 4;

bool WriteAuraGrid(cIHBOStream& stream, const cIHBUnknown* grid)
{
    return VQMWriteHBSerializable(stream, grid);
}
} // namespace

// The order of the fields is the format: ReadRecord takes them back in the same sequence with
// nothing to mark them, so a change here needs the same change there and a new version.
bool cVQMAuraSimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    const cIHBUnknown* grids[] = {static_cast<const cIVQMSimGrid<int8>*>(mpAuraGrid),
                                  static_cast<const cIVQMSimGrid<int16>*>(mpParkMap),
                                  static_cast<const cIVQMSimGrid<int16>*>(mpParkEffectGrid),
                                  static_cast<const cIVQMSimGrid<int8>*>(mpSmoothedGrid),
                                  static_cast<const cIVQMSimGrid<int8>*>(mpTransientGrid),
                                  static_cast<const cIVQMSimGrid<int8>*>(mpBuildingEffectGrid),
                                  static_cast<const cIVQMSimGrid<int16>*>(mpLandmarkMap)};
    for (const cIHBUnknown* grid : grids)
        if (!WriteAuraGrid(stream, grid))
            return false;
    // The count goes first so that the reader knows where the entries end. They follow in the
    // map's order of departments, and ReadLandmarkDepartmentGrids refuses any that do not ascend.
    stream.SetUint32(uint32(mLandmarkDepartmentGrids.size()));
    for (const auto& [department, grid] : mLandmarkDepartmentGrids)
    {
        stream.SetUint32(department);
        if (!WriteAuraGrid(stream, static_cast<const cIVQMSimGrid<int16>*>(grid)))
            return false;
    }
    // Carried from a record read earlier into the next one written.
    stream.SetSint32(mnReserved);
    stream.SetSint32(mnMayorRating);
    stream.SetSint32(mBestCell.x);
    stream.SetSint32(mBestCell.z);
    stream.SetSint16(mnBestValue);
    stream.SetSint32(mWorstCell.x);
    stream.SetSint32(mWorstCell.z);
    stream.SetSint16(mnWorstValue);
    stream.SetUint32(uint32(mHotspotClusters.size()));
    for (const tHotspot& cluster : mHotspotClusters)
        for (int32 value : {cluster.x, cluster.z, cluster.count})
            stream.SetSint32(value);
    // The single values are written without a check each; a failure among them is caught here
    // through the stream's error state.
    return !stream.GetError();
}

// Everything is read into a separate record and adopted only when all of it came through, so a
// failed read leaves the simulator as it was.
bool cVQMAuraSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Versions older than the single landmark grid or newer than the one written here are refused
    // before anything else is read.
    if (!stream.GetUint16(version) || version < kSingleLandmarkGridVersion || version > kRecordVersion)
        return false;
    // The city being loaded is read after its simulators: Init fits the
    // grids to it.
    tRecord record;
    if (!ReadRecord(stream, version, record) || stream.GetError())
        return false;
    AdoptRecord(record);
    return true;
}

// Reads the fields in the order Write puts them out and stops at the first failure. It touches
// only the record, never the simulator's members.
bool cVQMAuraSimulator::ReadRecord(cIHBIStream& stream, uint16 version, tRecord& record)
{
    if (!VQMReadSimGrid(stream, record.auraGrid) || !VQMReadSimGrid(stream, record.parkMap) ||
        !VQMReadSimGrid(stream, record.parkEffectGrid) || !VQMReadSimGrid(stream, record.smoothedGrid) ||
        !VQMReadSimGrid(stream, record.transientGrid) || !VQMReadSimGrid(stream, record.buildingEffectGrid) ||
        !VQMReadSimGrid(stream, record.landmarkMap))
        return false;
    if (version == kSingleLandmarkGridVersion)
    {
        // The one landmark grid of old is not kept: the department grids are
        // rebuilt from the buildings once the city is there.
        tGrid16 old;
        // The old grid has to be read even though it is dropped, because the rating and the
        // clusters come after it in the stream. It is shut down before its reference goes.
        if (!VQMReadSimGrid(stream, old))
            return false;
        if (old)
            old->Shutdown();
        record.rebuildLandmarks = true;
    }
    else if (!ReadLandmarkDepartmentGrids(stream, record))
        return false;
    // The && chain fixes the order of the reads as well as stopping at a failure, so its terms
    // cannot be rearranged.
    return stream.GetSint32(record.reserved) && stream.GetSint32(record.mayorRating) &&
           stream.GetSint32(record.bestCell.x) && stream.GetSint32(record.bestCell.z) &&
           stream.GetSint16(record.bestValue) && stream.GetSint32(record.worstCell.x) &&
           stream.GetSint32(record.worstCell.z) && stream.GetSint16(record.worstValue) &&
           ReadClusters(stream, record);
}

bool cVQMAuraSimulator::ReadLandmarkDepartmentGrids(cIHBIStream& stream, tRecord& record)
{
    uint32 count = 0;
    // A count the rest of the stream cannot hold is refused before the loop: with 80 bytes left,
    // at 8 bytes an entry at the least, 10 entries pass and 11 do not. Dividing the bytes, rather
    // than multiplying the count, cannot overflow.
    if (!stream.GetUint32(count) || VQMStreamBytesLeft(stream) / kAuraDepartmentGridBytes < count)
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        uint32 department = 0;
        tGrid16 grid;
        // Written in ascending order, each once and each with its grid.
        if (!stream.GetUint32(department) || !VQMReadSimGrid(stream, grid) || !grid ||
            (!record.landmarkDepartmentGrids.empty() &&
             record.landmarkDepartmentGrids.rbegin()->first >= department))
            return false;
        // The check above proved this department the highest so far, so the end is the right hint
        // and no search is needed.
        record.landmarkDepartmentGrids.emplace_hint(record.landmarkDepartmentGrids.end(), department, grid);
    }
    return true;
}

bool cVQMAuraSimulator::ReadClusters(cIHBIStream& stream, tRecord& record)
{
    uint32 count = 0;
    // The same test as for the departments, at 12 bytes a cluster: 36 bytes left allow at most 3.
    if (!stream.GetUint32(count) || VQMStreamBytesLeft(stream) / kAuraClusterBytes < count)
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        tHotspot cluster;
        if (!stream.GetSint32(cluster.x) || !stream.GetSint32(cluster.z) || !stream.GetSint32(cluster.count))
            return false;
        record.clusters.push_back(cluster);
    }
    return true;
}

// Takes over a record that was read completely; it has no way to fail, so the checks belong before
// the call. The swapped containers leave their old contents in the record, to go when it does.
void cVQMAuraSimulator::AdoptRecord(tRecord& record)
{
    // The present grids are shut down while the members still point to them; the assignments below
    // replace those pointers.
    ShutDownGrids();
    mpAuraGrid = record.auraGrid;
    mpParkMap = record.parkMap;
    mpParkEffectGrid = record.parkEffectGrid;
    mpSmoothedGrid = record.smoothedGrid;
    mpTransientGrid = record.transientGrid;
    mpBuildingEffectGrid = record.buildingEffectGrid;
    mpLandmarkMap = record.landmarkMap;
    mLandmarkDepartmentGrids.swap(record.landmarkDepartmentGrids);
    // Also clears a rebuild left pending by an earlier record when this one has its department
    // grids.
    mbRebuildLandmarks = record.rebuildLandmarks;
    mnReserved = record.reserved;
    mnMayorRating = record.mayorRating;
    mBestCell = record.bestCell;
    mnBestValue = record.bestValue;
    mWorstCell = record.worstCell;
    mnWorstValue = record.worstValue;
    // Only the finished clusters are restored. The single hotspots are not in the record and come
    // again with the next UpdateAuraGridAndRating.
    mHotspotClusters.swap(record.clusters);
    // Tax changes are measured from the rates of the city as loaded.
    mBaselineTaxRates.fill(kNoBaseline);
    // Read into a running simulator, the grids are fitted at once.
    if (mbInitialized)
        MakeGridsFitCity();
}
