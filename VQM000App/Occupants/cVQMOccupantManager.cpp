/*
 * Keeps occupants listed in the 64 m cells their boxes cover, on a 192 by 192 grid with the city's
 * corner at cell 64. An insertion turns the bounding box into a grid box, stores that on the
 * occupant as four bytes and pushes a tagged entry into each covered cell; removals and moves read
 * the bytes back to find the entries. The filed flag is tested before the lock is taken, so the
 * cell contents, examined under the lock, decide whether an occupant is filed. SetCitySize is
 * accepted only while the manager is not initialised, and Release runs Shutdown before
 * destruction.
 */
#include "VQM000App/Occupants/cVQMOccupantManager.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMOccupantTypeFilter.h"

#include <cmath>

namespace
{
// The span the grid covers on both axes, in metres.
constexpr float kGridLow = -4096.0f;
// 192 cells of 64 m make 12288 m, which is exactly the distance from -4096 to 8192; the three
// figures have to change together.
constexpr float kGridHigh = 8192.0f;
// Boxes wider than this are filed by an edge moved inward, so that an edge
// lying on a cell border does not reach into the next cell.
constexpr float kNarrowBox = 1.0f;
// Must stay above the 0.064 m by which CellFromOrigin shifts borders. A box from 0 to 64 is filed
// as 0.1 to 63.9 and lands in one cell; unmoved, its far edge at 64 would list it in the next cell
// too.
constexpr float kBoxInset = 0.1f;

// The nearest integer to value, ties to even; values beyond int saturate,
// and NaN gives the lowest.
int NearestInt(float value)
{
    const float rounded = std::nearbyint(value);
    // Written as a negation so that NaN, which fails every comparison, takes this branch. Both
    // limits are tested before the cast, because converting a float outside int's range is
    // undefined.
    if (!(rounded >= -2147483648.0f))
        return INT32_MIN;
    return rounded >= 2147483648.0f ? INT32_MAX : int(rounded);
}

int FloorInt(float value)
{
    return NearestInt(std::floor(value));
}

// The 64 m cell counted from origin that holds a position; the small shift
// puts a position a hair below a border into the cell above it.
int CellFromOrigin(float position, float origin)
{
    // Subtracting 0.499 and rounding acts as a floor whose borders lie 0.064 m low: from origin 0,
    // position 63.9 gives about 0.4994 and cell 0, while 63.95 gives about 0.5002 and cell 1.
    return NearestInt((position - origin) / cVQMOccupantManager::kCellSize - 0.499f);
}
} // namespace

cVQMOccupantManager::cVQMOccupantManager() : mpTypeFilter(new cVQMOccupantTypeFilter(0))
{
    // The manager's own reference to the shared filter, given back in the destructor.
    mpTypeFilter->AddRef();
}

cVQMOccupantManager::~cVQMOccupantManager()
{
    // Shutdown returns early on a manager that was never initialised, yet InsertOccupant can fill
    // the grid without Init, so entries may still be here.
    ReleaseGrid(mGrid);
    mpTypeFilter->Release();
}

bool cVQMOccupantManager::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIHBUnknown::kIID:
    case cIVQMOccupantManager::kIID:
        *out = static_cast<cIVQMOccupantManager*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    default:
        // An unknown iid leaves out untouched and takes no reference.
        return false;
    }
    AddRef();
    return true;
}

uint32 cVQMOccupantManager::AddRef()
{
    cJXAutoLock lock(mLock);
    return uint32(++mRefCount);
}

uint32 cVQMOccupantManager::Release()
{
    int32 count = 0;
    {
        cJXAutoLock lock(mLock);
        // The count never drops below 0: releasing a manager nobody had referenced leaves count at
        // 0 and destroys it as well.
        if (mRefCount > 0)
            count = --mRefCount;
    }
    if (count > 0)
        return uint32(count);
    // Runs after the lock is released, since the lock is a member and must not be held while the
    // manager is deleted.
    Shutdown();
    delete this;
    return 0;
}

