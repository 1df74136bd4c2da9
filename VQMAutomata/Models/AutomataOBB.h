#pragma once
#include "VQMAutomata/Automaton/cVQMAutomaton.h"

// An oriented rectangle in the city's x-z plane, built from an automaton's
// model bounds and transform at a given place; two boxes touch unless one of
// their four axes separates them. Heights play no part.
class cVQMAutomaton::AutomataOBB
{
public:
    // Train cars couple closely, so their boxes give up more of the model.
    static constexpr uint32 kTrainCarIID = 0x4A416254;

    // The box of the automaton standing at position (y unused), both extents
    // scaled; disabled when the automaton has no model or its model's axis
    // has no length on the ground.
    AutomataOBB(cVQMAutomaton* automaton, const cQ3DVector3& position, float scale);
    // A box given directly.
    AutomataOBB(float centreX, float centreZ, float halfLength, float halfWidth, float axisX, float axisZ);

    // True when both boxes are enabled and overlap; touching counts.
    bool TestForCollision(const AutomataOBB& other) const;

    bool enabled = false;
    float centreX = 0.0f;
    float centreZ = 0.0f;
    float halfLength = 0.0f;
    float halfWidth = 0.0f;
    float axisX = 0.0f;
    float axisZ = 0.0f;

private:
    // True when the centres lie farther apart along the unit direction than
    // the boxes reach together.
    bool SeparatesAlong(float alongX, float alongZ, float reach, const AutomataOBB& other) const;
};
