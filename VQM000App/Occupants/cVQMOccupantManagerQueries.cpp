#include "HBFrame/Jaxell/Memory/JXPrefetch.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <algorithm>
#include <cfloat>
#include <type_traits>

namespace
{
// A city cell's box is shrunk by this on every side, so that an occupant
// merely touching the cell is not taken for standing in it.
constexpr double kCityCellInset = 0.1;
// Axes of a query box.
constexpr int kGroundAxes = 2;
constexpr int kAllAxes = 3;

// Every line of an array, the last one too when the array does not begin
// on a line: a walk reads it first. Inlined, as a function doing nothing
// but prefetch counts as free of effects and its calls are dropped.
[[gnu::always_inline]] inline void PrefetchArray(const void* data, size_t bytes)
{
    JXPrefetchRange(data, bytes);
    __builtin_prefetch(static_cast<const char*>(data) + bytes - 1);
}

int ClampInt64(int64 value, int64 low, int64 high)
{
    return int(value < low ? low : value > high ? high : value);
}
} // namespace

// Every comparison is made and joined without branches: at the edges of a
// query about half the entries pass, which no branch predicts.
bool cVQMOccupantManager::StrictlyOverlaps(const Box& bounds, const Box& box, int axes)
{
    const auto overlapsOn = [&](int axis)
    { return (bounds.min[axis] < box.max[axis]) & (box.min[axis] < bounds.max[axis]); };
    const bool ground = overlapsOn(0) & overlapsOn(2);
    return axes == kAllAxes ? ground & overlapsOn(1) : ground;
}

// min.x <= x < max.x and min.z <= z < max.z: a point on the far edges lies
// outside.
bool cVQMOccupantManager::StandsOn(const Box& bounds, float x, float z)
{
    return bounds.min[0] <= x && x < bounds.max[0] && bounds.min[2] <= z && z < bounds.max[2];
}

cVQMOccupantManager::GridBox cVQMOccupantManager::BoxToGrid(const Box& box)
{
    return {ClampedWorldCell(box.min[0]), ClampedWorldCell(box.min[2]), ClampedWorldCell(box.max[0]),
            ClampedWorldCell(box.max[2])};
}

cVQMOccupantManager::Box cVQMOccupantManager::DefaultBox(float const* min, float const* max) const
{
    Box box{{0.0f, -FLT_MAX, 0.0f}, {mCityWidth, FLT_MAX, mCityDepth}};
    for (int axis = 0; axis < 3; ++axis)
    {
        if (min)
            box.min[axis] = min[axis];
        if (max)
            box.max[axis] = max[axis];
    }
    return box;
}

// Given corners are clamped into the city; a missing maximum is the city's
// cell count itself, one cell beyond its far edges.
cVQMOccupantManager::Box cVQMOccupantManager::CityCellsToBox(int const* min, int const* max) const
{
    const int64 counts[2] = {mCityCellCountX, mCityCellCountZ};
    int64 low[2] = {0, 0};
    int64 high[2] = {counts[0], counts[1]};
    for (int axis = 0; axis < 2; ++axis)
    {
        const int64 last = counts[axis] - 1 > 0 ? counts[axis] - 1 : 0;
        if (min)
            low[axis] = ClampInt64(min[axis], 0, last);
        if (max)
            high[axis] = ClampInt64(max[axis], 0, last);
    }
    const auto from = [](int64 cell) { return float(kCityCellSize * double(cell) + kCityCellInset); };
    const auto to = [](int64 cell) { return float(kCityCellSize * double(cell + 1) - kCityCellInset); };
    return {{from(low[0]), -FLT_MAX, from(low[1])}, {to(high[0]), FLT_MAX, to(high[1])}};
}

// World-cell corners, read from elements 0 and zIndex, clamped to the grid;
// missing ones give the city's own cells.
cVQMOccupantManager::GridBox cVQMOccupantManager::CellCornersToGrid(int const* min, int const* max,
                                                                    int zIndex) const
{
    GridBox cells{kCityMargin, kCityMargin, mCellCountX + kCityMargin - 1, mCellCountZ + kCityMargin - 1};
    if (min)
    {
        cells.x1 = min[0];
        cells.z1 = min[zIndex];
    }
    if (max)
    {
        cells.x2 = max[0];
        cells.z2 = max[zIndex];
    }
    return {ClampToGrid(cells.x1), ClampToGrid(cells.z1), ClampToGrid(cells.x2), ClampToGrid(cells.z2)};
}