bool cVQMOccupantManager::Init()
{
    Occupants loaded;
    {
        cJXAutoLock lock(mLock);
        if (mbInitialised)
            return true;
        // Set before any occupant's Init runs, so that an Init of the manager called from within
        // one returns at once.
        mbInitialised = true;
        if (mGrid.empty())
            AllocateGrid();
        else // a loaded city's occupants start once the index is whole
            CollectCityOccupants(loaded);
    }
    // The lock is free while occupants run their own code; the references collected with them keep
    // them alive until ReleaseAll.
    for (cIVQMOccupant* occupant : loaded)
        occupant->Init();
    if (!loaded.empty())
    {
        // A loaded occupant's box may rest on objects joined up only after
        // its record was read, or on its Init.
        cJXAutoLock lock(mLock);
        RefreshBounds();
    }
    ReleaseAll(loaded);
    return true;
}

bool cVQMOccupantManager::Shutdown()
{
    {
        cJXAutoLock lock(mLock);
        if (!mbInitialised)
            return true;
    }
    // A null filter includes everyone. The manager still counts as initialised while the occupants
    // are told and shut down, and the emptied grid stays allocated for a later Init.
    RemoveOccupants(static_cast<cIVQMOccupantFilter*>(nullptr), true, 0);
    cJXAutoLock lock(mLock);
    mbInitialised = false;
    return true;
}

bool cVQMOccupantManager::SetCitySize(float width, float depth)
{
    // Refused as well: a size the grid cannot hold.
    for (const float side : {width, depth})
        if (!(side >= 0.0f && side <= kLargestCitySide))
            return false;
    cJXAutoLock lock(mLock);
    // The counts below stay fixed while the manager is initialised.
    if (mbInitialised)
        return false;
    mCityWidth = width;
    mCityDepth = depth;
    // A part of a cell is dropped: a side of 100 m gives 1 cell of 64 m and 6 cells of 16 m.
    mCellCountX = int32(width / kCellSize);
    mCellCountZ = int32(depth / kCellSize);
    mCityCellCountX = int32(width / kCityCellSize);
    mCityCellCountZ = int32(depth / kCityCellSize);
    return true;
}

void cVQMOccupantManager::AllocateGrid()
{
    // Needs the lock. The count tells a walk already under way that the lists it knew are gone.
    ++mLayoutChanges;
    mGrid.assign(kWorldCells, std::vector<Cell>(kWorldCells));
}

void cVQMOccupantManager::GetOccupantManagerCellSizes(float& x, float& z) const
{
    x = z = kCellSize;
}

void cVQMOccupantManager::GetWorldCellCount(int& x, int& z) const
{
    x = z = kWorldCells;
}

void cVQMOccupantManager::GetOccupantManagerCellCount(int& x, int& z) const
{
    cJXAutoLock lock(mLock);
    x = mCellCountX;
    z = mCellCountZ;
}

void cVQMOccupantManager::GetOccupantManagerCellBounds(int& x1, int& z1, int& x2, int& z2) const
{
    cJXAutoLock lock(mLock);
    x1 = z1 = kCityMargin;
    // The bounds are inclusive: a city 4096 m wide has 64 cells and spans 64 to 127. With no size
    // set, the upper bound is 63, below the lower one.
    x2 = mCellCountX + kCityMargin - 1;
    z2 = mCellCountZ + kCityMargin - 1;
}

void cVQMOccupantManager::WorldCellToOccupantManagerCell(int x, int z, int& ox, int& oz) const
{
    // No range check: world cell 10, outside the city, becomes -54.
    ox = x - kCityMargin;
    oz = z - kCityMargin;
}

void cVQMOccupantManager::OccupantManagerCellToWorldCell(int x, int z, int& wx, int& wz) const
{
    wx = x + kCityMargin;
    wz = z + kCityMargin;
}

// The first 16 m cell of the 64 m cell.
void cVQMOccupantManager::WorldCellToStandardCityCell(int x, int z, int& cx, int& cz) const
{
    // Four 16 m cells fit along each side, so world cell 65 starts at city cell 4.
    cx = 4 * (x - kCityMargin);
    cz = 4 * (z - kCityMargin);
}

// Division truncates toward zero, so city cells -3 to 3 all land in the
// city's first world cell.
void cVQMOccupantManager::StandardCityCellToWorldCell(int x, int z, int& wx, int& wz) const
{
    wx = x / 4 + kCityMargin;
    wz = z / 4 + kCityMargin;
}

