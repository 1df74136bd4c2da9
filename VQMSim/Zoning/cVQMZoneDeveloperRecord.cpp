#include "HBFrame/Jaxell/cIHBIStream.h"
#include "HBFrame/Jaxell/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

#include <unordered_set>

namespace
{
// A null reference in the narrowest form a save holds.
constexpr uint64 kSmallestLotReferenceBytes = 4;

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
    return !stream.GetError();
}

bool cVQMZoneDeveloper::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    uint32 columns = 0, rows = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion || !stream.GetUint32(columns) ||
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
    if (!ReadLotTable(stream, columns, rows, table, lots))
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
