#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cVQMOccupantCell.h"
#include "VQM000App/Occupants/cVQMOccupantHashSet.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class cVQMOccupantTypeFilter;

// The city's spatial index of occupants. One recursive lock guards the grid,
// the counts and the reference count; occupant messages are posted once it
// is released. Boxes and points outside -4096 <= x, z < 8192 have no cells:
// such occupants are refused and such points find nothing.
class cVQMOccupantManager : public cIVQMOccupantManager, public cIHBSerializable, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kCLSID = 0x098F964D;
    static constexpr uint16 kRecordVersion = 1;
    static constexpr int kWorldCells = 192;
    // World cells between the grid's corner and the city's.
    static constexpr int kCityMargin = 64;
    static constexpr float kCellSize = 64.0f;
    static constexpr float kCityCellSize = 16.0f;
    // The largest city side the grid holds, in metres.
    static constexpr float kLargestCitySide = 8192.0f;

    using InternalOccupantHashSet = cVQMOccupantHashSet;

    cVQMOccupantManager();
    cVQMOccupantManager(const cVQMOccupantManager&) = delete;
    cVQMOccupantManager& operator=(const cVQMOccupantManager&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // The last reference shuts the manager down and destroys it.
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool SetCitySize(float width, float depth) override;

    void GetOccupantManagerCellSizes(float& x, float& z) const override;
    void GetWorldCellCount(int& x, int& z) const override;
    void GetOccupantManagerCellCount(int& x, int& z) const override;
    void GetOccupantManagerCellBounds(int& x1, int& z1, int& x2, int& z2) const override;
    void WorldCellToOccupantManagerCell(int x, int z, int& ox, int& oz) const override;
    void OccupantManagerCellToWorldCell(int x, int z, int& wx, int& wz) const override;
    void WorldCellToStandardCityCell(int x, int z, int& cx, int& cz) const override;
    void StandardCityCellToWorldCell(int x, int z, int& wx, int& wz) const override;
    void WorldCellToPosition(int x, int z, float& px, float& pz) const override;
    void PositionToWorldCell(float px, float pz, int& x, int& z) const override;
    void OccupantManagerCellToPosition(int x, int z, float& px, float& pz) const override;
    void PositionToOccupantManagerCell(float px, float pz, int& x, int& z) const override;
    void StandardCityCellToPosition(int x, int z, float& px, float& pz) const override;
    void PositionToStandardCityCell(float px, float pz, int& x, int& z) const override;

    bool InsertOccupant(cIVQMOccupant* occupant, uint32 extra) override;
    bool RemoveOccupant(cIVQMOccupant* occupant, bool shutdown, uint32 extra) override;
    bool RemoveOccupants(int type, bool shutdown, uint32 extra) override;
    bool RemoveOccupants(cIVQMOccupantFilter* filter, bool shutdown, uint32 extra) override;
    bool MoveOccupant(cIVQMOccupant* occupant, bool notify) override;
    bool IsCellEmpty(int x, int z) const override;
    void GetBoundingCells(int x, int z, int cells[][2], int& count) override;
    bool FindOccupant(cIVQMOccupant* occupant, bool searchAll, int* x, int* z) override;

    bool GetFirstOccupantByPosition(cIVQMOccupant*& out, float x, float z, uint32 type) override;
    bool GetFirstOccupantByPosition(cIVQMOccupant*& out, float x, float z,
                                    cIVQMOccupantFilter* filter) override;
    bool GetFirstOccupant(cIVQMOccupant*& out, int x, int z, uint32 type) override;
    bool GetFirstOccupant(cIVQMOccupant*& out, int x, int z, cIVQMOccupantFilter* filter) override;
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int cx, int cz, uint32 type) override;
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int cx, int cz,
                                            cIVQMOccupantFilter* filter) override;
    bool GetFirstOccupantByStandardCityCells(cIVQMOccupant*& out, int const* min, int const* max,
                                             uint32 type) override;
    bool GetFirstOccupantByStandardCityCells(cIVQMOccupant*& out, int const* min, int const* max,
                                             cIVQMOccupantFilter* filter) override;
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max, uint32 type,
                            uint32 maxCount) override;
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max,
                            cIVQMOccupantFilter* filter, uint32 maxCount) override;
    bool GetOccupantsByOccupantManagerCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                            uint32 type, uint32 maxCount) override;
    bool GetOccupantsByOccupantManagerCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                            cIVQMOccupantFilter* filter, uint32 maxCount) override;
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         uint32 type, uint32 maxCount) override;
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         cIVQMOccupantFilter* filter, uint32 maxCount) override;
    bool IterateOccupantsByBBox(IterateCallback fn, void* data, float const* min, float const* max,
                                uint32 type) override;
    bool IterateOccupantsByBBox(IterateCallback fn, void* data, float const* min, float const* max,
                                cIVQMOccupantFilter* filter) override;
    bool LendOccupantsByBBox(IterateCallback fn, void* data, float const* min, float const* max,
                             cIVQMOccupantFilter* filter) override;
    bool IterateOccupants(IterateCallback fn, void* data, int const* min, int const* max,
                          uint32 type) override;
    bool IterateOccupants(IterateCallback fn, void* data, int const* min, int const* max,
                          cIVQMOccupantFilter* filter) override;
    bool IterateOccupantsByStandardCityCell(IterateCallback fn, void* data, int const* min, int const* max,
                                            cIVQMOccupantFilter* filter) override;
    bool IterateOccupantsByStandardCityCell(IterateCallback fn, void* data, int const* min, int const* max,
                                            uint32 type) override;
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override;

    bool Write(cIHBOStream& stream) const override;
    // Only a 192 x 192 grid of version 1 is taken; a record that does not
    // read whole leaves the manager as it was, holding nothing it read.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;
    // The manager listens to no message.
    bool DoMessage(cIHBMessage2* message) override;