void cVQMOccupantManager::WorldCellToPosition(int x, int z, float& px, float& pz) const
{
    // Gives the cell's low corner, not its centre: cell 64 starts at 0 m.
    px = kCellSize * float(x) + kGridLow;
    pz = kCellSize * float(z) + kGridLow;
}

void cVQMOccupantManager::PositionToWorldCell(float px, float pz, int& x, int& z) const
{
    // Not limited to the grid: a position of 9000 m gives cell 204. WorldCellOf is the form that
    // refuses such positions.
    x = CellFromOrigin(px, kGridLow);
    z = CellFromOrigin(pz, kGridLow);
}

void cVQMOccupantManager::OccupantManagerCellToPosition(int x, int z, float& px, float& pz) const
{
    px = kCellSize * float(x);
    pz = kCellSize * float(z);
}

void cVQMOccupantManager::PositionToOccupantManagerCell(float px, float pz, int& x, int& z) const
{
    x = CellFromOrigin(px, 0.0f);
    z = CellFromOrigin(pz, 0.0f);
}

void cVQMOccupantManager::StandardCityCellToPosition(int x, int z, float& px, float& pz) const
{
    px = kCityCellSize * float(x);
    pz = kCityCellSize * float(z);
}

// Dividing by 16 is exact in binary, so the floor is exact at borders and
// below zero alike.
void cVQMOccupantManager::PositionToStandardCityCell(float px, float pz, int& x, int& z) const
{
    // No shift is applied here, unlike in the 64 m conversions: 63.95 m is city cell 3.
    x = FloorInt(px / kCityCellSize);
    z = FloorInt(pz / kCityCellSize);
}

bool cVQMOccupantManager::IsWorldCell(int x, int z)
{
    return x >= 0 && x < kWorldCells && z >= 0 && z < kWorldCells;
}

bool cVQMOccupantManager::WorldCellOf(float px, float pz, int& x, int& z)
{
    // The negated test refuses NaN along with positions off the grid.
    for (const float position : {px, pz})
        if (!(position >= kGridLow && position < kGridHigh))
            return false;
    x = CellFromOrigin(px, kGridLow);
    z = CellFromOrigin(pz, kGridLow);
    // Still needed after the range test: 8191.95 passes it, but the border shift carries it to
    // cell 192, one past the last.
    return IsWorldCell(x, z);
}

int cVQMOccupantManager::ClampToGrid(int cell)
{
    return cell < 0 ? 0 : cell >= kWorldCells ? kWorldCells - 1 : cell;
}

int cVQMOccupantManager::ClampedWorldCell(float position)
{
    return ClampToGrid(CellFromOrigin(position, kGridLow));
}

bool cVQMOccupantManager::ComputeGridBox(cIVQMOccupant* occupant, GridBox& box)
{
    float min[3], max[3];
    occupant->GetBoundingBox(min, max);
    // Only x and z matter to the grid; height is left alone. The inset takes 0.2 m from a box
    // wider than 1 m, so it cannot turn the box inside out.
    for (const int axis : {0, 2})
        if (max[axis] - min[axis] > kNarrowBox)
        {
            min[axis] += kBoxInset;
            max[axis] -= kBoxInset;
        }
    // Both corners must lie on the grid, so a box that is partly outside is refused whole. The
    // order test refuses a box whose minimum lies in a later cell than its maximum.
    return WorldCellOf(min[0], min[2], box.x1, box.z1) && WorldCellOf(max[0], max[2], box.x2, box.z2) &&
           box.x1 <= box.x2 && box.z1 <= box.z2;
}

// The bytes say where the occupant was last filed, not that it is filed now: removal does not
// reset them here, so callers confirm against the cells.
bool cVQMOccupantManager::StoredGridBox(cIVQMOccupant* occupant, GridBox& box)
{
    uint8 bytes[4];
    if (!occupant->GetOccupantManagerBBox(bytes))
        return false;
    box = {bytes[0], bytes[1], bytes[2], bytes[3]};
    return true;
}

