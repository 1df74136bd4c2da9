#pragma once
#include "Q3DLib/cQ3DVector3.h"

// Zoom levels of the city view that scroll granularities are given for.
inline constexpr int kVQMViewZoomLevels = 5;

// Whether the city view's target has moved from reference by more than the
// zoom level's granularity (squared distances, one per zoom level); the
// reference then becomes the target. False without a camera.
bool VQMViewScrolledFar(cQ3DVector3& reference, const float (&granularitySquared)[kVQMViewZoomLevels]);
