/*
 * Turns a 3D buffer's position into left, right and distance gains. A position on the x or z axis
 * takes fixed pan values and bypasses the listener's matrix; other positions are turned by it and
 * interpolated between table entries. Distance is worked out separately from the unturned
 * position.
 */
#include "Platform/Emulation/DS3DPositionGains.h"

#include "Platform/Emulation/DS3DMath.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kGainsQuarterTurn = 1.570796327f;
constexpr float kGainsFullTurn = 6.283185308f;
constexpr float kLowestGain = 0.4f;
constexpr float kHighestGain = 1.0f;

// (left, right) at the start of each quadrant of the turned direction.
constexpr float gPanTable[4][2] = {{0.4f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.4f}, {0.3f, 0.3f}};

// With x and z both zero no branch applies, and both sides stay at 1.
void AxisGains(float x, float z, sDS3DPositionGains& gains)
{
    gains.left = gains.right = 1.0f;
    if (x == 0.0f && z < 0.0f)
        gains.left = gains.right = 0.3f;
    else if (z == 0.0f && x < 0.0f)
        gains.right = 0.4f;
    else if (z == 0.0f && x > 0.0f)
        gains.left = 0.4f;
}

// Must agree with the angle in TurnedGains after its quarter turn is added, or the interpolation
// weight leaves 0 to 1.
int Quadrant(const vector4& turned)
{
    if (turned.x <= 0.0f)
        return turned.z > 0.0f ? 0 : 1;
    return turned.z <= 0.0f ? 2 : 3;
}

void TurnedGains(const DS3DBUFFER& parameters, const matrix44& listener, sDS3DPositionGains& gains)
{
    const D3DVECTOR& position = parameters.vPosition;
    // w is 0, so the matrix's row 3, its translation, has no effect.
    const vector4 turned = listener * vector4{position.x, position.y, position.z, 0.0f};
    float angle = GetXZAngle(D3DVECTOR{turned.x, turned.y, turned.z}) + kGainsQuarterTurn;
    while (angle > kGainsFullTurn)
        angle -= kGainsFullTurn;
    const int quadrant = Quadrant(turned);
    const float t = (angle - static_cast<float>(quadrant) * kGainsQuarterTurn) / kGainsQuarterTurn;
    const float* from = gPanTable[quadrant];
    const float* to = gPanTable[(quadrant + 1) % 4];
    // Turned to (1, 0, 1), the angle is 7pi/4, quadrant 3, t 0.5. Left is 0.35, raised to 0.4;
    // right is 0.65.
    gains.left = std::clamp(from[0] + (to[0] - from[0]) * t, kLowestGain, kHighestGain);
    gains.right = std::clamp(from[1] + (to[1] - from[1]) * t, kLowestGain, kHighestGain);
}

// Full gain up to the minimum distance, then minimum over distance: 1 over 4 gives 0.25. Beyond
// the maximum distance it falls no further.
float DistanceGain(const DS3DBUFFER& parameters)
{
    const D3DVECTOR& p = parameters.vPosition;
    const float distance = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (parameters.flMinDistance >= distance)
        return 1.0f;
    return std::clamp(parameters.flMinDistance / std::min(parameters.flMaxDistance, distance), 0.0f, 1.0f);
}
} // namespace

sDS3DPositionGains DS3DPositionGains(const DS3DBUFFER& parameters, const matrix44& listener)
{
    sDS3DPositionGains gains{1.0f, 1.0f, 1.0f};
    const D3DVECTOR& position = parameters.vPosition;
    if (position.x == 0.0f || position.z == 0.0f)
        AxisGains(position.x, position.z, gains);
    else
        TurnedGains(parameters, listener, gains);
    gains.distance = DistanceGain(parameters);
    return gains;
}