void cVQMOccupantManager::StoreGridBox(cIVQMOccupant* occupant, const GridBox& box)
{
    // A computed box holds cells 0 to 191, so every coordinate fits a byte.
    const uint8 bytes[4] = {uint8(box.x1), uint8(box.z1), uint8(box.x2), uint8(box.z2)};
    occupant->SetOccupantManagerBBox(bytes);
}

uintptr_t cVQMOccupantManager::TaggedAddress(cIVQMOccupant* occupant, const GridBox& box, int x, int z)
{
    static_assert(alignof(cIVQMOccupant) > kTags, "the tags live in the bits alignment leaves clear");
    // For a box over columns 70 to 71 in row 80, the entry in column 70 gets both first tags and
    // the one in column 71 only the row tag. An occupant within one cell gets all three tags.
    const uintptr_t tags = (x == box.x1 ? kFirstColumn : 0) | (z == box.z1 ? kFirstRow : 0) |
                           (box.IsSingleCell() ? kSingleCell : 0);
    return reinterpret_cast<uintptr_t>(occupant) | tags;
}

cVQMOccupantManager::Box cVQMOccupantManager::BoundsOf(cIVQMOccupant* occupant)
{
    Box bounds;
    // The true bounds, without the inset used for filing, so the copies in the cells keep the real
    // extent.
    occupant->GetBoundingBox(bounds.min, bounds.max);
    return bounds;
}

const cVQMOccupantManager::Cell* cVQMOccupantManager::FindCell(int x, int z) const
{
    // Also null before the grid is allocated. The pointer is good only under the lock and until
    // the grid is replaced.
    if (!IsWorldCell(x, z) || mGrid.empty())
        return nullptr;
    return &mGrid[size_t(x)][size_t(z)];
}

bool cVQMOccupantManager::CellHolds(int x, int z, cIVQMOccupant* occupant) const
{
    const Cell* cell = FindCell(x, z);
    if (!cell)
        return false;
    for (size_t i = 0; i < cell->size(); ++i)
        if (OccupantOf(cell->Tagged(i)) == occupant)
            return true;
    return false;
}

void cVQMOccupantManager::File(cIVQMOccupant* occupant, const GridBox& box, const GridBox* skip)
{
    const Box bounds = BoundsOf(occupant);
    // Counted before the first push, and once for the whole box.
    ++mLayoutChanges;
    for (int x = box.x1; x <= box.x2; ++x)
        for (int z = box.z1; z <= box.z2; ++z)
            if (!skip || !skip->Contains(x, z))
                CellAt(x, z).Push(TaggedAddress(occupant, box, x, z), bounds);
}

bool cVQMOccupantManager::Unfile(cIVQMOccupant* occupant, const GridBox& box, const GridBox* keep)
{
    bool found = false;
    if (mGrid.empty())
        return false;
    ++mLayoutChanges;
    for (int x = box.x1; x <= box.x2; ++x)
        for (int z = box.z1; z <= box.z2; ++z)
        {
            // Stored bytes can hold values up to 255, beyond the last cell at 191, so each cell is
            // checked before it is indexed.
            if ((keep && keep->Contains(x, z)) || !IsWorldCell(x, z))
                continue;
            Cell& cell = CellAt(x, z);
            for (size_t i = 0; i < cell.size(); ++i)
                if (OccupantOf(cell.Tagged(i)) == occupant)
                {
                    cell.Erase(i);
                    found = true;
                    // Erasing changes the list being searched, so the search of this cell ends
                    // here.
                    break;
                }
            // An emptied cell gives its memory back.
            if (cell.empty())
                cell.Clear();
        }
    return found;
}

void cVQMOccupantManager::Rewrite(cIVQMOccupant* occupant, const GridBox& box, const GridBox& shared)
{
    // Shared cells need new tags as well as new bounds: when a box moves from columns 70 to 71 to
    // columns 71 to 72, column 71 turns from its second column into its first.
    const Box bounds = BoundsOf(occupant);
    for (int x = box.x1; x <= box.x2; ++x)
        for (int z = box.z1; z <= box.z2; ++z)
            if (shared.Contains(x, z))
                RewriteCell(occupant, box, bounds, x, z);
}