template <class tTest>
bool cVQMOccupantManager::FirstInCell(cIVQMOccupant*& out, int x, int z, cIVQMOccupantFilter* filter,
                                      tTest test)
{
    const Cell* cell = FindCell(x, z);
    if (!cell || cell->empty())
        return false;
    // The newest addresses are asked for while their boxes are tested.
    __builtin_prefetch(cell->TaggedData() + cell->size() - 1);
    for (size_t i = cell->size(); i-- > 0;)
    {
        if (!test(cell->Bounds(i)))
            continue;
        cIVQMOccupant* occupant = OccupantOf(cell->Tagged(i));
        if (Includes(filter, occupant))
        {
            occupant->AddRef();
            out = occupant;
            return true;
        }
    }
    return false;
}

bool cVQMOccupantManager::GetFirstOccupantByPosition(cIVQMOccupant*& out, float x, float z, uint32 type)
{
    cJXAutoLock lock(mLock);
    return mbInitialised && GetFirstOccupantByPosition(out, x, z, TypeFilter(type));
}

bool cVQMOccupantManager::GetFirstOccupantByPosition(cIVQMOccupant*& out, float x, float z,
                                                     cIVQMOccupantFilter* filter)
{
    cJXAutoLock lock(mLock);
    int cx, cz;
    return mbInitialised && WorldCellOf(x, z, cx, cz) &&
           FirstInCell(out, cx, cz, filter, [x, z](const Box& bounds) { return StandsOn(bounds, x, z); });
}

bool cVQMOccupantManager::GetFirstOccupant(cIVQMOccupant*& out, int x, int z, uint32 type)
{
    cJXAutoLock lock(mLock);
    return mbInitialised && GetFirstOccupant(out, x, z, TypeFilter(type));
}

bool cVQMOccupantManager::GetFirstOccupant(cIVQMOccupant*& out, int x, int z, cIVQMOccupantFilter* filter)
{
    cJXAutoLock lock(mLock);
    return mbInitialised && FirstInCell(out, x, z, filter, [](const Box&) { return true; });
}

bool cVQMOccupantManager::GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int cx, int cz, uint32 type)
{
    cJXAutoLock lock(mLock);
    return mbInitialised && GetFirstOccupantByStandardCityCell(out, cx, cz, TypeFilter(type));
}

bool cVQMOccupantManager::GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int cx, int cz,
                                                             cIVQMOccupantFilter* filter)
{
    const float x1 = float(kCityCellSize * double(cx) + kCityCellInset);
    const float z1 = float(kCityCellSize * double(cz) + kCityCellInset);
    const Box box{{x1, -FLT_MAX, z1},
                  {float(kCityCellSize * double(cx + int64(1)) - kCityCellInset), FLT_MAX,
                   float(kCityCellSize * double(cz + int64(1)) - kCityCellInset)}};
    cJXAutoLock lock(mLock);
    int x, z;
    return mbInitialised && WorldCellOf(x1, z1, x, z) &&
           FirstInCell(out, x, z, filter,
                       [&box](const Box& bounds) { return StrictlyOverlaps(bounds, box, kGroundAxes); });
}

bool cVQMOccupantManager::GetFirstOccupantByStandardCityCells(cIVQMOccupant*& out, int const* min,
                                                              int const* max, uint32 type)
{
    cJXAutoLock lock(mLock);
    return mbInitialised && GetFirstOccupantByStandardCityCells(out, min, max, TypeFilter(type));
}

bool cVQMOccupantManager::GetFirstOccupantByStandardCityCells(cIVQMOccupant*& out, int const* min,
                                                              int const* max, cIVQMOccupantFilter* filter)
{
    cJXAutoLock lock(mLock);
    if (!mbInitialised)
        return false;
    const Box box = CityCellsToBox(min, max);
    const GridBox cells = BoxToGrid(box);
    const auto overlaps = [&box](const Box& bounds) { return StrictlyOverlaps(bounds, box, kGroundAxes); };
    for (int x = cells.x1; x <= cells.x2; ++x)
        for (int z = cells.z1; z <= cells.z2; ++z)
            if (FirstInCell(out, x, z, filter, overlaps))
                return true;
    return false;
}

inline bool cVQMOccupantManager::MeetsFirst(uintptr_t tagged, const CellPick& pick)
{
    if (IsSingleCellEntry(tagged))
        return true;
    if (pick.seen)
        return pick.seen->insert(OccupantOf(tagged));
    if (!HasTags(tagged, pick.tags))
        return false;
    if (pick.met)
        pick.met->push_back(OccupantOf(tagged));
    return true;
}

