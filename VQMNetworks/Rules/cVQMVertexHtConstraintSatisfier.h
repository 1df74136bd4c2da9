#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMNetworks/Rules/cVQMVertexConstraintList.h"
#include "VQMNetworks/Rules/cVQMVertexOrderedMap.h"

#include <list>
#include <set>
#include <unordered_map>
#include <vector>

// Finds a height for every vertex a placement touches so that fixed heights,
// ranges, equalities, slopes and smoothness hold together: each vertex keeps
// an interval of allowed heights, constraints narrow their partners'
// intervals as one changes, and vertices are fixed one at a time, the most
// constrained first. Vertices are caller-chosen integers, heights metres.
// A non-finite height or range bound makes its vertex, and so the solve,
// fail. Propagation only narrows and fixing never backtracks, so the search
// is not complete when constraints form a cycle: three vertices tied to each
// other by slopes and smoothness can fail although heights exist.
class cVQMVertexHtConstraintSatisfier
{
public:
    // Intersections that leave low above high by at most this much snap to
    // the low end instead of failing.
    static constexpr float kTolerance = 0.01f;

    enum eVertexFlags : uint32
    {
        kHasRange = 0x01,
        kHasPreferredValue = 0x02,
        kHasPreferredRange = 0x04,
        kInEqualitySet = 0x08,
        kHasSlope = 0x10,
        kHasSmoothness = 0x20,
        kFixedOrQueued = 0x40,
    };

    struct tHtRange
    {
        float low;
        float high;
        // Narrows this range to its overlap with other; changed says whether
        // it moved. False when the ranges are further apart than the tolerance.
        bool Intersect(const tHtRange& other, bool& changed);
        bool IsEmpty() const { return low > high; }
    };

    struct tToSolveVertInfo
    {
        tHtRange range;
        float preferredValue = 0;
        tHtRange preferredRange{0, 0};
        float initialHeight = 0;
        uint32 flags = 0;
    };

    struct tSlopeConstraint
    {
        int a;
        int b;
        float maxDifference;
    };
    struct tSmoothnessConstraint
    {
        int a;
        int middle;
        int c;
        float maxSecondDifference;
    };
    // low ≤ h(p) + h(q) ≤ high
    struct tSmoothConstrMidFixed
    {
        int p;
        int q;
        float low;
        float high;
    };
    // low ≤ h(end) − 2·h(middle) ≤ high
    struct tSmoothConstrEndFixed
    {
        int end;
        int middle;
        float low;
        float high;
    };
    struct tSolvedVert
    {
        int vertex;
        float height;
    };

    cVQMVertexHtConstraintSatisfier() = default;
    ~cVQMVertexHtConstraintSatisfier();
    cVQMVertexHtConstraintSatisfier(const cVQMVertexHtConstraintSatisfier&) = delete;
    cVQMVertexHtConstraintSatisfier& operator=(const cVQMVertexHtConstraintSatisfier&) = delete;

    bool Init(float defaultLow, float defaultHigh);
    bool Shutdown();

    void AddVertexToSolve(int vertex, float initialHeight);
    void InsertFixedVertex(int vertex, float height);
    void InsertRangeConstraint(int vertex, float low, float high);
    void InsertPreferredValueConstraint(int vertex, float value);
    void InsertPreferredRangeConstraint(int vertex, float low, float high);
    void InsertEqualityConstraint(int a, int b);
    void InsertSlopeConstraint(int a, int b, float maxDifference);
    void InsertSmoothnessConstraint(int a, int middle, int c, float maxSecondDifference);

    // Whether every vertex got a height. The constraints are gone afterwards;
    // the solved heights stay until Shutdown, also those fixed before a failure.
    bool Solve();

    bool GetHeight(int vertex, float& height) const;
    void RewindSolvedVertexList();
    bool GetNextSolvedVertexAndItsHeight(int& vertex, float& height);

private:
    using tVertexSet = std::set<int>;

