#pragma once
#include "Q3DLib/cQ3DBoundingBox.h"

// The world boxes to repair after a model of the stored image moved from
// oldBox to newBox: both when they lie apart, else their union, so that two
// distant places are not redrawn as one large area. Returns how many of out
// (room for two) it filled.
int VQMMoveRepairBoxes(const cQ3DBoundingBox& oldBox, const cQ3DBoundingBox& newBox, cQ3DBoundingBox out[2]);
