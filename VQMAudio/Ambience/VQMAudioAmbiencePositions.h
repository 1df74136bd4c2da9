#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Utility/VQMRect.h"

#include <vector>

// How an ambience layer picks and blends the group centres it sounds at.
namespace VQMAudioAmbiencePositions
{
constexpr int32 kMaxPositions = 9;

// Up to nine centres: all of them when they are few, otherwise the first in
// each ninth of the rectangle (a 3 x 3 grid of cells at least a metre wide
// and deep; centres outside fall into the border ninths). The number taken.
int32 EquallyDistributed(const std::vector<cQ3DVector3>& centres, const VQMRect<float>& rectangle,
                         cQ3DVector3 (&chosen)[kMaxPositions]);

// The positions weighted by how close they lie to the view axis from the
// ear to the focus point: w = c / (k - c), c the absolute cosine between
// the axis and the ear's direction to the position. False, with average
// unchanged, when every weight is 0.
bool WeightedAverage(const cQ3DVector3* positions, int32 count, const cQ3DVector3& focus,
                     const cQ3DVector3& ear, float k, cQ3DVector3& average);

// A float as a sound event's signed word: truncated, saturated, NaN as 0.
int32 EventWord(float value);
} // namespace VQMAudioAmbiencePositions
