#pragma once

// A place on the ground: a cell, a tract or a position in the (x, z) plane.
// Response curves keep (input, output) pairs in it.
template <class T> struct VQMPoint
{
    T x{};
    T z{};

    bool operator==(const VQMPoint&) const = default;
};
