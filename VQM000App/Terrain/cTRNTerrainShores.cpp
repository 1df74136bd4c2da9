/*
 * Turns stretches of coast into cliffs. CreateShoreCliffs flags the land vertices beside the sea,
 * traces them into ordered lines, looks along each line for runs with enough high ground behind
 * them, and reshapes those runs. The steps share state through bits in the vertex flags:
 * kFlagMark1 says a vertex already belongs to a traced line, kFlagMark3 singles out the sea and
 * shore vertices of a new cliff for the smoothing. So detection must come before tracing, and the
 * marks may be cleared only after the smoothing.
 */
#include "VQM000App/Terrain/TRNHeightTuning.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"

namespace
{
// Land changed by a cliff is smoothed this far around it, this often.
constexpr int kShoreCliffSmoothingRadius = 8;
constexpr int kShoreCliffSmoothingPasses = 20;
// Cliff vertices scatter around the cliff's top.
constexpr double kShoreCliffTopSpread = 2.0;
// Inland vertices end up at most this far above or below the altitude of their shore vertex, since
// the draw is uniform; the spread at the top feeds a Gaussian draw instead.
constexpr double kShoreCliffInlandSpread = 8.0;
} // namespace

bool cTRNTerrain::IsSeaVertex(int vertex) const
{
    return mVertices[size_t(vertex)].altitude < mSeaLevel;
}

int cTRNTerrain::NeighborInDirection(int vertex, int direction) const
{
    // The step is taken in x and z and not on the index, so leaving the grid gives -1 and callers
    // must test for it. The direction indexes the increment tables directly and has to be 0 to 7.
    int x = 0;
    int z = 0;
    GetVertex(vertex, x, z);
    x += kXIncrement[direction];
    z += kZIncrement[direction];
    return IsVertexOnGrid(x, z) ? GetVertIndex(x, z) : -1;
}

int cTRNTerrain::GetNeighboringSeaVertex(int vertex) const
{
    // Only the four even directions count here, and the lowest one that leads to sea wins.
    // IsCliffCandidate takes its inland direction from this choice.
    for (int direction = 0; direction < 8; direction += 2)
    {
        const int neighbor = NeighborInDirection(vertex, direction);
        if (neighbor >= 0 && IsSeaVertex(neighbor))
            return neighbor;
    }
    return -1;
}

bool cTRNTerrain::IsShoreVertex(int vertex) const
{
    // Both comparisons are strict. With the sea at 250, a vertex at 249.9 is sea, one at exactly
    // 250 is neither sea nor shore, and one at 250.1 beside the sea is shore.
    return mVertices[size_t(vertex)].altitude > mSeaLevel && GetNeighboringSeaVertex(vertex) >= 0;
}

void cTRNTerrain::DetectShoreVertices()
{
    for (uint32 vertex = 0; vertex < mVertices.size(); ++vertex)
    {
        uint16& flags = mVertices[vertex].flags;
        // The flag is also taken away, so vertices that stopped being shore since an earlier
        // detection do not start or extend a line.
        flags = IsShoreVertex(int(vertex)) ? uint16(flags | kFlagShore) : uint16(flags & ~kFlagShore);
    }
}

void cTRNTerrain::GetShoreStartingAtVert(int vertex, tShoreLine& line, uint16 mark)
{
    line.clear();
    line.push_back(vertex);
    mVertices[size_t(vertex)].flags |= mark;
    // The first walk appends and the second prepends, so the line stays in order along the coast
    // with the start somewhere inside it. They share the mark: round an island the first walk can
    // use up the whole shore, and the second then ends at once.
    TrackShoreWithLandToTheRight(vertex, line, mark);
    TrackShoreWithLandToTheLeft(vertex, line, mark);
}

void cTRNTerrain::TrackShoreWithLandToTheRight(int vertex, tShoreLine& line, uint16 mark)
{
    TrackShore(vertex, line, mark, 1);
}

void cTRNTerrain::TrackShoreWithLandToTheLeft(int vertex, tShoreLine& line, uint16 mark)
{
    TrackShore(vertex, line, mark, -1);
}

