#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Saving/cIVQMDBSegmentIStream.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
// The smallest saved object reference.
constexpr uint64 kSmallestEntryBytes = 4;
} // namespace

// The grid is copied under the lock and written outside it: the stream
// calls out to the occupants' own records.
bool cVQMOccupantManager::Write(cIHBOStream& stream) const
{
    Grid grid;
    RecordHead head;
    {
        cJXAutoLock lock(mLock);
        grid = mGrid;
        head = {mCityWidth, mCityDepth, mCellCountX, mCellCountZ, mCityCellCountX, mCityCellCountZ};
        for (const auto& column : grid)
            for (const Cell& cell : column)
                for (size_t i = 0; i < cell.size(); ++i)
                    OccupantOf(cell.Tagged(i))->AddRef();
    }
    stream.SetUint16(kRecordVersion);
    stream.SetFloat32(head.width);
    stream.SetFloat32(head.depth);
    for (const int32 count : {head.cellCountX, head.cellCountZ, head.cityCellCountX, head.cityCellCountZ})
        stream.SetSint32(count);
    stream.SetUint32(kWorldCells);
    for (int x = 0; x < kWorldCells; ++x)
    {
        stream.SetUint32(kWorldCells);
        for (int z = 0; z < kWorldCells; ++z)
        {
            static const Cell kNoEntries;
            WriteCell(stream, grid.empty() ? kNoEntries : grid[size_t(x)][size_t(z)]);
        }
    }
    for (const auto& column : grid)
        for (const Cell& cell : column)
            for (size_t i = 0; i < cell.size(); ++i)
                OccupantOf(cell.Tagged(i))->Release();
    return !stream.GetError();
}

// In list order: the most recently filed first.
void cVQMOccupantManager::WriteCell(cIHBOStream& stream, const Cell& cell) const
{
    stream.SetUint32(uint32(cell.size()));
    for (size_t i = cell.size(); i-- > 0;)
        VQMWriteHBSerializable(stream, OccupantOf(cell.Tagged(i)));
}

bool cVQMOccupantManager::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Occupants are object references, which only a game stream carries.
    cJXAutoRefCount<cIVQMDBSegmentIStream> game;
    if (!stream.GetUint16(version) || version != kRecordVersion || IsInitialised() ||
        !stream.QueryInterface(cIVQMDBSegmentIStream::kIID, game.AsPPVoidParam()))
        return false;
    RecordHead head;
    if (!ReadHead(stream, head))
        return false;
    Grid grid;
    LoadedOccupants loaded;
    if (!ReadGrid(stream, grid, loaded) || stream.GetError())
    {
        for (const auto& [occupant, count] : loaded)
            occupant->Release();
        return false;
    }
    DropMisfiled(grid, loaded);
    Grid old;
    {
        cJXAutoLock lock(mLock);
        ++mLayoutChanges;
        old.swap(mGrid);
        mGrid.swap(grid);
        mCityWidth = head.width;
        mCityDepth = head.depth;
        mCellCountX = head.cellCountX;
        mCellCountZ = head.cellCountZ;
        mCityCellCountX = head.cityCellCountX;
        mCityCellCountZ = head.cityCellCountZ;
    }
    ReleaseGrid(old);
    return true;
}

// The counts must be those of the size, which must fit the grid.
bool cVQMOccupantManager::ReadHead(cIHBIStream& stream, RecordHead& head)
{
    if (!stream.GetFloat32(head.width) || !stream.GetFloat32(head.depth) ||
        !stream.GetSint32(head.cellCountX) || !stream.GetSint32(head.cellCountZ) ||
        !stream.GetSint32(head.cityCellCountX) || !stream.GetSint32(head.cityCellCountZ))
        return false;
    for (const float side : {head.width, head.depth})
        if (!(side >= 0.0f && side <= kLargestCitySide))
            return false;
    return head.cellCountX == int32(head.width / kCellSize) &&
           head.cellCountZ == int32(head.depth / kCellSize) &&
           head.cityCellCountX == int32(head.width / kCityCellSize) &&
           head.cityCellCountZ == int32(head.depth / kCityCellSize);
}