private:
    using Occupants = std::vector<cIVQMOccupant*>;

    // x1, z1, x2, z2 in world cells, inclusive.
    struct GridBox
    {
        int x1, z1, x2, z2;
        bool operator==(const GridBox&) const = default;
        bool IsSingleCell() const { return x1 >= x2 && z1 >= z2; }
        bool Contains(int x, int z) const { return x1 <= x && x <= x2 && z1 <= z && z <= z2; }
    };
    // A query box in metres: x, y, z.
    using Box = cVQMOccupantCell::Box;
    // The tags. A walk over several cells meets an occupant first in the
    // cell at the lowest column and row of its box within the walk's cells,
    // so only there is it taken: no set of the ones already met is needed.
    static constexpr uintptr_t kFirstColumn = 1;
    static constexpr uintptr_t kFirstRow = 2;
    static constexpr uintptr_t kSingleCell = 4;
    static constexpr uintptr_t kTags = kFirstColumn | kFirstRow | kSingleCell;
    // Entries of one cell, oldest first: the list's front is the back. Each
    // is an occupant's address, tagged in its alignment bits with where the
    // cell lies in the occupant's grid box, and a copy of the box it was
    // filed by: a query tests the copies in the cell and touches only the
    // occupants that pass.
    using Cell = cVQMOccupantCell;
    using Grid = std::vector<std::vector<Cell>>;
    // The saved size and counts.
    struct RecordHead
    {
        float width, depth;
        int32 cellCountX, cellCountZ, cityCellCountX, cityCellCountZ;
    };
    // What a record says of one occupant: the cells listing it, and whether
    // one of them lies outside its stored box.
    struct LoadedOccupant
    {
        int64 cells = 0;
        int lastX = -1, lastZ = -1;
        bool misfiled = false;
    };
    using LoadedOccupants = std::unordered_map<cIVQMOccupant*, LoadedOccupant>;
    // What one iteration collects into; kept for the next one, as a query
    // from inside a callback needs one of its own.
    struct IterationScratch
    {
        // Whom the walk met in the cells behind it, once the layout changed.
        InternalOccupantHashSet seen;
        // Until then: the occupants over several cells met so far, each
        // once, at the first cell of the walk that lists it.
        Occupants met;
        bool layoutChanged = false;
        Occupants found;
    };

    ~cVQMOccupantManager();

    // The address of an occupant filed under box, tagged for cell (x, z).
    static uintptr_t TaggedAddress(cIVQMOccupant* occupant, const GridBox& box, int x, int z);
    static cIVQMOccupant* OccupantOf(uintptr_t tagged)
    {
        return reinterpret_cast<cIVQMOccupant*>(tagged & ~kTags);
    }
    static bool IsSingleCellEntry(uintptr_t tagged) { return (tagged & kSingleCell) != 0; }
    // The one entry of each occupant at its box's first cell.
    static bool IsCornerEntry(uintptr_t tagged)
    {
        return (tagged & (kFirstColumn | kFirstRow)) == (kFirstColumn | kFirstRow);
    }
    // The tags an entry in cell (x, z) needs to be taken by a walk over
    // cells: its occupant is met there first.
    static uintptr_t FirstMeetingTags(const GridBox& cells, int x, int z)
    {
        return (x == cells.x1 ? 0 : kFirstColumn) | (z == cells.z1 ? 0 : kFirstRow);
    }
    static bool HasTags(uintptr_t tagged, uintptr_t tags) { return (tagged & tags) == tags; }
    static Box BoundsOf(cIVQMOccupant* occupant);
    static bool IsWorldCell(int x, int z);
    // The world cell of a position; false off the grid.
    static bool WorldCellOf(float px, float pz, int& x, int& z);
    static int ClampToGrid(int cell);
    static int ClampedWorldCell(float position);
    // The grid box an occupant's bounding box gives now; false off the grid.
    static bool ComputeGridBox(cIVQMOccupant* occupant, GridBox& box);
    static bool StoredGridBox(cIVQMOccupant* occupant, GridBox& box);
    static void StoreGridBox(cIVQMOccupant* occupant, const GridBox& box);
    // The first cell the occupant should be listed in.
    static bool ExpectedCell(cIVQMOccupant* occupant, int& x, int& z);
    static bool StrictlyOverlaps(const Box& bounds, const Box& box, int axes);
    static bool StandsOn(const Box& bounds, float x, float z);
    static bool Includes(cIVQMOccupantFilter* filter, cIVQMOccupant* occupant);
    static cJXAutoRefCount<cIVQMOccupantFilter> NewTypeFilter(uint32 type);
    static void ReleaseAll(const Occupants& occupants);
    // Gives back the manager's reference to an occupant out of the grid; while
    // a walk offers occupants without references of their own, it is held
    // until the last such walk ends, so that none it collected goes away.
    void LetGo(cIVQMOccupant* occupant);
    // The layout the walk begins with.
    uint64 BeginOffering();
    void EndOffering();

    // The grid, under the lock.
    bool IsInitialised() const;
    void AllocateGrid();
    Cell& CellAt(int x, int z) { return mGrid[size_t(x)][size_t(z)]; }
    const Cell* FindCell(int x, int z) const;
    bool CellHolds(int x, int z, cIVQMOccupant* occupant) const;
    // Entries at the front of the cells of box, except those in skip.
    void File(cIVQMOccupant* occupant, const GridBox& box, const GridBox* skip);
    // Takes the entries out of the cells of box, except those in keep; true
    // when there was one.
    bool Unfile(cIVQMOccupant* occupant, const GridBox& box, const GridBox* keep);
    // Rewrites the entries in the cells of box that shared holds too.
    void Rewrite(cIVQMOccupant* occupant, const GridBox& box, const GridBox& shared);
    // The occupant's entries in cell (x, z) take bounds; false when it has
    // none there.
    bool RewriteCell(cIVQMOccupant* occupant, const GridBox& box, const Box& bounds, int x, int z);
    // A move within the same cells: no list changes, every entry takes the
    // new bounds; false when the occupant is not filed where it says.
    bool RewriteInPlace(cIVQMOccupant* occupant, const GridBox& box);
    // Every entry's box copy taken again from its occupant.
    void RefreshBounds();
    bool FileNew(cIVQMOccupant* occupant, const GridBox& box);
    bool Refile(cIVQMOccupant* occupant, const GridBox& box);
    void UnfileIncluded(int x, int z, cIVQMOccupantFilter* filter, Occupants& removed);

    // Queries, under the lock.
    cIVQMOccupantFilter* TypeFilter(uint32 type);
    template <class tTest>
    bool FirstInCell(cIVQMOccupant*& out, int x, int z, cIVQMOccupantFilter* filter, tTest test);
    // How a walk over cells picks the entries of one cell.
    struct CellPick
    {
        cIVQMOccupantFilter* filter;
        const Box* box;
        // The tags an entry needs; or 0 and seen, when the walk lets go of
        // the lock between cells and the layout changed since it began.
        uintptr_t tags;
        InternalOccupantHashSet* seen;
        // Where the occupants over several cells met are noted, if anywhere.
        Occupants* met;
        // Each occupant taken is handed out with a reference.
        bool referenced;
    };
    // Whether the walk meets the entry's occupant first in this cell.
    static bool MeetsFirst(uintptr_t tagged, const CellPick& pick);
    // What a walk takes from a run of a cell's entries, picked without a
    // branch per entry: at the edges of a query, and between occupants over
    // one cell and over several, no branch predicts which entry is taken.
    struct CellPicks
    {
        static constexpr size_t kRun = 64;
        // Indices of the entries taken, newest first.
        uint32 taken[kRun];
        size_t takenCount = 0;
        // The occupants over several cells met first here, passing or not.
        cIVQMOccupant* met[kRun];
        size_t metCount = 0;
    };
    // The entries from end - 1 down to begin, at most kRun of them, that a
    // walk which has not let go of the layout takes in this cell; boxes are
    // tested only when not every entry's box meets the query box.
    static void PickEntries(const Cell& cell, size_t begin, size_t end, const Box* box, uintptr_t tags,
                            CellPicks& picks);
    // Hands the occupant out if the filter includes it.
    template <class tOut>
    static void TakeIncluded(tOut& out, size_t& taken, cIVQMOccupant* occupant, const CellPick& pick);
    // Hands out the entries picked in a run, until taken reaches maxCount.
    template <class tOut>
    static void TakePicked(tOut& out, size_t& taken, const Cell& cell, const CellPicks& picks,
                           const CellPick& pick, size_t maxCount);
    // The walk with a set of whom it met, once the layout changed under it.
    template <class tOut>
    void CollectCellBySet(tOut& out, size_t& taken, const Cell& cell, const CellPick& pick, size_t maxCount);
    template <class tOut>
    void CollectCell(tOut& out, size_t& taken, int x, int z, const CellPick& pick, size_t maxCount);
    template <class tOut>
    void CollectCells(tOut& out, const GridBox& cells, cIVQMOccupantFilter* filter, const Box* box,
                      size_t maxCount);
    // The occupants of the city's own cells, each with a reference.
    void CollectCityOccupants(Occupants& out);
    bool AppendCells(ilist<cIVQMOccupant*>& list, const GridBox& cells, cIVQMOccupantFilter* filter,
                     const Box* box, uint32 maxCount);
    Box DefaultBox(float const* min, float const* max) const;
    Box CityCellsToBox(int const* min, int const* max) const;
    GridBox CellCornersToGrid(int const* min, int const* max, int zIndex) const;
    static GridBox BoxToGrid(const Box& box);
    // Calls fn for each until one answers false.
    static bool Offer(IterateCallback fn, void* data, const Occupants& occupants);
    void IterateCells(IterateCallback fn, void* data, const GridBox& cells, cIVQMOccupantFilter* filter,
                      const Box* box);
    // How the walk begun at layout picks cell (x, z), under the lock.
    CellPick IterationPick(IterationScratch& scratch, uint64 layout, const GridBox& cells, int x, int z,
                           cIVQMOccupantFilter* filter, const Box* box) const;
    // The entries of the cell a walk over cells reaches after (x, z), their
    // boxes only if box will test them.
    void PrefetchNextCell(const GridBox& cells, int x, int z, const Box* box) const;
    // Offers the cell's passing entries, newest first, with the lock held;
    // false once fn stops the walk or changes the layout.
    bool LendCell(IterateCallback fn, void* data, const GridBox& cells, int x, int z,
                  cIVQMOccupantFilter* filter, const Box& box);
    bool LendEachPassing(IterateCallback fn, void* data, const Cell& cell, cIVQMOccupantFilter* filter,
                         const Box& box);
    bool LendPicked(IterateCallback fn, void* data, const Cell& cell, cIVQMOccupantFilter* filter,
                    const Box& box, uintptr_t tags);
    std::unique_ptr<IterationScratch> TakeIterationScratch();
    void ReturnIterationScratch(std::unique_ptr<IterationScratch> scratch);

    // The saved record.
    void WriteCell(cIHBOStream& stream, const Cell& cell) const;
    static bool ReadHead(cIHBIStream& stream, RecordHead& head);
    static bool ReadGrid(cIHBIStream& stream, Grid& grid, LoadedOccupants& loaded);
    static bool ReadCell(cIHBIStream& stream, int x, int z, Cell& cell, LoadedOccupants& loaded);
    static void DropMisfiled(Grid& grid, LoadedOccupants& loaded);
    void ReleaseGrid(Grid& grid);

    bool mbInitialised = false;
    int32 mRefCount = 0;
    mutable cJXCriticalSection mLock;
    float mCityWidth = 0;
    float mCityDepth = 0;
    int32 mCellCountX = 0;
    int32 mCellCountZ = 0;
    int32 mCityCellCountX = 0;
    int32 mCityCellCountZ = 0;
    cVQMOccupantTypeFilter* mpTypeFilter = nullptr;
    Grid mGrid;
    // Counts the changes that move entries within or between cells, so that
    // a walk over borrowed entries can tell when its cell changed under it.
    uint64 mLayoutChanges = 0;
    // Counts the changes of the entries' box copies in place, so that a
    // walk calling out between entries picks the rest of a cell anew.
    uint64 mBoundsChanges = 0;
    std::vector<std::unique_ptr<IterationScratch>> mIterationScratch;
    // Walks offering occupants, and the references held until none is.
    uint32 mOfferingWalks = 0;
    Occupants mHeldBack;
};
