#pragma once

class cIVQMLot;
class cIVQMOccupant;

// The world rectangle of a lot's ground, from the corner of its first cell
// to the far corner of its last, edges included.
class cVQMLotGround
{
public:
    // Without a lot or a city the ground is the point at the origin.
    void SetLot(cIVQMLot* lot);
    bool Holds(cIVQMOccupant* occupant) const;

private:
    float mMin[2] = {0.0f, 0.0f};
    float mMax[2] = {0.0f, 0.0f};
};