bool cVQMOccupantManager::RewriteCell(cIVQMOccupant* occupant, const GridBox& box, const Box& bounds, int x,
                                      int z)
{
    bool found = false;
    // Indexes the grid unchecked, so the caller must pass a cell known to exist.
    Cell& cell = CellAt(x, z);
    for (size_t i = 0; i < cell.size(); ++i)
        if (OccupantOf(cell.Tagged(i)) == occupant)
        {
            cell.Set(i, TaggedAddress(occupant, box, x, z), bounds);
            ++mBoundsChanges;
            found = true;
        }
    return found;
}

// The first cell is rewritten first: it tells whether the occupant is filed
// at all before any other entry changes.
bool cVQMOccupantManager::RewriteInPlace(cIVQMOccupant* occupant, const GridBox& box)
{
    if (!FindCell(box.x1, box.z1))
        return false;
    const Box bounds = BoundsOf(occupant);
    if (!RewriteCell(occupant, box, bounds, box.x1, box.z1))
        return false;
    for (int x = box.x1; x <= box.x2; ++x)
        for (int z = box.z1; z <= box.z2; ++z)
            if (x != box.x1 || z != box.z1)
                RewriteCell(occupant, box, bounds, x, z);
    return true;
}

bool cVQMOccupantManager::FileNew(cIVQMOccupant* occupant, const GridBox& box)
{
    cJXAutoLock lock(mLock);
    if (mGrid.empty())
        AllocateGrid();
    // The filed flag is set only after this method returns, so a second insertion may have passed
    // that test already. Looking in the first cell under the same lock as the filing lets just one
    // of them succeed.
    if (CellHolds(box.x1, box.z1, occupant))
        return false;
    StoreGridBox(occupant, box);
    File(occupant, box, nullptr);
    return true;
}

bool cVQMOccupantManager::InsertOccupant(cIVQMOccupant* occupant, uint32 extra)
{
    if (!occupant || occupant->IsFlagSet(cIVQMOccupant::kFlagFiled))
        return false;
    // The manager's reference. The occupant is initialised before it is
    // judged, so a refused one has been through Init as well.
    occupant->AddRef();
    occupant->Init();
    GridBox box;
    if (!occupant->AsPropertyHolder() || !ComputeGridBox(occupant, box) || !FileNew(occupant, box))
    {
        occupant->Release();
        return false;
    }
    // Set before the message, so that a receiver can already move or remove the occupant.
    occupant->SetFlag(cIVQMOccupant::kFlagFiled);
    occupant->PostOccupantMessage(cIVQMOccupant::kMsgInserted, extra);
    return true;
}

// Only an occupant found in the grid gives back the manager's reference,
// so that two removals of one occupant cannot both release it.
bool cVQMOccupantManager::RemoveOccupant(cIVQMOccupant* occupant, bool shutdown, uint32 extra)
{
    if (!occupant)
        return false;
    // Keeps the occupant alive through the Shutdown call below, after LetGo may have given up the
    // manager's reference.
    const cJXAutoRefCount<cIVQMOccupant> hold(occupant);
    bool unfiled = false;
    GridBox box;
    if (occupant->IsFlagSet(cIVQMOccupant::kFlagFiled) && occupant->AsPropertyHolder())
    {
        cJXAutoLock lock(mLock);
        unfiled = StoredGridBox(occupant, box) && Unfile(occupant, box, nullptr);
    }
    if (unfiled)
    {
        // The flag is still set here although the cells no longer list the occupant; a move
        // attempted by a receiver fails in Refile, which looks in the cells.
        occupant->PostOccupantMessage(cIVQMOccupant::kMsgRemoved, extra);
        occupant->ClearFlag(cIVQMOccupant::kFlagFiled);
        LetGo(occupant);
    }
    // Done even for an occupant that was not filed; the result speaks only of the unfiling.
    if (shutdown)
        occupant->Shutdown();
    return unfiled;
}

// Its own filter: removal calls out once the lock is released, which the
// shared filter's lock would prevent.
bool cVQMOccupantManager::RemoveOccupants(int type, bool shutdown, uint32 extra)
{
    // The temporary reference keeps the new filter alive until the call returns.
    return RemoveOccupants(NewTypeFilter(uint32(type)), shutdown, extra);
}