// Turning one way round the current vertex from the sea, the first land
// neighbour decides: an unvisited shore vertex is the next one, anything
// else on land ends the shore.
void cTRNTerrain::TrackShore(int vertex, tShoreLine& line, uint16 mark, int turn)
{
    // The remainder of a negative number is negative in C++, hence the second addition: from 1,
    // three steps with turn -1 give -2, which becomes 6.
    const auto direction = [turn](int from, int steps) { return ((from + turn * steps) % 8 + 8) % 8; };
    int from = -1;
    // The two turns search from opposite ends so that they leave the sea on different sides. With
    // sea in directions 2, 3 and 4, turn 1 starts from 2 and meets land at 5, while turn -1 starts
    // from 4 and meets it at 1.
    for (int step = 0; step < 8 && from < 0; ++step)
    {
        const int neighbor = NeighborInDirection(vertex, direction(turn > 0 ? 0 : 7, step));
        if (neighbor >= 0 && IsSeaVertex(neighbor))
            from = direction(turn > 0 ? 0 : 7, step);
    }
    while (from >= 0)
    {
        int next = -1;
        int taken = -1;
        for (int step = 1; step < 8; ++step)
        {
            const int d = direction(from, step);
            const int neighbor = NeighborInDirection(vertex, d);
            // Off-grid neighbours, sea and vertices exactly at sea level do not decide anything;
            // the sweep turns on past them.
            if (neighbor < 0 || mVertices[size_t(neighbor)].altitude <= mSeaLevel)
                continue;
            const uint16 flags = mVertices[size_t(neighbor)].flags;
            if ((flags & kFlagShore) && !(flags & mark))
            {
                next = neighbor;
                taken = d;
            }
            break;
        }
        if (next < 0)
            return;
        // Marking each vertex as it is taken also guarantees an end, because no vertex can be
        // taken twice.
        mVertices[size_t(next)].flags |= mark;
        if (turn > 0)
            line.push_back(next);
        else
            line.push_front(next);
        vertex = next;
        // The next sweep starts halfway round from the direction taken: after a step in direction
        // 6 it starts from 2 and first looks at the neighbour beside that.
        from = (taken + 4) % 8;
    }
}

// The five inland vertices continue the step from the sea in a straight
// line and must all lie on the grid: a step along a row that runs past
// the row's end does not go on in the next row.
bool cTRNTerrain::IsCliffCandidate(int shoreVertex, tCliffVertInfo& candidate) const
{
    const int sea = GetNeighboringSeaVertex(shoreVertex);
    if (sea < 0)
        return false;
    int x = 0, z = 0, seaX = 0, seaZ = 0;
    GetVertex(shoreVertex, x, z);
    GetVertex(sea, seaX, seaZ);
    // Filled in before the remaining tests, so the candidate means something only when the result
    // is true.
    candidate.seaVertex = sea;
    candidate.shoreVertex = shoreVertex;
    float heightSum = mVertices[size_t(shoreVertex)].altitude - mSeaLevel;
    for (int k = 1; k <= 5; ++k)
    {
        // With the sea at x 9 and the shore at x 10, the inland vertices are x 11 to 15 in the
        // same row.
        const int inlandX = x + k * (x - seaX);
        const int inlandZ = z + k * (z - seaZ);
        if (!IsVertexOnGrid(inlandX, inlandZ))
            return false;
        const int inland = GetVertIndex(inlandX, inlandZ);
        if (IsSeaVertex(inland))
            return false;
        candidate.inland[k - 1] = inland;
        heightSum += mVertices[size_t(inland)].altitude - mSeaLevel;
    }
    // The sum covers six heights above the sea, the shore vertex and five inland ones, and must
    // exceed the threshold. At the default of 90, six vertices 15 high fail and six 16 high pass.
    return heightSum > cTRNTerrainConfig::Get().Tuning().kMinShoreCliffCandidateHtSum;
}

