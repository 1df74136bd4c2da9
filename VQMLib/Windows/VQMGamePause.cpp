/*
 * Passes one pause or resume request on to up to four independent targets, so a caller can freeze
 * drawing and the simulator, say, while the animation runs on.
 */
#include "VQMLib/Windows/VQMGamePause.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

namespace
{
cIVQM24HourClock* CityClock()
{
    // The city is asked of the application at the time of the call, and either one may be absent.
    cIVQMCity* city = WL::spVQM ? WL::spVQM->GetCity() : nullptr;
    return city ? city->Get24HourClock() : nullptr;
}
} // namespace

void VQMGamePause(bool pause, bool graphics, bool animation, bool simulator, bool clock)
{
    if (graphics && WL::spGS)
    {
        if (pause)
            WL::spGS->PauseDraw();
        else
            WL::spGS->UnpauseDraw();
    }
    if (animation)
    {
        if (cIVQMAnimationTickManager* ticks = WL::ATM())
            ticks->PauseAnimationSystem(pause);
    }
    if (simulator && WL::spSimulator)
    {
        // Drawing and the simulator have a separate call for each direction; the animation system
        // and the clock take the flag itself.
        if (pause)
            WL::spSimulator->HiddenPause();
        else
            WL::spSimulator->HiddenResume();
    }
    if (clock)
    {
        if (cIVQM24HourClock* cityClock = CityClock())
            cityClock->HiddenPause(pause);
    }
}