bool cVQMOccupantManager::RemoveOccupants(cIVQMOccupantFilter* filter, bool shutdown, uint32 extra)
{
    Occupants removed;
    {
        cJXAutoLock lock(mLock);
        // The size is 0 before the grid is allocated, so the walk then touches no cell. The filter
        // is called with the lock held.
        for (int x = 0; x < int(mGrid.size()); ++x)
            for (int z = 0; z < kWorldCells; ++z)
                UnfileIncluded(x, z, filter, removed);
    }
    // Nothing is announced until every occupant is out of the grid.
    for (cIVQMOccupant* occupant : removed)
        occupant->ClearFlag(cIVQMOccupant::kFlagFiled);
    for (cIVQMOccupant* occupant : removed)
    {
        occupant->PostOccupantMessage(cIVQMOccupant::kMsgRemoved, extra);
        if (shutdown)
            occupant->Shutdown();
        LetGo(occupant);
    }
    return true;
}

void cVQMOccupantManager::UnfileIncluded(int x, int z, cIVQMOccupantFilter* filter, Occupants& removed)
{
    // Matches are gathered first, because Unfile erases from the very cell being read. It also
    // clears the occupant's other cells, so a later cell does not meet the occupant again and it
    // enters removed once.
    Occupants included;
    const Cell& cell = CellAt(x, z);
    for (size_t i = cell.size(); i-- > 0;)
        if (Includes(filter, OccupantOf(cell.Tagged(i))))
            included.push_back(OccupantOf(cell.Tagged(i)));
    for (cIVQMOccupant* occupant : included)
    {
        GridBox box;
        // An occupant that fails one of these tests is not reported as removed and keeps its
        // reference.
        if (occupant->AsPropertyHolder() && StoredGridBox(occupant, box) && Unfile(occupant, box, nullptr))
            removed.push_back(occupant);
    }
}

bool cVQMOccupantManager::MoveOccupant(cIVQMOccupant* occupant, bool notify)
{
    GridBox box;
    // Refile comes last because it alone changes anything: a move off the grid fails earlier and
    // leaves the occupant filed in its old cells.
    if (!occupant || !occupant->IsFlagSet(cIVQMOccupant::kFlagFiled) || !occupant->AsPropertyHolder() ||
        !ComputeGridBox(occupant, box) || !Refile(occupant, box))
        return false;
    if (notify)
        occupant->PostOccupantMessage(cIVQMOccupant::kMsgMoved, 0);
    return true;
}

// Only the cells that differ gain or lose entries; a move within the same
// cells changes no list, but every entry takes the new box.
bool cVQMOccupantManager::Refile(cIVQMOccupant* occupant, const GridBox& box)
{
    cJXAutoLock lock(mLock);
    GridBox old;
    if (!StoredGridBox(occupant, old))
        return false;
    if (old == box)
        return RewriteInPlace(occupant, box);
    // Checked before the stored box is overwritten, so a failed move changes nothing.
    if (!CellHolds(old.x1, old.z1, occupant))
        return false;
    StoreGridBox(occupant, box);
    // Moving from columns 70 to 71 to columns 71 to 72 takes the entry out of column 70, adds one
    // in column 72 and rewrites the one in column 71. The old box must be read before
    // StoreGridBox, since the occupant keeps only one.
    Unfile(occupant, old, &box);
    File(occupant, box, &old);
    Rewrite(occupant, box, old);
    return true;
}

void cVQMOccupantManager::RefreshBounds()
{
    // Only the box copies are renewed; no grid box is computed again, so an occupant stays in the
    // cells it was filed in.
    ++mBoundsChanges;
    for (auto& column : mGrid)
        for (Cell& cell : column)
            cell.Rebound([](uintptr_t tagged) { return BoundsOf(OccupantOf(tagged)); });
}

bool cVQMOccupantManager::IsCellEmpty(int x, int z) const
{
    cJXAutoLock lock(mLock);
    const Cell* cell = FindCell(x, z);
    // A cell off the grid, or any cell before the grid exists, counts as empty.
    return !cell || cell->empty();
}

