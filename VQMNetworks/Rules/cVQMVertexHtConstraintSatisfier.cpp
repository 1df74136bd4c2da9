/*
 * Turns a set of vertices and the constraints between them into one height per vertex by narrowing
 * intervals. Init supplies the starting interval, vertices are added next, and constraints follow,
 * because an insert acts on vertices already in mToSolve. Solve first pushes every interval
 * through the constraints until nothing moves, then fixes one vertex at a time and pushes the
 * effect of each choice onward. A vertex whose interval shrinks to a single height during
 * propagation waits in mPotentiallySolved, and fixed vertices move from mToSolve to mSolved. Solve
 * ends by dropping the vertices still unsolved and all constraints, on success and on failure,
 * while mSolved stays readable.
 */
#include "VQMNetworks/Rules/cVQMVertexHtConstraintSatisfier.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using tHtRange = cVQMVertexHtConstraintSatisfier::tHtRange;

// A range no intersection can reopen: a vertex given a non-finite height
// keeps it, and the solve fails there instead of inventing a height.
constexpr tHtRange kRefusedRange{std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};

// NaN and both infinities count as not finite. The order of the two ends is not looked at here.
bool IsFiniteRange(float low, float high)
{
    return std::isfinite(low) && std::isfinite(high);
}

// Low above high by no more than the tolerance counts as the single height low.
bool SnapWithinTolerance(tHtRange& range)
{
    if (range.low <= range.high)
        return true;
    // With low 5.005 and high 5 the gap is inside the tolerance and the range becomes the single
    // height 5.005; with low 5.5 and high 5 it is left crossed, which later reads as empty.
    if (range.low - range.high > cVQMVertexHtConstraintSatisfier::kTolerance)
        return false;
    range.high = range.low;
    return true;
}

// Expects vertex to be one of the two ends; any other value would yield first.
int PartnerOf(int vertex, int first, int second)
{
    return vertex == first ? second : first;
}
} // namespace

// The ends are written before the check, so a failed intersection leaves the range crossed.
// Callers that ignore the result rely on this, since IsEmpty still reports the conflict later.
// Because of the snap to low, the result can lie just outside other: [5.005, 8] cut with [5, 5]
// ends as [5.005, 5.005].
bool cVQMVertexHtConstraintSatisfier::tHtRange::Intersect(const tHtRange& other, bool& changed)
{
    changed = false;
    if (other.low > low)
    {
        low = other.low;
        changed = true;
    }
    if (high > other.high)
    {
        high = other.high;
        changed = true;
    }
    return SnapWithinTolerance(*this);
}

cVQMVertexHtConstraintSatisfier::~cVQMVertexHtConstraintSatisfier()
{
    Shutdown();
}

// Refuses a second call until Shutdown has run, so the default range cannot change between
// vertices of one setup.
bool cVQMVertexHtConstraintSatisfier::Init(float defaultLow, float defaultHigh)
{
    if (mbInitialized || !IsFiniteRange(defaultLow, defaultHigh))
        return false;
    mDefaultLow = defaultLow;
    mDefaultHigh = defaultHigh;
    mbInitialized = true;
    return true;
}

bool cVQMVertexHtConstraintSatisfier::Shutdown()
{
    // Makes repeated calls harmless, including the one from the destructor after an explicit
    // Shutdown.
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    DeleteConstraintsAndOtherTemporaryData();
    mSolved.Clear();
    mSolvedCursor = 0;
    return true;
}

// The first add of a vertex wins: adding it again keeps its initial height, range and flags, so
// constraints gathered so far survive.
void cVQMVertexHtConstraintSatisfier::AddVertexToSolve(int vertex, float initialHeight)
{
    if (mToSolve.Contains(vertex))
        return;
    tToSolveVertInfo info;
    info.range = std::isfinite(initialHeight) ? tHtRange{mDefaultLow, mDefaultHigh} : kRefusedRange;
    info.initialHeight = initialHeight;
    info.flags = kHasRange;
    mToSolve.Set(vertex, info);
}

