/*
 * Gives an automata controller a pull that depends on distance, day and hour, and decides which
 * occupants feel it. The strength curve is copied from the template in Init and then saved and
 * read with the controller, while groups, calendar and ignored states are looked up in the
 * template at each use. State changes of visiting automata are noted here before the base class
 * handles them.
 */
#include "VQMAutomata/Controllers/cVQMAutomataAttractor.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Controllers/VQMControllerCalendar.h"
#include "VQMAutomata/Controllers/tControllerTime.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

#include <algorithm>

namespace
{
// Whether the occupant is an automaton in one of the states.
bool InAnyState(cIVQMOccupant* occupant, const std::vector<uint32>& states)
{
    // The caller has already ruled out a null occupant. One that is no automaton, or has no state,
    // counts as being in none of the states.
    if (states.empty())
        return false;
    cJXAutoRefCount<cIVQMAutomaton> automaton;
    if (!occupant->QueryInterface(cIVQMAutomaton::kIID, automaton.AsPPVoidParam()))
        return false;
    const tAutomataState* state = automaton->GetState();
    return state && std::find(states.begin(), states.end(), state->type) != states.end();
}
} // namespace

bool cVQMAutomataAttractor::Init()
{
    if (!mbInitialized)
    {
        if (const tAttractorTemplate* attractorTemplate = AttractorTemplate())
            mStrength = attractorTemplate->strength;
        cVQMAutomataController::Init();
    }
    return true;
}

uint32 cVQMAutomataAttractor::GetControllerType() const
{
    return kAttractorType;
}

// The groups go into the template rather than this controller, so every controller holding the
// same template sees them.
void cVQMAutomataAttractor::SetAutomataGroups(const std::vector<uint32>& groups)
{
    // The script system owns the template and hands it out read-only; the
    // groups are resolved into it once the group names are known.
    if (const tAttractorTemplate* attractorTemplate = AttractorTemplate())
        const_cast<tAttractorTemplate*>(attractorTemplate)->automataGroups = groups;
}

bool cVQMAutomataAttractor::HandleEnterState(cIVQMAutomaton* automaton, uint32 state)
{
    // Only an attractor with a maximum count keeps its visitors, to know
    // when it is full.
    if (mpTemplate && mpTemplate->maxCount != 0 && !IsControlled(automaton))
        AddControlled(automaton);
    return cVQMAutomataController::HandleEnterState(automaton, state);
}

bool cVQMAutomataAttractor::HandleExitState(cIVQMAutomaton* automaton, uint32 state)
{
    // Tests the visitors held, not the template's maximum, so it works without a template too.
    if (mControlledCount != 0)
        RemoveControlled(automaton);
    return cVQMAutomataController::HandleExitState(automaton, state);
}

bool cVQMAutomataAttractor::Write(cIHBOStream& stream) const
{
    if (!cVQMAutomataController::Write(stream))
        return false;
    stream.SetUint16(kCurveVersion);
    stream << mStrength;
    return !stream.GetError();
}

bool cVQMAutomataAttractor::Read(cIHBIStream& stream)
{
    if (!cVQMAutomataController::Read(stream))
        return false;
    uint16 version = 0;
    // Older versions are accepted and newer ones refused; the order of reads must match Write.
    if (!stream.GetUint16(version) || version > kCurveVersion)
        return false;
    // Read into a local first, so that a stream error leaves the present strength curve untouched.
    cVQMResponseCurve strength;
    stream >> strength;
    if (stream.GetError())
        return false;
    mStrength = std::move(strength);
    return true;
}

uint32 cVQMAutomataAttractor::GetHBCLSID() const
{
    return kCLSID;
}

float cVQMAutomataAttractor::GetCurrentStrength(const tControllerTime& now, float distance) const
{
    const float radius = GetRadius();
    // Without reach there is no falloff to scale by.
    if (!mpTemplate || radius == 0.0f || !VQMControllerWorksOnDay(mpTemplate->calendar, now.day))
        return 0.0f;
    // The last factor falls from 1 at the controller to 0 at the radius. With radius 50, distance
    // 10, a curve value of 2 and a time-of-day value of 0.5, the strength is 2 * 0.5 * 0.8 = 0.8.
    return mStrength.GetOutputValue(distance) * mpTemplate->timeOfDay.GetOutputValue(now.hour) *
           (1.0f - distance / radius);
}

bool cVQMAutomataAttractor::TestAutomataFilter(cIVQMOccupant* occupant) const
{
    // An attractor does not act on the occupant it is attached to, and an empty group list matches
    // nobody rather than everybody.
    if (!mpTemplate || !occupant || occupant == static_cast<cIVQMOccupant*>(mpOccupant) ||
        mpTemplate->automataGroups.empty())
        return false;
    const std::vector<uint32>& groups = mpTemplate->automataGroups;
    if (std::none_of(groups.begin(), groups.end(),
                     [occupant](uint32 group) { return occupant->IsOccupantGroup(group); }))
        return false;
    return !InAnyState(occupant, mpTemplate->ignoreStates);
}

const tAttractorTemplate* cVQMAutomataAttractor::AttractorTemplate() const
{
    // Null both without a template and when the template is of another kind, so callers test the
    // result before use.
    return dynamic_cast<const tAttractorTemplate*>(mpTemplate);
}
