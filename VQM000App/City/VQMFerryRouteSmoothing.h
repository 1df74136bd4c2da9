#pragma once
#include "Q3DLib/cQ3DVector3.h"

#include <vector>

// One smoothing pass over a route's points: the first point, the middle of
// the cubic curve over each run of four points starting at an even index,
// and the last point. Fewer than four points give the first and the last;
// no points give none.
std::vector<cQ3DVector3> VQMSmoothFerryRouteOnce(const std::vector<cQ3DVector3>& points);

// The two passes a ferry line is drawn with.
std::vector<cQ3DVector3> VQMSmoothFerryRoute(const std::vector<cQ3DVector3>& points);