// Fixing is a range of zero width, so it still has to agree with the default range and earlier
// bounds. With defaults [0, 100], a height of 12 gives [12, 12], while 101 leaves an empty range
// that makes Solve return false. If the vertex was added before, its earlier initial height stays
// and only the range narrows.
void cVQMVertexHtConstraintSatisfier::InsertFixedVertex(int vertex, float height)
{
    AddVertexToSolve(vertex, height);
    InsertRangeConstraint(vertex, height, height);
}

void cVQMVertexHtConstraintSatisfier::InsertRangeConstraint(int vertex, float low, float high)
{
    tToSolveVertInfo* info = mToSolve.Find(vertex);
    if (!info)
        return;
    info->flags |= kHasRange;
    if (!IsFiniteRange(low, high))
    {
        // Overwrites whatever range was there; later inserts cannot widen it again, because
        // Intersect only raises low and lowers high.
        info->range = kRefusedRange;
        return;
    }
    bool changed;
    // An empty result stays in the range, and the solve fails there.
    info->range.Intersect({low, high}, changed);
}

// A preference never narrows the range and cannot make the solve fail; it is read only by
// ChooseHeight when the vertex is picked. A later call replaces an earlier one.
void cVQMVertexHtConstraintSatisfier::InsertPreferredValueConstraint(int vertex, float value)
{
    if (tToSolveVertInfo* info = mToSolve.Find(vertex))
    {
        info->flags |= kHasPreferredValue;
        info->preferredValue = value;
    }
}

void cVQMVertexHtConstraintSatisfier::InsertPreferredRangeConstraint(int vertex, float low, float high)
{
    if (tToSolveVertInfo* info = mToSolve.Find(vertex))
    {
        info->flags |= kHasPreferredRange;
        info->preferredRange = {low, high};
    }
}

// Equality is kept as disjoint sets, so a = b followed by b = c puts all three in one set and a
// change of a reaches c in one step. A vertex not in mToSolve still becomes a member and links the
// others, but it gets no flag and so never starts an update itself.
void cVQMVertexHtConstraintSatisfier::InsertEqualityConstraint(int a, int b)
{
    for (int vertex : {a, b})
        if (tToSolveVertInfo* info = mToSolve.Find(vertex))
            info->flags |= kInEqualitySet;
    const auto setA = FindEqualitySet(a);
    const auto setB = FindEqualitySet(b);
    const auto none = mEqualitySets.end();
    if (setA != none && setB != none)
    {
        // When both are already in the same set there is nothing to add, and merging a set into
        // itself would erase it.
        if (setA != setB)
            MergeIntoSet(setA, setB);
    }
    else if (setA != none)
        AddToSet(setA, b);
    else if (setB != none)
        AddToSet(setB, a);
    else
    {
        // The new set goes into a std::list, whose iterators stay valid while other sets come and
        // go; mEqualitySetOf depends on that.
        const auto set = mEqualitySets.emplace(mEqualitySets.end());
        AddToSet(set, a);
        AddToSet(set, b);
    }
}

// Limits the height difference of two vertices in both directions. Both must already be in
// mToSolve, otherwise no constraint is stored.
void cVQMVertexHtConstraintSatisfier::InsertSlopeConstraint(int a, int b, float maxDifference)
{
    if (a == b)
        return;
    for (int vertex : {a, b})
    {
        tToSolveVertInfo* info = mToSolve.Find(vertex);
        if (!info)
            return;
        info->flags |= kHasSlope;
    }
    const int64 existing = mSlopeConstraints.FindNaming(
        a, [&](const tSlopeConstraint& slope)
        { return (slope.a == a && slope.b == b) || (slope.a == b && slope.b == a); });
    if (existing >= 0)
    {
        // One record per pair, whichever way round it is named: limits of 2 for (a, b) and then
        // 1.5 for (b, a) leave a single limit of 1.5.
        float& kept = mSlopeConstraints.Get(uint32(existing)).maxDifference;
        kept = std::min(kept, maxDifference);
    }
    else
        mSlopeConstraints.Append({a, b, maxDifference}, {a, b});
}