    bool DoInitialConstraintPropagation();
    bool PropagateRangeConstraintsOfVerts(tVertexSet& vertices);

    bool UpdateConstraints(int vertex, float height, uint32 flags, tVertexSet& narrowed);
    bool UpdateConstraints(int vertex, const tHtRange& range, uint32 flags, tVertexSet& narrowed);
    bool UpdateConstraints(int vertex, const tHtRange& range, uint32 flags, bool consume,
                           tVertexSet& narrowed);
    // Runs narrow(record, applied) over the constraints naming the vertex;
    // with consume set those applied are removed.
    template <class tRecord, class tNarrow>
    bool NarrowPartners(cVQMVertexConstraintList<tRecord>& constraints, int vertex, bool consume,
                        tNarrow narrow);
    // Each kind narrows the partners of a vertex whose range changed. With a
    // fixed height (consume set) the constraints have done their work and go.
    bool UpdateEqualityConstraints(int vertex, const tHtRange& range, bool consume, tVertexSet& narrowed);
    bool UpdateSlopeConstraints(int vertex, const tHtRange& range, bool consume, tVertexSet& narrowed);
    bool UpdateSmoothnessConstraints(int vertex, const tHtRange& range, bool consume);
    bool UpdateMidFixedSmoothnessConstraints(int vertex, const tHtRange& range, bool consume,
                                             tVertexSet& narrowed);
    bool UpdateEndFixedSmoothnessConstraints(int vertex, const tHtRange& range, bool consume,
                                             tVertexSet& narrowed);
    bool AddMidFixedSmoothnessConstraint(const tSmoothConstrMidFixed& constraint);
    bool AddEndFixedSmoothnessConstraint(const tSmoothConstrEndFixed& constraint);

    // Narrows a vertex still to solve and files it as narrowed when it moved;
    // a vertex already solved or never added is left alone.
    bool IntersectVertexRange(int vertex, const tHtRange& range, bool& changed);
    bool NarrowVertex(int vertex, const tHtRange& range, tVertexSet& narrowed);

    bool PickASolution(int& vertex, float& height, bool& changed);
    // The narrowest vertex still to solve, or null when a range is empty.
    tToSolveVertInfo* FindNarrowestVertex(int& vertex);
    static float ChooseHeight(const tToSolveVertInfo& info);
    void MarkPotentiallySolved(int vertex, float height);
    void MarkSolution(int vertex, float height);

    using tEqualitySets = std::list<std::set<int>>;
    // The first set that holds the vertex, or the end of the list.
    tEqualitySets::iterator FindEqualitySet(int vertex);
    void AddToSet(tEqualitySets::iterator set, int vertex);
    // Moves every member of source into target and drops source.
    void MergeIntoSet(tEqualitySets::iterator target, tEqualitySets::iterator source);
    void RemoveSet(tEqualitySets::iterator set);
    void DeleteConstraintsAndOtherTemporaryData();

    bool mbInitialized = false;
    float mDefaultLow = 0;
    float mDefaultHigh = 0;
    cVQMVertexOrderedMap<tToSolveVertInfo> mToSolve;
    cVQMVertexOrderedMap<float> mSolved;
    size_t mSolvedCursor = 0;
    tEqualitySets mEqualitySets;
    // The set of each member: finding a vertex's set costs one lookup, not a
    // scan of every set.
    std::unordered_map<int, tEqualitySets::iterator> mEqualitySetOf;
    cVQMVertexConstraintList<tSlopeConstraint> mSlopeConstraints;
    cVQMVertexConstraintList<tSmoothnessConstraint> mSmoothnessConstraints;
    cVQMVertexConstraintList<tSmoothConstrMidFixed> mMidFixedConstraints;
    cVQMVertexConstraintList<tSmoothConstrEndFixed> mEndFixedConstraints;
    std::vector<tSolvedVert> mPotentiallySolved;
};
