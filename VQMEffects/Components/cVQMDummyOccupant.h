#pragma once
#include "VQMLib/Occupants/cVQMOccupant.h"

// An invisible plain occupant that only stands somewhere: the anchor an
// attractor effect hangs its automata controllers on. Its box is the point
// it stands on.
class cVQMDummyOccupant : public cVQMOccupant
{
public:
    void GetPosition(float pos[3]) override;
    void SetPosition(const float pos[3]) override;
    void GetBoundingBox(float min[3], float max[3]) override;

private:
    float mPosition[3] = {0.0f, 0.0f, 0.0f};
};