// Bounds the second difference: h(a) - 2·h(middle) + h(c) stays within plus or minus
// maxSecondDifference. The three vertices must differ, so that once one is known, the bound left
// over concerns a pair of two others.
void cVQMVertexHtConstraintSatisfier::InsertSmoothnessConstraint(int a, int middle, int c,
                                                                 float maxSecondDifference)
{
    if (a == middle || a == c || middle == c)
        return;
    for (int vertex : {a, middle, c})
    {
        tToSolveVertInfo* info = mToSolve.Find(vertex);
        if (!info)
            return;
        info->flags |= kHasSmoothness;
    }
    const int64 existing = mSmoothnessConstraints.FindNaming(middle,
                                                             [&](const tSmoothnessConstraint& smooth)
                                                             {
                                                                 // The ends may be swapped because the expression is
                                                                 // symmetric in them, but the middle counts double
                                                                 // and has to match.
                                                                 return smooth.middle == middle &&
                                                                        ((smooth.a == a && smooth.c == c) ||
                                                                         (smooth.a == c && smooth.c == a));
                                                             });
    if (existing >= 0)
    {
        float& kept = mSmoothnessConstraints.Get(uint32(existing)).maxSecondDifference;
        kept = std::min(kept, maxSecondDifference);
    }
    else
        mSmoothnessConstraints.Append({a, middle, c, maxSecondDifference}, {a, middle, c});
}

// With no vertices to solve this returns true. Heights from an earlier Solve are not cleared here,
// nor is the cursor of the solved list moved.
bool cVQMVertexHtConstraintSatisfier::Solve()
{
    bool solved = DoInitialConstraintPropagation();
    while (solved && !mToSolve.Empty())
    {
        int vertex;
        float height;
        bool changed;
        solved = PickASolution(vertex, height, changed);
        // A queued vertex comes back with changed false, since its height already went through the
        // constraints when it was queued. Only a height newly chosen from a wider range has to be
        // pushed on.
        if (solved && changed)
        {
            tVertexSet picked{vertex};
            solved = PropagateRangeConstraintsOfVerts(picked);
        }
        if (solved)
            MarkSolution(vertex, height);
    }
    DeleteConstraintsAndOtherTemporaryData();
    return solved;
}

// Leaves height untouched when the vertex has no solution.
bool cVQMVertexHtConstraintSatisfier::GetHeight(int vertex, float& height) const
{
    const float* found = mSolved.Find(vertex);
    if (!found)
        return false;
    height = *found;
    return true;
}

void cVQMVertexHtConstraintSatisfier::RewindSolvedVertexList()
{
    mSolvedCursor = 0;
}

// The cursor is a slot position, not a count, so slots that are no longer live are stepped over.
// It keeps its place between calls until it is rewound.
bool cVQMVertexHtConstraintSatisfier::GetNextSolvedVertexAndItsHeight(int& vertex, float& height)
{
    while (mSolvedCursor < mSolved.End() && !mSolved.IsLiveAt(mSolvedCursor))
        ++mSolvedCursor;
    if (mSolvedCursor >= mSolved.End())
        return false;
    vertex = mSolved.At(mSolvedCursor).first;
    height = mSolved.At(mSolvedCursor).second;
    ++mSolvedCursor;
    return true;
}

// Starting from every vertex lets bounds given before a constraint was inserted still reach its
// partners, and finds ranges that already became empty during the inserts.
bool cVQMVertexHtConstraintSatisfier::DoInitialConstraintPropagation()
{
    tVertexSet all;
    mToSolve.ForEach([&](int vertex, tToSolveVertInfo&) { all.insert(vertex); });
    return PropagateRangeConstraintsOfVerts(all);
}

