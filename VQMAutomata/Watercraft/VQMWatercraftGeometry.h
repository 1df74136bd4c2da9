#pragma once
#include "Q3DLib/cQ3DMatrix3.h"
#include "Q3DLib/cQ3DVector3.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The small vector work boats do on the water plane: turning about the
// vertical, turning a heading towards a target by a limited angle, and the
// model's axes from a forward and an up vector.
namespace nBoatGeometry
{
inline constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

inline float Dot(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline cQ3DVector3 Cross(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline bool IsFinite(const cQ3DVector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline cQ3DVector3 Normalized(cQ3DVector3 v)
{
    v.Normalize();
    return v;
}

inline float HorizontalDistance(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The horizontal unit vector from one point to another (y dropped).
inline cQ3DVector3 HorizontalDirection(const cQ3DVector3& from, const cQ3DVector3& to)
{
    return Normalized({to.x - from.x, 0.0f, to.z - from.z});
}

// Turns by radians about +y, right-handed: +x turns towards -z.
inline cQ3DVector3 TurnAboutVertical(const cQ3DVector3& v, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// The angle between two unit vectors in degrees; 0 when it is no number.
inline float DegreesBetween(const cQ3DVector3& a, const cQ3DVector3& b)
{
    const float degrees = std::acos(std::clamp(Dot(a, b), -1.0f, 1.0f)) / kDegreesToRadians;
    return std::isnan(degrees) ? 0.0f : degrees;
}

// Turns the unit forward vector about the vertical towards the unit target
// direction by at most maxDegrees; answers the signed turn in degrees.
inline float TurnTowards(cQ3DVector3& forward, const cQ3DVector3& target, float maxDegrees)
{
    const float angle = std::min(DegreesBetween(forward, target), maxDegrees);
    const bool positive = target.x * forward.z - target.z * forward.x >= 0.0f;
    const float turn = positive ? angle : -angle;
    forward = TurnAboutVertical(forward, turn * kDegreesToRadians);
    return turn;
}

// A model's axes looking along forward with up as near as it can: columns
// side, up and forward.
inline cQ3DMatrix3 BasisFromForwardAndUp(const cQ3DVector3& forward, const cQ3DVector3& up)
{
    const cQ3DVector3 side = Normalized(Cross(up, forward));
    return cQ3DMatrix3::FromColumns(side, Cross(forward, side), forward);
}

// The rotation by radians about a unit axis, right-handed.
inline cQ3DVector3 RotateAbout(const cQ3DVector3& v, const cQ3DVector3& axis, float radians)
{
    // Rodrigues: v cos + (k x v) sin + k (k . v)(1 - cos).
    const float c = std::cos(radians);
    return v * c + Cross(axis, v) * std::sin(radians) + axis * (Dot(axis, v) * (1.0f - c));
}
} // namespace nBoatGeometry
