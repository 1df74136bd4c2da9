#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

class cIVQMOccupant;

// Where the dispatch tool stands pylons: on the terrain, and along the
// diagonal of a station's cells.
namespace VQMDispatchGeometry
{
// The terrain's altitude at the point; 0 without a terrain.
float Altitude(float x, float z);

// The line from the near corner of a station's cells to the far one, cut
// into count + 1 equal steps.
struct Diagonal
{
    cQ3DVector3 start;
    cQ3DVector3 direction;
    float step = 0.0f;

    // The point k steps along.
    cQ3DVector3 At(float k) const { return start + direction * (step * k); }
};
Diagonal StationDiagonal(cIVQMOccupant& station, uint32 count);
} // namespace VQMDispatchGeometry