// Works in waves: the vertices narrowed while one wave is handled form the next, until a wave
// narrows nothing. The caller's set is emptied by the swap. Collecting into a separate set keeps
// the one being iterated unchanged.
bool cVQMVertexHtConstraintSatisfier::PropagateRangeConstraintsOfVerts(tVertexSet& vertices)
{
    tVertexSet current;
    current.swap(vertices);
    tVertexSet narrowed;
    while (!current.empty())
    {
        for (int vertex : current)
        {
            const tToSolveVertInfo* info = mToSolve.Find(vertex);
            if (!info)
                continue;
            const tHtRange range = info->range;
            if (range.IsEmpty())
                return false;
            // A single height uses the overload that also removes the constraints it has
            // satisfied; a wider range leaves them in place, as it may narrow again.
            if (range.low == range.high)
            {
                if (!UpdateConstraints(vertex, range.low, info->flags, narrowed))
                    return false;
                // A vertex chosen by PickASolution already carries kFixedOrQueued and is stored by
                // Solve itself, so it must not enter the queue as well.
                if (!(mToSolve.Find(vertex)->flags & kFixedOrQueued))
                    MarkPotentiallySolved(vertex, range.low);
            }
            else if (!UpdateConstraints(vertex, range, info->flags, narrowed))
                return false;
        }
        current.clear();
        current.swap(narrowed);
    }
    return true;
}

bool cVQMVertexHtConstraintSatisfier::UpdateConstraints(int vertex, float height, uint32 flags,
                                                        tVertexSet& narrowed)
{
    return UpdateConstraints(vertex, {height, height}, flags, true, narrowed);
}

bool cVQMVertexHtConstraintSatisfier::UpdateConstraints(int vertex, const tHtRange& range, uint32 flags,
                                                        tVertexSet& narrowed)
{
    return UpdateConstraints(vertex, range, flags, false, narrowed);
}

// The flags come by value, so clearing kInEqualitySet in the equality step does not affect the
// rest of this call. The first smoothness step files bounds on the two other vertices, which do
// not name this one; they take effect when either of those is updated. The two steps after it
// apply the pair bounds that name this vertex, filed earlier by updates of its neighbours.
bool cVQMVertexHtConstraintSatisfier::UpdateConstraints(int vertex, const tHtRange& range, uint32 flags,
                                                        bool consume, tVertexSet& narrowed)
{
    if ((flags & kInEqualitySet) && !UpdateEqualityConstraints(vertex, range, consume, narrowed))
        return false;
    if ((flags & kHasSlope) && !UpdateSlopeConstraints(vertex, range, consume, narrowed))
        return false;
    if (!(flags & kHasSmoothness))
        return true;
    return UpdateSmoothnessConstraints(vertex, range, consume) &&
           UpdateMidFixedSmoothnessConstraints(vertex, range, consume, narrowed) &&
           UpdateEndFixedSmoothnessConstraints(vertex, range, consume, narrowed);
}

bool cVQMVertexHtConstraintSatisfier::UpdateEqualityConstraints(int vertex, const tHtRange& range,
                                                                bool consume, tVertexSet& narrowed)
{
    const auto set = FindEqualitySet(vertex);
    if (set == mEqualitySets.end())
        return true;
    for (int member : *set)
        if (member != vertex && !NarrowVertex(member, range, narrowed))
            return false;
    if (!consume)
        return true;
    // The members now carry the height itself; the set has done its work.
    for (int member : *set)
        if (tToSolveVertInfo* info = mToSolve.Find(member))
            info->flags &= ~kInEqualitySet;
    // Has to come after the flags are cleared, because it destroys the set being walked.
    RemoveSet(set);
    return true;
}

// The narrow callback may clear applied to keep a constraint although consume is set. Removal only
// marks the record, so the walk over the list's indices is not disturbed.
template <class tRecord, class tNarrow>
bool cVQMVertexHtConstraintSatisfier::NarrowPartners(cVQMVertexConstraintList<tRecord>& constraints,
                                                     int vertex, bool consume, tNarrow narrow)
{
    return constraints.ForEachNaming(vertex,
                                     [&](uint32 index, const tRecord& record)
                                     {
                                         bool applied = true;
                                         if (!narrow(record, applied))
                                             return false;
                                         if (consume && applied)
                                             constraints.Remove(index);
                                         return true;
                                     });
}

