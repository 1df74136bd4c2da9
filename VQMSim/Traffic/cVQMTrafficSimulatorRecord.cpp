// The traffic simulator's save record: written and read by walking the one
// description of its fields (cVQMTrafficSimulatorRecordFields.h).
#include "VQMSim/Traffic/cVQMTrafficRecordReader.h"
#include "VQMSim/Traffic/cVQMTrafficRecordTransfer.h"
#include "VQMSim/Traffic/cVQMTrafficRecordWriter.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <algorithm>

namespace
{
// The largest city and its ring of outside cells.
constexpr int32 kRecordLargestCityCell = 255;

int32 ClampTrafficCell(int32 value, int32 low, int32 high)
{
    return std::clamp(value, low, std::max(low, high));
}

template <class Scanner> void ClampTrafficScanner(Scanner& scanner, int32 low, int32 highX, int32 highZ)
{
    scanner.mX0 = ClampTrafficCell(scanner.mX0, low, highX);
    scanner.mZ0 = ClampTrafficCell(scanner.mZ0, low, highZ);
    scanner.mX1 = ClampTrafficCell(scanner.mX1, low, highX);
    scanner.mZ1 = ClampTrafficCell(scanner.mZ1, low, highZ);
    scanner.mX = ClampTrafficCell(scanner.mX, low, highX);
    scanner.mZ = ClampTrafficCell(scanner.mZ, low, highZ);
    // A step of 0 would never leave its cell.
    scanner.mStep = std::clamp(scanner.mStep, 1, highX - low + 1 > 1 ? highX - low + 1 : 1);
}
} // namespace

bool cVQMTrafficSimulator::Write(cIHBOStream& stream) const
{
    return WriteRecordVersion(stream, kRecordVersion);
}

bool cVQMTrafficSimulator::WriteRecordVersion(cIHBOStream& stream, uint16 version) const
{
    if (version < kOldestRecordVersion || version > kRecordVersion)
        return false;
    cVQMTrafficRecordWriter writer(stream, version);
    writer.WriteHead();
    // The description takes each field by reference for both directions;
    // the writer only reads them.
    ForEachRecordField(writer, const_cast<cVQMTrafficSimulator&>(*this));
    return writer.Finish();
}

bool cVQMTrafficSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version < kOldestRecordVersion || version > kRecordVersion)
        return false;
    // The record is read over a copy of what this simulator holds, which it
    // takes over only when the whole record was read.
    cJXAutoRefCount<cVQMTrafficSimulator> read(new cVQMTrafficSimulator(mRandomSeed));
    ForEachRecordField(cVQMTrafficRecordTransfer(cVQMTrafficRecordTransfer::eHow::kCopy), *this, *read);
    cVQMTrafficRecordReader reader(stream, version);
    if (reader.ReadHead())
        ForEachRecordField(reader, *read);
    const bool whole = reader.Ok() && read->mCyclePhase < kCycleStateCount;
    if (whole)
        ForEachRecordField(cVQMTrafficRecordTransfer(cVQMTrafficRecordTransfer::eHow::kMove), *read, *this);
    if (!whole)
        return false;
    AdoptRecord();
    return true;
}

void cVQMTrafficSimulator::AdoptRecord()
{
    mbRecordLoaded = true;
    // The city is not known before Init: until then the rectangles stay
    // within the largest one.
    ClampTrafficScanner(*mpCellIterator, 0, kRecordLargestCityCell, kRecordLargestCityCell);
    ClampTrafficScanner(*mpBorderIterator, -1, kRecordLargestCityCell + 1, kRecordLargestCityCell + 1);
    ClampIntersectionUpdateRect(kRecordLargestCityCell, kRecordLargestCityCell);
    RebuildFerryIndexes();
    mFerrySubState = 0;
    mFerryCursorA = mFerryCursorB = mFerryTerminals.begin();
    mFerryConnectionCursor = 0;
    mEdgeDensityPublishCursor = 0;
    if (mbInitialized)
        FitRecordIteratorsToCity();
}

void cVQMTrafficSimulator::ClampIntersectionUpdateRect(int32 maxX, int32 maxZ)
{
    VQMRect<int>& rect = mIntersectionUpdateRect;
    rect = {ClampTrafficCell(rect.x1, 0, maxX), ClampTrafficCell(rect.z1, 0, maxZ),
            ClampTrafficCell(rect.x2, 0, maxX), ClampTrafficCell(rect.z2, 0, maxZ)};
}

bool cVQMTrafficSimulator::DestinationFlagsFitCity() const
{
    return mDestinationFlagRows == uint32(mCellCountX + 2) &&
           mDestinationFlagRowLength == uint32(mCellCountZ + 2) &&
           mDestinationFlags.size() == size_t(mDestinationFlagRows) * mDestinationFlagRowLength;
}

void cVQMTrafficSimulator::FitRecordIteratorsToCity()
{
    if (!mpCellIterator || !mpBorderIterator)
        return CreateCycleIterators();
    ClampTrafficScanner(*mpCellIterator, 0, mMaxCellX, mMaxCellZ);
    ClampTrafficScanner(*mpBorderIterator, -1, mCellCountX, mCellCountZ);
    ClampIntersectionUpdateRect(mMaxCellX, mMaxCellZ);
}
