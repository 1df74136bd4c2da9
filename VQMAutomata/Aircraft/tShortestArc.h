#pragma once
#include "Q3DLib/cQ3DMatrix3.h"
#include "Q3DLib/cQ3DVector3.h"

// A rotation as a unit quaternion, made as the shortest turn from one unit
// direction to another: the helicopter's yaw, its spotlight and the beam
// turning toward a target.
struct tShortestArc
{
    float w = 1.0f;
    cQ3DVector3 v;

    // Directions this parallel count as the same; this opposite as a half
    // turn.
    static constexpr float kParallel = 0.9999f;

    static tShortestArc Between(const cQ3DVector3& from, const cQ3DVector3& to);
    tShortestArc Normalized() const;
    float Dot(const tShortestArc& other) const { return w * other.w + v.dot(other.v); }
    tShortestArc operator+(const tShortestArc& other) const { return {w + other.w, v + other.v}; }
    tShortestArc operator-(const tShortestArc& other) const { return {w - other.w, v - other.v}; }
    tShortestArc operator*(float factor) const { return {w * factor, v * factor}; }
    tShortestArc operator-() const { return {-w, -v}; }
    cQ3DMatrix3 ToMatrix() const;
    cQ3DVector3 Rotate(const cQ3DVector3& point) const { return ToMatrix() * point; }
    // The angle turned, radians in [0, 2 pi]; rounding cannot make it NaN.
    float Angle() const;
};