bool cVQMVertexHtConstraintSatisfier::UpdateSlopeConstraints(int vertex, const tHtRange& range, bool consume,
                                                             tVertexSet& narrowed)
{
    return NarrowPartners(
        mSlopeConstraints, vertex, consume,
        [&](const tSlopeConstraint& slope, bool& applied)
        {
            const int partner = PartnerOf(vertex, slope.a, slope.b);
            // Negative IDs name no vertex; the constraint waits for its other end.
            applied = partner >= 0;
            // A vertex at exactly 10 with a limit of 2 confines its partner to [8, 12]; a vertex
            // somewhere in [10, 13] confines it only to [8, 15].
            const float d = slope.maxDifference;
            return !applied || NarrowVertex(partner, {range.low - d, range.high + d}, narrowed);
        });
}

bool cVQMVertexHtConstraintSatisfier::UpdateSmoothnessConstraints(int vertex, const tHtRange& range,
                                                                  bool consume)
{
    // With one vertex's range known the second difference bounds the other
    // two: their sum when it is the middle, a difference when it is an end.
    return NarrowPartners(mSmoothnessConstraints, vertex, consume,
                          [&](const tSmoothnessConstraint& smooth, bool&)
                          {
                              const float s = smooth.maxSecondDifference;
                              // A middle at 10 with a limit of 1 means the two ends must add up to
                              // between 19 and 21. The wider the middle's range, the looser the
                              // sum.
                              if (vertex == smooth.middle)
                                  return AddMidFixedSmoothnessConstraint(
                                      {smooth.a, smooth.c, 2 * range.low - s, 2 * range.high + s});
                              // An end fixed at 4 with a limit of 1 leaves the other end minus
                              // twice the middle between -5 and -3.
                              return AddEndFixedSmoothnessConstraint({PartnerOf(vertex, smooth.a, smooth.c),
                                                                      smooth.middle, -s - range.high,
                                                                      s - range.low});
                          });
}

bool cVQMVertexHtConstraintSatisfier::UpdateMidFixedSmoothnessConstraints(int vertex, const tHtRange& range,
                                                                          bool consume, tVertexSet& narrowed)
{
    return NarrowPartners(
        mMidFixedConstraints, vertex, consume,
        [&](const tSmoothConstrMidFixed& sum, bool& applied)
        {
            const int partner = PartnerOf(vertex, sum.p, sum.q);
            applied = partner >= 0;
            // The lower bound uses the highest value this vertex may take, and the upper bound its
            // lowest. For a sum in [19, 21] and this vertex fixed at 9, the partner gets [10, 12].
            return !applied || NarrowVertex(partner, {sum.low - range.high, sum.high - range.low}, narrowed);
        });
}

bool cVQMVertexHtConstraintSatisfier::UpdateEndFixedSmoothnessConstraints(int vertex, const tHtRange& range,
                                                                          bool consume, tVertexSet& narrowed)
{
    return NarrowPartners(
        mEndFixedConstraints, vertex, consume,
        [&](const tSmoothConstrEndFixed& diff, bool&)
        {
            // With the difference in [-5, -3] and the end fixed at 8, the middle must lie in [5.5,
            // 6.5]. The division by 2 undoes the double weight of the middle.
            if (vertex == diff.end)
                return NarrowVertex(diff.middle, {(range.low - diff.high) / 2, (range.high - diff.low) / 2},
                                    narrowed);
            // The other direction of the same bound: with the difference in [-5, -3] and the
            // middle fixed at 6, the end must lie in [7, 9].
            return NarrowVertex(diff.end, {diff.low + 2 * range.low, diff.high + 2 * range.high}, narrowed);
        });
}

