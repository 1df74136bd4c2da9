#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

#include <unordered_set>
#include <vector>

namespace
{
// A null reference in the narrowest form a save holds.
constexpr uint64 kSmallestLotReferenceBytes = 4;
// Older tables leave the list in the table's order.
constexpr uint16 kFirstVersionWithLotOrder = 2;

void ReleaseReadLots(std::vector<cIVQMLot*>& lots)
{
    for (cIVQMLot* lot : lots)
        lot->Release();
    lots.clear();
}
} // namespace

bool cVQMZoneDeveloper::Write(cIHBOStream& stream) const
{
    const uint32 columns = uint32(TableColumns());
    stream.SetUint16(kRecordVersion);
    stream.SetUint32(columns);
    stream.SetUint32(columns > 0 ? uint32(TableRows()) : 0);
    for (const std::vector<cIVQMLot*>& column : mLotTable)
        for (cIVQMLot* lot : column)
            VQMWriteHBSerializable(stream, lot);
    // The order others walk the lots in, so that a reopened city walks them
    // as the one that ran on; only the lots the table holds come back.
    std::unordered_set<cIVQMLot*> inTable;
    for (const std::vector<cIVQMLot*>& column : mLotTable)
        inTable.insert(column.begin(), column.end());
    std::vector<cIVQMLot*> listed;
    for (cIVQMLot* lot : mLotList.Elements())
        if (inTable.contains(lot))
            listed.push_back(lot);
    stream.SetUint32(uint32(listed.size()));
    for (cIVQMLot* lot : listed)
        VQMWriteHBSerializable(stream, lot);
    return !stream.GetError();
}

bool cVQMZoneDeveloper::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    uint32 columns = 0, rows = 0;
    if (!stream.GetUint16(version) || version < 1 || version > kRecordVersion || !stream.GetUint32(columns) ||
        !stream.GetUint32(rows))
        return false;
    // The city's own record is read after this one, so its size is not
    // known yet: Init fits the table to the city. A table without columns
    // or rows is empty whatever its other side says.
    if (columns == 0 || rows == 0)
        columns = rows = 0;
    if (uint64(columns) * rows * kSmallestLotReferenceBytes > VQMStreamBytesLeft(stream))
        return false;
    LotTable table;
    std::vector<cIVQMLot*> lots;
    if (!ReadLotTable(stream, columns, rows, table, lots) ||
        (version >= kFirstVersionWithLotOrder && !ReadLotOrder(stream, lots)))
    {
        ReleaseReadLots(lots);
        return false;
    }
    ClearLotMap();
    mLotTable.swap(table);
    for (cIVQMLot* lot : lots)
        mLotList.Append(lot);
    // Only a table that was read has lots to settle once the city is up.
    mbPostLoad = true;
    return true;
}

bool cVQMZoneDeveloper::ReadLotTable(cIHBIStream& stream, uint32 columns, uint32 rows, LotTable& table,
                                     std::vector<cIVQMLot*>& lots) const
{
    table.assign(columns, std::vector<cIVQMLot*>(rows, nullptr));
    std::unordered_set<cIVQMLot*> met;
    for (std::vector<cIVQMLot*>& column : table)
    {
        for (cIVQMLot*& entry : column)
        {
            cIVQMLot* lot = nullptr;
            VQMReadHBSerializable(stream, cIVQMLot::kIID, reinterpret_cast<void**>(&lot));
            if (stream.GetError())
            {
                if (lot)
                    lot->Release();
                return false;
            }
            if (!lot)
                continue;
            entry = lot;
            // A lot written once per cell is one object: the list keeps the
            // first reference.
            if (met.insert(lot).second)
                lots.push_back(lot);
            else
                lot->Release();
        }
    }
    return true;
}

bool cVQMZoneDeveloper::ReadLotOrder(cIHBIStream& stream, std::vector<cIVQMLot*>& lots)
{
    uint32 count = 0;
    if (!stream.GetUint32(count) || uint64(count) * kSmallestLotReferenceBytes > VQMStreamBytesLeft(stream))
        return false;
    // Each lot of the table once, in the saved order; a name the table does
    // not hold, or one named again, is passed over, and a lot the order
    // leaves out keeps its table place after those named.
    const std::unordered_set<cIVQMLot*> inTable(lots.begin(), lots.end());
    std::unordered_set<cIVQMLot*> placed;
    std::vector<cIVQMLot*> ordered;
    ordered.reserve(lots.size());
    for (uint32 i = 0; i < count; ++i)
    {
        // As in the table, a reference that names no object is no lot.
        cJXAutoRefCount<cIVQMLot> lot;
        VQMReadHBSerializable(stream, cIVQMLot::kIID, lot.AsPPVoidParam());
        if (stream.GetError())
            return false;
        if (lot && inTable.contains(lot) && placed.insert(lot).second)
            ordered.push_back(lot);
    }
    for (cIVQMLot* lot : lots)
        if (!placed.contains(lot))
            ordered.push_back(lot);
    lots.swap(ordered);
    return true;
}

void cVQMZoneDeveloper::DropMisplacedTableEntries()
{
    VisitTableCells(WholeTable(),
                    [](cIVQMLot*& entry, int x, int z)
                    {
                        VQMRect<int> cells;
                        if (entry)
                            entry->GetBoundingRect(cells);
                        if (entry && (x < cells.x1 || x > cells.x2 || z < cells.z1 || z > cells.z2))
                            entry = nullptr;
                    });
}