void cVQMOccupantManager::PickEntries(const Cell& cell, size_t begin, size_t end, const Box* box,
                                      uintptr_t tags, CellPicks& picks)
{
    const uintptr_t* tagged = cell.TaggedData();
    // Every entry is written and the counts tell which stay.
    const auto pick = [&](auto overlaps)
    {
        size_t taken = 0, met = 0;
        for (size_t i = end; i-- > begin;)
        {
            const bool first = HasTags(tagged[i], tags);
            picks.taken[taken] = uint32(i);
            taken += first & overlaps(i);
            picks.met[met] = OccupantOf(tagged[i]);
            met += first & !IsSingleCellEntry(tagged[i]);
        }
        picks.takenCount = taken;
        picks.metCount = met;
    };
    if (box && !cell.AllStrictlyOverlap(*box))
        pick([&cell, box](size_t i) { return StrictlyOverlaps(cell.Bounds(i), *box, kAllAxes); });
    else
        pick([](size_t) { return true; });
}

// Inlined: a walk calls it for every entry it takes.
template <class tOut>
[[gnu::always_inline]] inline void
cVQMOccupantManager::TakeIncluded(tOut& out, size_t& taken, cIVQMOccupant* occupant, const CellPick& pick)
{
    if (!Includes(pick.filter, occupant))
        return;
    if (pick.referenced)
        occupant->AddRef();
    out.push_back(occupant);
    ++taken;
}

// With neither a filter to ask nor references to take, every picked entry is
// taken: a vector is grown once and written straight, rather than pushed to
// one by one through the caller's count.
template <class tOut>
void cVQMOccupantManager::TakePicked(tOut& out, size_t& taken, const Cell& cell, const CellPicks& picks,
                                     const CellPick& pick, size_t maxCount)
{
    const uintptr_t* tagged = cell.TaggedData();
    if constexpr (std::is_same_v<tOut, Occupants>)
        if (!pick.filter && !pick.referenced)
        {
            const size_t count = std::min(picks.takenCount, maxCount - taken);
            const size_t at = out.size();
            out.resize(at + count);
            cIVQMOccupant** to = out.data() + at;
            for (size_t k = 0; k < count; ++k)
                to[k] = OccupantOf(tagged[picks.taken[k]]);
            taken += count;
            return;
        }
    for (size_t k = 0; k < picks.takenCount && taken < maxCount; ++k)
        TakeIncluded(out, taken, OccupantOf(tagged[picks.taken[k]]), pick);
}

template <class tOut>
void cVQMOccupantManager::CollectCellBySet(tOut& out, size_t& taken, const Cell& cell, const CellPick& pick,
                                           size_t maxCount)
{
    for (size_t i = cell.size(); i-- > 0 && taken < maxCount;)
    {
        if (!MeetsFirst(cell.Tagged(i), pick) ||
            (pick.box && !StrictlyOverlaps(cell.Bounds(i), *pick.box, kAllAxes)))
            continue;
        TakeIncluded(out, taken, OccupantOf(cell.Tagged(i)), pick);
    }
}

// Walks one cell in list order, appending to out until taken reaches
// maxCount. The entry's place, or the set, is asked before the filter, so
// that an occupant over several cells is taken only the first time it is met.
template <class tOut>
void cVQMOccupantManager::CollectCell(tOut& out, size_t& taken, int x, int z, const CellPick& pick,
                                      size_t maxCount)
{
    const Cell* cell = FindCell(x, z);
    if (!cell)
        return;
    if (pick.seen)
        return CollectCellBySet(out, taken, *cell, pick, maxCount);
    CellPicks picks;
    for (size_t end = cell->size(); end > 0 && taken < maxCount;)
    {
        const size_t begin = end > CellPicks::kRun ? end - CellPicks::kRun : 0;
        PickEntries(*cell, begin, end, pick.box, pick.tags, picks);
        if (pick.met)
            pick.met->insert(pick.met->end(), picks.met, picks.met + picks.metCount);
        // Occupants lie all over the heap: those taken are asked for first,
        // so that the loads of taking their references overlap.
        if (pick.referenced)
            for (size_t k = 0; k < picks.takenCount; ++k)
                JXPrefetchObject(OccupantOf(cell->Tagged(picks.taken[k])));
        TakePicked(out, taken, *cell, picks, pick, maxCount);
        end = begin;
    }
}

