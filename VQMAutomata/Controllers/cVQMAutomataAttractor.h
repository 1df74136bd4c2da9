#pragma once
#include "VQMAutomata/Controllers/cVQMAutomataController.h"
#include "VQMAutomata/Controllers/tAttractorTemplate.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

// A controller that draws passing automata of its groups towards its
// occupant, more weakly the farther they are. The controller manager sums
// the pull of the attractors near an automaton; with a maximum count the
// attractor keeps the automata that are in one of its states.
class cVQMAutomataAttractor : public cVQMAutomataController
{
public:
    static constexpr uint32 kCLSID = kAttractorType;
    using tTemplate = tAttractorTemplate;
    // The version of the part of the record after the base controller's.
    static constexpr uint16 kCurveVersion = 1;

    bool Init() override;
    uint32 GetControllerType() const override;
    void SetAutomataGroups(const std::vector<uint32>& groups) override;
    bool HandleEnterState(cIVQMAutomaton* automaton, uint32 state) override;
    bool HandleExitState(cIVQMAutomaton* automaton, uint32 state) override;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    // The pull at distance d from the controller at that time: 0 on a day
    // outside the calendar and from the radius on.
    float GetCurrentStrength(const tControllerTime& now, float distance) const;
    // Whether the attractor draws the occupant: one of its groups, not its
    // own occupant, and not in a state the template ignores.
    bool TestAutomataFilter(cIVQMOccupant* occupant) const;

    const cVQMResponseCurve& GetStrengthCurve() const { return mStrength; }

private:
    // The template as an attractor's, or null.
    const tAttractorTemplate* AttractorTemplate() const;

    cVQMResponseCurve mStrength;
};
