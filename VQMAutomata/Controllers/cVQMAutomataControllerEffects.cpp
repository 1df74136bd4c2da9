/*
 * Turns trigger states into a single on or off decision and posts the sound events that go with
 * it. CheckEffectTriggers hands its decision to Activate, which calls PlaySFX, so a trigger change
 * reaches the sound by that path. Start, place and stop events all carry mSoundInstance, which
 * ties them to one controller.
 */
#include "VQMAutomata/Controllers/cVQMAutomataController.h"

#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMAutomata/Controllers/tControllerTemplate.h"
#include "VQMAutomata/cVQMAutomaton.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

// A controller follows the city's global effect triggers and plays one of
// its template's sounds while it is on.

namespace
{
constexpr uint32 kControllerSoundStart = 0xEA451903;
constexpr uint32 kControllerSoundPlace = 0xCA45190F;
constexpr uint32 kControllerSoundStop = 0x6A451908;

uint32 ControllerSoundCoordinate(float metres)
{
    // The step through int32 drops the fraction and keeps negative values defined: -2.7 becomes -2
    // and travels as 4294967294, while a direct cast of a negative float to unsigned is undefined.
    return uint32(int32(metres));
}
} // namespace

// All of the triggers asserted, or none of them.
bool cVQMAutomataController::TriggersAllow(const std::vector<uint32>& triggers, bool all) const
{
    // The view must not be null; CheckEffectTriggers tests that first. An empty list passes in
    // both modes.
    cIVQMView3DWin* view = WL::spView3D;
    auto asserted = [view](uint32 trigger) { return view->GetGlobalEffectTriggerState(trigger); };
    return all ? std::all_of(triggers.begin(), triggers.end(), asserted)
               : std::none_of(triggers.begin(), triggers.end(), asserted);
}

void cVQMAutomataController::CheckEffectTriggers()
{
    if (!mpTemplate || !WL::spView3D)
        return;
    // Two empty lists would both pass and force the controller on, so one without triggers is left
    // in its present state.
    if (mpTemplate->effectTriggers.empty() && mpTemplate->deactivateTriggers.empty())
        return;
    const bool on = TriggersAllow(mpTemplate->effectTriggers, true) &&
                    TriggersAllow(mpTemplate->deactivateTriggers, false);
    Activate(on);
}

void cVQMAutomataController::PlaySFX(bool on)
{
    cIHBSndSys* sounds = WL::spSS;
    if (!on)
    {
        if (mCurrentSoundID != 0 && sounds)
            sounds->PostEvent(kControllerSoundStop, mSoundInstance, 0, 0, 0);
        return;
    }
    if (!mpTemplate || mpTemplate->sfx.empty())
        return;
    // The list is known to be non-empty here, which the random index needs. The choice is kept
    // even when there is no sound system.
    mCurrentSoundID =
        mpTemplate->sfx[cVQMAutomaton::sRandom.RandomUint32Uniform(uint32(mpTemplate->sfx.size()))];
    if (!sounds)
        return;
    float position[3] = {};
    GetPosition(position);
    sounds->PostEvent(kControllerSoundStart, mCurrentSoundID, mSoundInstance, 0, 0);
    sounds->PostEvent(kControllerSoundPlace, mSoundInstance, ControllerSoundCoordinate(position[0]),
                      ControllerSoundCoordinate(position[1]), ControllerSoundCoordinate(position[2]));
}