namespace
{
// A derived bound on a pair already bounded tightens the one kept; no
// tolerance applies to these, so crossing bounds fail outright.
template <class tRecord, class tSame>
bool AddOrTightenDerived(cVQMVertexConstraintList<tRecord>& constraints, const tRecord& constraint, int first,
                         int second, tSame same)
{
    // An update repeated with a narrower range finds the earlier record, so each pair keeps one
    // bound instead of one per update. Sums of [19, 21] and [20, 24] combine to [20, 21]. The
    // change goes through Get because walks hand out copies.
    const int64 existing = constraints.FindNaming(first, same);
    if (existing < 0)
    {
        constraints.Append(constraint, {first, second});
        return true;
    }
    tRecord& kept = constraints.Get(uint32(existing));
    kept.low = std::max(kept.low, constraint.low);
    kept.high = std::min(kept.high, constraint.high);
    return kept.high >= kept.low;
}
} // namespace

// A sum does not depend on order, so (p, q) and (q, p) are the same pair.
bool cVQMVertexHtConstraintSatisfier::AddMidFixedSmoothnessConstraint(const tSmoothConstrMidFixed& constraint)
{
    return AddOrTightenDerived(mMidFixedConstraints, constraint, constraint.p, constraint.q,
                               [&](const tSmoothConstrMidFixed& sum)
                               {
                                   return (sum.p == constraint.p && sum.q == constraint.q) ||
                                          (sum.p == constraint.q && sum.q == constraint.p);
                               });
}

// The end and the middle are not interchangeable, so the same two vertices in swapped roles get a
// record of their own.
bool cVQMVertexHtConstraintSatisfier::AddEndFixedSmoothnessConstraint(const tSmoothConstrEndFixed& constraint)
{
    return AddOrTightenDerived(mEndFixedConstraints, constraint, constraint.end, constraint.middle,
                               [&](const tSmoothConstrEndFixed& diff)
                               { return diff.end == constraint.end && diff.middle == constraint.middle; });
}

bool cVQMVertexHtConstraintSatisfier::IntersectVertexRange(int vertex, const tHtRange& range, bool& changed)
{
    // Set here because Intersect is not reached for a vertex that is no longer in mToSolve.
    changed = false;
    tToSolveVertInfo* info = mToSolve.Find(vertex);
    return !info || info->range.Intersect(range, changed);
}

bool cVQMVertexHtConstraintSatisfier::NarrowVertex(int vertex, const tHtRange& range, tVertexSet& narrowed)
{
    bool changed;
    if (!IntersectVertexRange(vertex, range, changed))
        return false;
    // Only a real change is filed; filing unchanged vertices would keep the waves in propagation
    // going without end.
    if (changed)
        narrowed.insert(vertex);
    return true;
}

// Queued heights are used up first, newest first, before any choice is made. Returns false when a
// range is empty or nothing is left to solve.
bool cVQMVertexHtConstraintSatisfier::PickASolution(int& vertex, float& height, bool& changed)
{
    changed = false;
    if (!mPotentiallySolved.empty())
    {
        vertex = mPotentiallySolved.back().vertex;
        height = mPotentiallySolved.back().height;
        mPotentiallySolved.pop_back();
        return true;
    }
    tToSolveVertInfo* info = FindNarrowestVertex(vertex);
    if (!info)
        return false;
    height = ChooseHeight(*info);
    // Read before the range collapses to the chosen height, or it would always be false. The
    // collapse in turn makes propagation treat the vertex as fixed and consume its constraints.
    changed = info->range.low != info->range.high;
    info->range = {height, height};
    info->flags |= kFixedOrQueued;
    return true;
}

