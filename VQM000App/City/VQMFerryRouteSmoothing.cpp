/*
 * Rounds off a line of points by keeping its ends and replacing the rest with curve midpoints,
 * twice over.
 */
#include "VQM000App/City/VQMFerryRouteSmoothing.h"

#include <cstddef>

std::vector<cQ3DVector3> VQMSmoothFerryRouteOnce(const std::vector<cQ3DVector3>& points)
{
    std::vector<cQ3DVector3> smoothed;
    if (points.empty())
        return smoothed;
    smoothed.push_back(points.front());
    // Runs overlap by two points: 10 points give 4 middles and both ends, so 6.
    for (size_t k = 0; 2 * k + 3 < points.size(); ++k)
    {
        const cQ3DVector3* run = &points[2 * k];
        smoothed.push_back((run[0] + run[1] * 3.0f + run[2] * 3.0f + run[3]) * 0.125f);
    }
    smoothed.push_back(points.back());
    return smoothed;
}

std::vector<cQ3DVector3> VQMSmoothFerryRoute(const std::vector<cQ3DVector3>& points)
{
    return VQMSmoothFerryRouteOnce(VQMSmoothFerryRouteOnce(points));
}