bool cVQMOccupantManager::ReadGrid(cIHBIStream& stream, Grid& grid, LoadedOccupants& loaded)
{
    uint32 columns = 0;
    if (!stream.GetUint32(columns) || columns != kWorldCells)
        return false;
    grid.assign(kWorldCells, std::vector<Cell>(kWorldCells));
    for (int x = 0; x < kWorldCells; ++x)
    {
        uint32 cells = 0;
        if (!stream.GetUint32(cells) || cells != kWorldCells)
            return false;
        for (int z = 0; z < kWorldCells; ++z)
            if (!ReadCell(stream, x, z, grid[size_t(x)][size_t(z)], loaded))
                return false;
    }
    return true;
}

// Each occupant keeps one reference however many cells list it; an entry
// that names no occupant, or one already listed in this cell, is passed
// over.
bool cVQMOccupantManager::ReadCell(cIHBIStream& stream, int x, int z, Cell& cell, LoadedOccupants& loaded)
{
    uint32 count = 0;
    if (!stream.GetUint32(count) || count * kSmallestEntryBytes > VQMStreamBytesLeft(stream))
        return false;
    std::vector<std::pair<uintptr_t, Box>> read;
    for (uint32 i = 0; i < count; ++i)
    {
        cIVQMOccupant* occupant = nullptr;
        // Read the occupant's own record now: its stored box decides below
        // whether it is filed where it says.
        VQMReadHBSerializable(stream, cIVQMOccupant::kIID, reinterpret_cast<void**>(&occupant), true);
        if (stream.GetError())
        {
            if (occupant)
                occupant->Release();
            return false;
        }
        if (!occupant)
            continue;
        auto [found, first] = loaded.try_emplace(occupant, LoadedOccupant{});
        if (!first)
            occupant->Release();
        if (!first && found->second.lastX == x && found->second.lastZ == z)
            continue;
        GridBox box;
        const bool stored = StoredGridBox(occupant, box);
        found->second.misfiled |= !stored || !box.Contains(x, z);
        ++found->second.cells;
        found->second.lastX = x;
        found->second.lastZ = z;
        // A misfiled occupant's entries are dropped below, tags and all.
        read.emplace_back(TaggedAddress(occupant, stored ? box : GridBox{x, z, x, z}, x, z),
                          BoundsOf(occupant));
    }
    // Saved front first; the list's front is the cell's back.
    for (auto entry = read.rbegin(); entry != read.rend(); ++entry)
        cell.Push(entry->first, entry->second);
    return true;
}

// An occupant must be listed in exactly the cells of its stored box, or
// removing or moving it later would leave entries behind. One that is not
// is taken out of the grid and not counted as filed.
void cVQMOccupantManager::DropMisfiled(Grid& grid, LoadedOccupants& loaded)
{
    for (auto& [occupant, record] : loaded)
    {
        GridBox box;
        if (!record.misfiled && StoredGridBox(occupant, box) &&
            record.cells == int64(box.x2 - box.x1 + 1) * (box.z2 - box.z1 + 1))
        {
            occupant->SetFlag(cIVQMOccupant::kFlagFiled);
            continue;
        }
        record.misfiled = true;
        occupant->ClearFlag(cIVQMOccupant::kFlagFiled);
    }
    for (auto& column : grid)
        for (Cell& cell : column)
            cell.EraseIf([&loaded](uintptr_t tagged) { return loaded.at(OccupantOf(tagged)).misfiled; });
    for (const auto& [occupant, record] : loaded)
        if (record.misfiled)
            occupant->Release();
}

// One reference for each occupant, however many cells list it: a whole
// grid lists each in exactly the cells of its box, once at its corner.
void cVQMOccupantManager::ReleaseGrid(Grid& grid)
{
    for (auto& column : grid)
        for (Cell& cell : column)
            for (size_t i = 0; i < cell.size(); ++i)
                if (IsCornerEntry(cell.Tagged(i)))
                    LetGo(OccupantOf(cell.Tagged(i)));
    grid.clear();
}
