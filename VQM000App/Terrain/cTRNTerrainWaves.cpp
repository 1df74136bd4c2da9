/*
 * Finds stretches of shore where waves can roll in and registers a producer for each until the
 * wave object is full. Shore vertices are gathered into lines, and a window slides along each
 * line. The window's two ends give the heading and its middle the start position, which is
 * accepted if the lane ahead has enough sea and ends on some land. kFlagMark1 serves as the
 * visited mark during the walk and has to be cleared afterwards.
 */
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Water/cTRNWaterWave.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr float kWaveTwoPi = 2.0f * std::numbers::pi_v<float>;
// Whole shore vertices: left between producers, moved on after a failed
// stretch, and spanned by one stretch.
constexpr int kWaveSpan = int(1.5f * cTRNWaterWave::kMaxWaveWidth);
constexpr int kWaveGapVertices = int(cTRNWaterWave::kInterWaveGap) / 16;
// About half a window, so successive tries after a failure overlap.
constexpr int kWaveStepVertices = kWaveSpan / 32;
constexpr int kWaveWindowVertices = kWaveSpan / 16;
constexpr float kWaveSeaShareOfLane = 0.8f;
constexpr float kWaveLandShareOfShore = 0.1f;

float WaveWrapAngle(float angle)
{
    // fmod keeps the sign of its input, so negative results are moved up by one turn: -pi/2
    // becomes 3pi/2.
    angle = std::fmod(angle, kWaveTwoPi);
    return angle < 0.0f ? angle + kWaveTwoPi : angle;
}

bool WaveFarFromOrientation(float orientation, float mean)
{
    // Headings on either side of zero are close although their numbers are not: 0.1 and 6.2 differ
    // by 6.1, which folds to about 0.18.
    float difference = std::fabs(orientation - mean);
    if (difference > std::numbers::pi_v<float>)
        difference = kWaveTwoPi - difference;
    const float limit = cTRNWaterWave::kWaveMaxOrientationDifference;
    return difference > limit && kWaveTwoPi - difference > limit;
}
} // namespace

void cTRNTerrain::UpdateWaveProducers()
{
    cTRNWaterWave* wave = mpWaterWave;
    if (!wave || wave->ProducerCount() >= wave->MaxProducerCount() || mVertices.empty())
        return;
    DetectShoreVertices();
    tShoreLine line;
    bool full = false;
    for (uint32 vertex = 0; vertex < mVertices.size() && !full; ++vertex)
    {
        const uint16 flags = mVertices[vertex].flags;
        // A marked vertex already belongs to a line that was walked, so it does not start another.
        if (!(flags & kFlagShore) || (flags & kFlagMark1))
            continue;
        GetShoreStartingAtVert(int(vertex), line, kFlagMark1);
        const int length = int(line.size());
        // Both ends are indices into the line, so it needs at least kWaveWindowVertices + 1
        // vertices to be tried at all.
        for (int first = 0, last = kWaveWindowVertices; last < length && !full;)
        {
            float x = 0.0f, z = 0.0f, orientation = 0.0f;
            if (!TryToCreateWaveProducerForShore(line, first, last, x, z, orientation) ||
                !wave->AddProducer(x, z, orientation))
            {
                first += kWaveStepVertices;
                last += kWaveStepVertices;
                continue;
            }
            // The flag ends both loops instead of returning, so that the marks are still cleared
            // below.
            full = wave->ProducerCount() >= wave->MaxProducerCount();
            first = last + kWaveGapVertices;
            last = first + kWaveWindowVertices;
        }
    }
    // Marks left behind would make the next call pass over this shore.
    ClearVertexPropertyFlags(kFlagMark1);
}

bool cTRNTerrain::TryToCreateWaveProducerForShore(const tShoreLine& line, int a, int b, float& x, float& z,
                                                  float& orientation) const
{
    int ux = 0, uz = 0, wx = 0, wz = 0, mx = 0, mz = 0;
    GetVertex(line[size_t(a)], ux, uz);
    GetVertex(line[size_t(b)], wx, wz);
    orientation = WaveWrapAngle(std::atan2(kCellWidth * float(wz - uz), kCellWidth * float(wx - ux)));
    // The heading is a quarter turn from the line between the ends: a stretch running along +x
    // gives pi/2, which is +z.
    orientation = WaveWrapAngle(orientation + std::numbers::pi_v<float> / 2.0f);
    float mean = 0.0f;
    if (mpWaterWave && mpWaterWave->GetMeanWaveOrientation(mean) && WaveFarFromOrientation(orientation, mean))
        return false;
    GetVertex(line[size_t((a + b) / 2)], mx, mz);
    // The start lies behind the middle vertex, against the heading, so waves travel towards the
    // shore.
    x = kCellWidth * float(mx) - std::cos(orientation) * cTRNWaterWave::kDistFromShoreToWaveStartLocation;
    z = kCellWidth * float(mz) - std::sin(orientation) * cTRNWaterWave::kDistFromShoreToWaveStartLocation;
    return IsGoodWaveProducerLocation(x, z, orientation);
}

bool cTRNTerrain::IsGoodWaveProducerLocation(float x, float z, float orientation) const
{
    if (!mpWaterWave)
        return false;
    const cTRNWaterWave::tLane lane = cTRNWaterWave::LaneOf(x, z, orientation);
    const float extentX = kCellWidth * float(mCellsX);
    const float extentZ = kCellWidth * float(mCellsZ);
    // Lists the corners in order around the rectangle between end and lane.b, with lane.h as the
    // offset to either side.
    const auto corners = [&lane](const float(&end)[2], cQ3DVector2(&out)[4])
    {
        out[0] = {end[0] + lane.h[0], end[1] + lane.h[1]};
        out[1] = {lane.b[0] + lane.h[0], lane.b[1] + lane.h[1]};
        out[2] = {lane.b[0] - lane.h[0], lane.b[1] - lane.h[1]};
        out[3] = {end[0] - lane.h[0], end[1] - lane.h[1]};
    };
    const auto inside = [&](const cQ3DVector2(&rect)[4])
    {
        // Zero is inside and the far edge is not. The negated test also turns down NaN
        // coordinates.
        for (const cQ3DVector2& corner : rect)
            if (!(corner.x >= 0.0f && corner.x < extentX && corner.y >= 0.0f && corner.y < extentZ))
                return false;
        return true;
    };
    cQ3DVector2 sea[4];
    corners(lane.a, sea);
    // The bounds test comes first, so a rectangle that leaves the terrain is never sampled.
    if (!inside(sea) || !ComputeBooleanFnForRect(sea, &cTRNTerrain::IsSeaVertex, kWaveSeaShareOfLane))
        return false;
    cQ3DVector2 shore[4];
    corners(lane.c, shore);
    const tVertexTest land = &cTRNTerrain::IsLandVertex;
    return inside(shore) && ComputeBooleanFnForRect(shore, land, kWaveLandShareOfShore);
}