void cVQMOccupantManager::GetBoundingCells(int x, int z, int cells[][2], int& count)
{
    // The caller's array needs room for eight pairs. Neighbours off the grid are left out, so cell
    // (0, 0) yields three.
    count = 0;
    for (int nx = x - 1; nx <= x + 1; ++nx)
        for (int nz = z - 1; nz <= z + 1; ++nz)
            if ((nx != x || nz != z) && IsWorldCell(nx, nz))
            {
                cells[count][0] = nx;
                cells[count][1] = nz;
                ++count;
            }
}

bool cVQMOccupantManager::ExpectedCell(cIVQMOccupant* occupant, int& x, int& z)
{
    GridBox box;
    // The stored box comes first because it names the cells used for filing, even if the
    // occupant's bounding box has changed since.
    if (StoredGridBox(occupant, box))
    {
        x = box.x1;
        z = box.z1;
        return true;
    }
    if (!occupant->AsPropertyHolder())
        return false;
    float min[3], max[3];
    occupant->GetBoundingBox(min, max);
    if (max[0] - min[0] > kNarrowBox)
        min[0] += kBoxInset;
    // Clamped rather than refused, so an occupant reaching off the grid still yields a cell to
    // look in.
    x = ClampedWorldCell(min[0]);
    z = ClampedWorldCell(min[2]);
    return true;
}

bool cVQMOccupantManager::FindOccupant(cIVQMOccupant* occupant, bool searchAll, int* x, int* z)
{
    if (!occupant)
        return false;
    int expectedX = 0, expectedZ = 0;
    const bool expected = ExpectedCell(occupant, expectedX, expectedZ);
    cJXAutoLock lock(mLock);
    if (expected && CellHolds(ClampToGrid(expectedX), ClampToGrid(expectedZ), occupant))
        return true;
    // Without searchAll, the cost is a look into one cell.
    if (!searchAll)
        return false;
    // Reaches an occupant filed somewhere other than its expected cell, at the cost of up to 36864
    // cells.
    for (int cx = 0; cx < int(mGrid.size()); ++cx)
        for (int cz = 0; cz < kWorldCells; ++cz)
            if (CellHolds(cx, cz, occupant))
            {
                if (x)
                    *x = cx;
                if (z)
                    *z = cz;
                return true;
            }
    return false;
}

bool cVQMOccupantManager::Includes(cIVQMOccupantFilter* filter, cIVQMOccupant* occupant)
{
    // Null stands for no restriction, which Shutdown relies on to remove everyone.
    return !filter || filter->IsOccupantIncluded(occupant);
}

// Called with the lock held, by the type forms, which hold it across the
// filter form so that the shared filter keeps its type meanwhile.
cIVQMOccupantFilter* cVQMOccupantManager::TypeFilter(uint32 type)
{
    mpTypeFilter->SetType(type);
    return mpTypeFilter;
}

cJXAutoRefCount<cIVQMOccupantFilter> cVQMOccupantManager::NewTypeFilter(uint32 type)
{
    return cJXAutoRefCount<cIVQMOccupantFilter>(new cVQMOccupantTypeFilter(type));
}

void cVQMOccupantManager::LetGo(cIVQMOccupant* occupant)
{
    {
        cJXAutoLock lock(mLock);
        // Tested under the lock together with the push, so that no walk can begin or end between
        // the two.
        if (mOfferingWalks != 0)
        {
            mHeldBack.push_back(occupant);
            return;
        }
    }
    // Released outside the lock, as this may be the last reference and run the occupant's
    // destruction.
    occupant->Release();
}

void cVQMOccupantManager::ReleaseAll(const Occupants& occupants)
{
    for (cIVQMOccupant* occupant : occupants)
        occupant->Release();
}

void cVQMOccupantManager::ReleaseOccupantList(ilist<cIVQMOccupant*>& list)
{
    // Null entries are skipped, and the list is emptied afterwards so that a second call releases
    // nothing twice.
    for (cIVQMOccupant* occupant : list)
        if (occupant)
            occupant->Release();
    list.clear();
}

bool cVQMOccupantManager::DoMessage(cIHBMessage2*)
{
    return true;
}

uint32 cVQMOccupantManager::GetHBCLSID() const
{
    return kCLSID;
}