// Straight into the caller's container, so that a query allocates nothing
// but what it hands out.
template <class tOut>
void cVQMOccupantManager::CollectCells(tOut& out, const GridBox& cells, cIVQMOccupantFilter* filter,
                                       const Box* box, size_t maxCount)
{
    size_t taken = 0;
    for (int x = cells.x1; x <= cells.x2; ++x)
        for (int z = cells.z1; z <= cells.z2; ++z)
            CollectCell(out, taken, x, z,
                        {filter, box, FirstMeetingTags(cells, x, z), nullptr, nullptr, true}, maxCount);
}

void cVQMOccupantManager::CollectCityOccupants(Occupants& out)
{
    int x1, z1, x2, z2;
    GetOccupantManagerCellBounds(x1, z1, x2, z2);
    const GridBox city{ClampToGrid(x1), ClampToGrid(z1), ClampToGrid(x2), ClampToGrid(z2)};
    CollectCells(out, city, nullptr, nullptr, SIZE_MAX);
}

bool cVQMOccupantManager::AppendCells(ilist<cIVQMOccupant*>& list, const GridBox& cells,
                                      cIVQMOccupantFilter* filter, const Box* box, uint32 maxCount)
{
    if (!mbInitialised || maxCount == 0)
        return false;
    CollectCells(list, cells, filter, box, maxCount);
    return true;
}

bool cVQMOccupantManager::GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max,
                                             uint32 type, uint32 maxCount)
{
    cJXAutoLock lock(mLock);
    return mbInitialised && GetOccupantsByBBox(list, min, max, type ? TypeFilter(type) : nullptr, maxCount);
}

bool cVQMOccupantManager::GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max,
                                             cIVQMOccupantFilter* filter, uint32 maxCount)
{
    cJXAutoLock lock(mLock);
    const Box box = DefaultBox(min, max);
    return AppendCells(list, BoxToGrid(box), filter, &box, maxCount);
}

bool cVQMOccupantManager::GetOccupantsByOccupantManagerCells(ilist<cIVQMOccupant*>& list, int const* min,
                                                             int const* max, uint32 type, uint32 maxCount)
{
    cJXAutoLock lock(mLock);
    return mbInitialised &&
           GetOccupantsByOccupantManagerCells(list, min, max, type ? TypeFilter(type) : nullptr, maxCount);
}

bool cVQMOccupantManager::GetOccupantsByOccupantManagerCells(ilist<cIVQMOccupant*>& list, int const* min,
                                                             int const* max, cIVQMOccupantFilter* filter,
                                                             uint32 maxCount)
{
    cJXAutoLock lock(mLock);
    return AppendCells(list, CellCornersToGrid(min, max, 1), filter, nullptr, maxCount);
}

bool cVQMOccupantManager::GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min,
                                                          int const* max, uint32 type, uint32 maxCount)
{
    cJXAutoLock lock(mLock);
    return mbInitialised &&
           GetOccupantsByStandardCityCells(list, min, max, type ? TypeFilter(type) : nullptr, maxCount);
}

bool cVQMOccupantManager::GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min,
                                                          int const* max, cIVQMOccupantFilter* filter,
                                                          uint32 maxCount)
{
    cJXAutoLock lock(mLock);
    const Box box = CityCellsToBox(min, max);
    return AppendCells(list, BoxToGrid(box), filter, &box, maxCount);
}

bool cVQMOccupantManager::Offer(IterateCallback fn, void* data, const Occupants& occupants)
{
    for (cIVQMOccupant* occupant : occupants)
        if (!fn(occupant, data))
            return false;
    return true;
}

// Asked for while this cell is walked: the whole of it, as a walk reads
// every entry, from a block of its own somewhere on the heap. Inlined, for
// the same reason as PrefetchArray.
[[gnu::always_inline]] inline void cVQMOccupantManager::PrefetchNextCell(const GridBox& cells, int x, int z,
                                                                         const Box* box) const
{
    const Cell* cell = z < cells.z2 ? FindCell(x, z + 1) : x < cells.x2 ? FindCell(x + 1, cells.z1) : nullptr;
    if (!cell || cell->empty())
        return;
    PrefetchArray(cell->TaggedData(), cell->size() * sizeof(uintptr_t));
    if (box && !cell->AllStrictlyOverlap(*box))
        PrefetchArray(cell->BoundsData(), cell->size() * sizeof(Box));
}