bool cTRNTerrain::AnalyzeShoreAndCreateCliffs(tShoreLine& line)
{
    const uint32 minSize = cTRNTerrainConfig::Get().Tuning().kMinShoreCliffSize;
    if (line.size() < minSize)
        return false;
    bool made = false;
    std::list<tCliffVertInfo> run;
    const auto closeRun = [&]()
    {
        // A run must be longer than the minimum: with the default of 4 it takes five candidates in
        // a row. Cliffs are shaped while the line is still being walked, so later candidates are
        // judged on the altitudes already changed.
        if (run.size() > minSize)
        {
            CreateShoreCliff(run);
            made = true;
        }
        run.clear();
    };
    for (const int vertex : line)
    {
        tCliffVertInfo candidate{};
        if (IsCliffCandidate(vertex, candidate))
            run.push_back(candidate);
        else
            closeRun();
    }
    // A run that reaches the end of the line has no failing vertex after it to close it.
    closeRun();
    return made;
}

void cTRNTerrain::CreateShoreCliff(std::list<tCliffVertInfo>& run)
{
    const cTRNTerrainTuning& tuning = cTRNTerrainConfig::Get().Tuning();
    cJXRandom& random = Random();
    // One top is drawn for the whole run, so its vertices scatter around a common height.
    const float top =
        mSeaLevel + float(random.RandomDoubleRangeUniform(tuning.kMinShoreCliffHt, tuning.kMaxShoreCliffHt));
    uint32 count = 0;
    for (const tCliffVertInfo& candidate : run)
    {
        // Exactly kMaxShoreCliffSize candidates are shaped; the rest of a longer run keeps its
        // altitudes.
        if (count++ >= tuning.kMaxShoreCliffSize)
            break;
        mVertices[size_t(candidate.seaVertex)].flags |= kFlagMark3;
        mVertices[size_t(candidate.shoreVertex)].flags |= kFlagMark3;
        const float spread = float(random.RandomDoubleRangeGaussian(0.0, kShoreCliffTopSpread));
        const bool aboveTop = mVertices[size_t(candidate.shoreVertex)].altitude > top;
        SetAltitude(candidate.shoreVertex, aboveTop ? top + spread : top - spread);
        // Read back after the change, so the inland vertices follow the altitude that was actually
        // stored. Where candidates share an inland vertex, the last one sets it.
        const float shoreAltitude = mVertices[size_t(candidate.shoreVertex)].altitude;
        for (const int inland : candidate.inland)
            SetAltitude(inland, shoreAltitude + float(random.RandomDoubleRangeUniform(
                                                    -kShoreCliffInlandSpread, kShoreCliffInlandSpread)));
    }
}

bool cTRNTerrain::CreateShoreCliffs(bool redisplay)
{
    if (mVertices.empty())
        return false;
    DetectShoreVertices();
    bool made = false;
    tShoreLine line;
    for (uint32 vertex = 0; vertex < mVertices.size(); ++vertex)
    {
        // Read afresh for each vertex, since tracing an earlier line marks vertices further on.
        const uint16 flags = mVertices[vertex].flags;
        if (!(flags & kFlagShore) || (flags & kFlagMark1))
            continue;
        GetShoreStartingAtVert(int(vertex), line, kFlagMark1);
        // The call stands before the old result; the other way round, the first success would keep
        // later lines from being analysed.
        made = AnalyzeShoreAndCreateCliffs(line) || made;
    }
    if (made)
    {
        SmoothenAroundChanges(kShoreCliffSmoothingRadius, &cTRNTerrain::IsVertexWithMark3,
                              &cTRNTerrain::IsLandAndNotMark3, kShoreCliffSmoothingPasses);
        if (redisplay)
            RedisplayTerrain(true, true, WholeVertexRect(), 0);
    }
    // Needed even when no cliff was made, because tracing alone leaves kFlagMark1 behind, and a
    // later run would skip those vertices. kFlagShore is kept.
    ClearVertexPropertyFlags(uint16(kFlagMark1 | kFlagMark2 | kFlagMark3));
    return made;
}