cVQMVertexHtConstraintSatisfier::tToSolveVertInfo*
cVQMVertexHtConstraintSatisfier::FindNarrowestVertex(int& vertex)
{
    tToSolveVertInfo* best = nullptr;
    float bestWidth = 0;
    for (size_t i = 0; i < mToSolve.End(); ++i)
    {
        if (!mToSolve.IsLiveAt(i))
            continue;
        auto& [candidate, info] = mToSolve.At(i);
        const float width = info.range.high - info.range.low;
        if (width < 0)
            return nullptr;
        // The strict comparison lets the earliest slot win a tie: widths 3, 1, 1 select the second
        // vertex.
        if (!best || width < bestWidth)
        {
            best = &info;
            bestWidth = width;
            vertex = candidate;
            if (bestWidth == 0)
                break;
        }
    }
    return best;
}

// Tries the preferred value, then the preferred range, then the initial height. A preferred value
// outside the range is ignored rather than clamped. For range [0, 10], band [4, 6] and initial
// height 9, the overlap [4, 6] replaces the range and the result is 6.
float cVQMVertexHtConstraintSatisfier::ChooseHeight(const tToSolveVertInfo& info)
{
    tHtRange range = info.range;
    if ((info.flags & kHasPreferredValue) && range.low <= info.preferredValue &&
        info.preferredValue <= range.high)
        return info.preferredValue;
    if (info.flags & kHasPreferredRange)
    {
        const tHtRange& band = info.preferredRange;
        const tHtRange overlap{std::max(range.low, band.low), std::min(range.high, band.high)};
        if (!overlap.IsEmpty())
            range = overlap;
        else if (overlap.low - overlap.high <= kTolerance)
            range.low = range.high = std::max(band.low, range.low);
    }
    if (info.initialHeight > range.high)
        return range.high;
    return std::max(range.low, info.initialHeight);
}

// The vertex stays in mToSolve until PickASolution takes it from the queue, so Solve keeps looping
// until the queued heights are stored.
void cVQMVertexHtConstraintSatisfier::MarkPotentiallySolved(int vertex, float height)
{
    mToSolve.Find(vertex)->flags |= kFixedOrQueued;
    mPotentiallySolved.push_back({vertex, height});
}

// Once erased from mToSolve the vertex can no longer be narrowed, which is what makes its height
// final.
void cVQMVertexHtConstraintSatisfier::MarkSolution(int vertex, float height)
{
    mSolved.Set(vertex, height);
    mToSolve.Erase(vertex);
}

cVQMVertexHtConstraintSatisfier::tEqualitySets::iterator
cVQMVertexHtConstraintSatisfier::FindEqualitySet(int vertex)
{
    const auto found = mEqualitySetOf.find(vertex);
    return found == mEqualitySetOf.end() ? mEqualitySets.end() : found->second;
}

void cVQMVertexHtConstraintSatisfier::AddToSet(tEqualitySets::iterator set, int vertex)
{
    set->insert(vertex);
    mEqualitySetOf[vertex] = set;
}

void cVQMVertexHtConstraintSatisfier::MergeIntoSet(tEqualitySets::iterator target,
                                                   tEqualitySets::iterator source)
{
    // Members are redirected before the merge, because merge moves the nodes out of source and
    // would leave nothing to walk. Other sets keep their iterators when source is erased.
    for (int member : *source)
        mEqualitySetOf[member] = target;
    target->merge(*source);
    mEqualitySets.erase(source);
}

void cVQMVertexHtConstraintSatisfier::RemoveSet(tEqualitySets::iterator set)
{
    // The lookup entries go first, while the set still exists to list its members; otherwise they
    // would hold iterators to an erased element.
    for (int member : *set)
        mEqualitySetOf.erase(member);
    mEqualitySets.erase(set);
}

// The sets and mEqualitySetOf have to be cleared together, since the map holds iterators into the
// list. mSolved and its cursor are left alone so that results can be read after Solve.
void cVQMVertexHtConstraintSatisfier::DeleteConstraintsAndOtherTemporaryData()
{
    mToSolve.Clear();
    mEqualitySets.clear();
    mEqualitySetOf.clear();
    mSlopeConstraints.Clear();
    mSmoothnessConstraints.Clear();
    mMidFixedConstraints.Clear();
    mEndFixedConstraints.Clear();
    mPotentiallySolved.clear();
}