// One cell at a time: collect under the lock, then offer. Callers that hold
// the lock already keep it across the offers. No reference is taken for
// each occupant: those the callbacks take out of the grid stay alive until
// the walk ends.
void cVQMOccupantManager::IterateCells(IterateCallback fn, void* data, const GridBox& cells,
                                       cIVQMOccupantFilter* filter, const Box* box)
{
    std::unique_ptr<IterationScratch> scratch = TakeIterationScratch();
    const uint64 layout = BeginOffering();
    Occupants& found = scratch->found;
    bool going = true;
    for (int x = cells.x1; going && x <= cells.x2; ++x)
        for (int z = cells.z1; going && z <= cells.z2; ++z)
        {
            found.clear();
            {
                cJXAutoLock lock(mLock);
                size_t taken = 0;
                PrefetchNextCell(cells, x, z, box);
                CollectCell(found, taken, x, z, IterationPick(*scratch, layout, cells, x, z, filter, box),
                            SIZE_MAX);
            }
            going = Offer(fn, data, found);
        }
    EndOffering();
    ReturnIterationScratch(std::move(scratch));
}

// While the layout stays as the walk found it, each occupant is taken in the
// first cell of the walk that lists it, as a walk under the lock takes it. A
// callback may move an occupant between cells, so once the layout changed a
// set remembers whom the walk met, starting with those met so far.
cVQMOccupantManager::CellPick cVQMOccupantManager::IterationPick(IterationScratch& scratch, uint64 layout,
                                                                 const GridBox& cells, int x, int z,
                                                                 cIVQMOccupantFilter* filter,
                                                                 const Box* box) const
{
    if (!scratch.layoutChanged && layout != mLayoutChanges)
    {
        scratch.layoutChanged = true;
        for (cIVQMOccupant* occupant : scratch.met)
            scratch.seen.insert(occupant);
    }
    if (scratch.layoutChanged)
        return {filter, box, 0, &scratch.seen, nullptr, false};
    return {filter, box, FirstMeetingTags(cells, x, z), nullptr, &scratch.met, false};
}

// In the walk's first cell every entry is met first and nearly every box
// passes: a plain loop, which tests each entry as it reaches it, predicts
// well there. Elsewhere the entries are picked in runs.
bool cVQMOccupantManager::LendCell(IterateCallback fn, void* data, const GridBox& cells, int x, int z,
                                   cIVQMOccupantFilter* filter, const Box& box)
{
    const Cell* cell = FindCell(x, z);
    if (!cell)
        return true;
    PrefetchNextCell(cells, x, z, &box);
    const uintptr_t tags = FirstMeetingTags(cells, x, z);
    return tags == 0 ? LendEachPassing(fn, data, *cell, filter, box)
                     : LendPicked(fn, data, *cell, filter, box, tags);
}

bool cVQMOccupantManager::LendEachPassing(IterateCallback fn, void* data, const Cell& cell,
                                          cIVQMOccupantFilter* filter, const Box& box)
{
    const uint64 layout = mLayoutChanges;
    for (size_t i = cell.size(); i-- > 0;)
    {
        cIVQMOccupant* occupant = OccupantOf(cell.Tagged(i));
        if (StrictlyOverlaps(cell.Bounds(i), box, kAllAxes) && Includes(filter, occupant) &&
            (!fn(occupant, data) || layout != mLayoutChanges))
            return false;
    }
    return true;
}

// A callback may move an occupant within its cells, which keeps the layout
// but may take an entry still ahead into the box or out of it: the rest of
// the cell is then picked by the boxes as they are now.
bool cVQMOccupantManager::LendPicked(IterateCallback fn, void* data, const Cell& cell,
                                     cIVQMOccupantFilter* filter, const Box& box, uintptr_t tags)
{
    const uint64 layout = mLayoutChanges;
    CellPicks picks;
    for (size_t end = cell.size(); end > 0;)
    {
        const uint64 bounds = mBoundsChanges;
        size_t next = end > CellPicks::kRun ? end - CellPicks::kRun : 0;
        PickEntries(cell, next, end, &box, tags, picks);
        for (size_t k = 0; k < picks.takenCount; ++k)
        {
            const size_t i = picks.taken[k];
            cIVQMOccupant* occupant = OccupantOf(cell.Tagged(i));
            if (Includes(filter, occupant) && (!fn(occupant, data) || layout != mLayoutChanges))
                return false;
            if (bounds != mBoundsChanges)
            {
                next = i;
                break;
            }
        }
        end = next;
    }
    return true;
}

// Nothing changes the layout unnoticed while the lock is held, so every
// occupant is offered in the first cell that meets it.
bool cVQMOccupantManager::LendOccupantsByBBox(IterateCallback fn, void* data, float const* min,
                                              float const* max, cIVQMOccupantFilter* filter)
{
    cJXAutoLock lock(mLock);
    if (!mbInitialised)
        return true;
    if (!fn || !min || !max)
        return false;
    const Box box = DefaultBox(min, max);
    const GridBox cells = BoxToGrid(box);
    const uint64 layout = mLayoutChanges;
    bool going = true;
    for (int x = cells.x1; going && x <= cells.x2; ++x)
        for (int z = cells.z1; going && z <= cells.z2; ++z)
            going = LendCell(fn, data, cells, x, z, filter, box);
    return layout == mLayoutChanges;
}

std::unique_ptr<cVQMOccupantManager::IterationScratch> cVQMOccupantManager::TakeIterationScratch()
{
    {
        cJXAutoLock lock(mLock);
        if (!mIterationScratch.empty())
        {
            auto scratch = std::move(mIterationScratch.back());
            mIterationScratch.pop_back();
            return scratch;
        }
    }
    return std::make_unique<IterationScratch>();
}

void cVQMOccupantManager::ReturnIterationScratch(std::unique_ptr<IterationScratch> scratch)
{
    scratch->seen.clear();
    scratch->met.clear();
    scratch->layoutChanged = false;
    scratch->found.clear();
    cJXAutoLock lock(mLock);
    mIterationScratch.push_back(std::move(scratch));
}

// The type forms of the iterations take a filter of their own: the shared
// one could change type while they call back.
bool cVQMOccupantManager::IterateOccupantsByBBox(IterateCallback fn, void* data, float const* min,
                                                 float const* max, uint32 type)
{
    if (!IsInitialised())
        return false;
    const auto filter = type ? NewTypeFilter(type) : cJXAutoRefCount<cIVQMOccupantFilter>();
    return IterateOccupantsByBBox(fn, data, min, max, filter);
}

bool cVQMOccupantManager::IterateOccupantsByBBox(IterateCallback fn, void* data, float const* min,
                                                 float const* max, cIVQMOccupantFilter* filter)
{
    if (!IsInitialised())
        return true;
    if (!fn || !min || !max)
        return false;
    const Box box = DefaultBox(min, max);
    IterateCells(fn, data, BoxToGrid(box), filter, &box);
    return true;
}

// Its own filter too: a callback may use the type forms on this thread.
bool cVQMOccupantManager::IterateOccupants(IterateCallback fn, void* data, int const* min, int const* max,
                                           uint32 type)
{
    if (!IsInitialised())
        return false;
    const auto filter = type ? NewTypeFilter(type) : cJXAutoRefCount<cIVQMOccupantFilter>();
    return IterateOccupants(fn, data, min, max, filter);
}

bool cVQMOccupantManager::IterateOccupants(IterateCallback fn, void* data, int const* min, int const* max,
                                           cIVQMOccupantFilter* filter)
{
    cJXAutoLock lock(mLock);
    if (!mbInitialised)
        return true;
    if (!fn)
        return false;
    IterateCells(fn, data, CellCornersToGrid(min, max, 2), filter, nullptr);
    return true;
}

bool cVQMOccupantManager::IterateOccupantsByStandardCityCell(IterateCallback fn, void* data, int const* min,
                                                             int const* max, cIVQMOccupantFilter* filter)
{
    Box box;
    {
        cJXAutoLock lock(mLock);
        if (!mbInitialised)
            return false;
        box = CityCellsToBox(min, max);
    }
    return IterateOccupantsByBBox(fn, data, box.min, box.max, filter);
}

bool cVQMOccupantManager::IterateOccupantsByStandardCityCell(IterateCallback fn, void* data, int const* min,
                                                             int const* max, uint32 type)
{
    if (!IsInitialised())
        return false;
    const auto filter = type ? NewTypeFilter(type) : cJXAutoRefCount<cIVQMOccupantFilter>();
    return IterateOccupantsByStandardCityCell(fn, data, min, max, filter);
}

uint64 cVQMOccupantManager::BeginOffering()
{
    cJXAutoLock lock(mLock);
    ++mOfferingWalks;
    return mLayoutChanges;
}

void cVQMOccupantManager::EndOffering()
{
    Occupants released;
    {
        cJXAutoLock lock(mLock);
        if (--mOfferingWalks == 0)
            released.swap(mHeldBack);
    }
    ReleaseAll(released);
}

bool cVQMOccupantManager::IsInitialised() const
{
    cJXAutoLock lock(mLock);
    return mbInitialised;
}
