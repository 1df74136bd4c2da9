// The flora tuning, read from the flora tuning exemplar.
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"

namespace
{
// The height bands together span the tuned range in metres.
constexpr float kFloraHeightBands = 16.0f;
} // namespace

// Returns early without a tuning holder, so the members then keep the values they had. Likewise, a
// property that isn't read leaves its own member as it was.
void cVQMFloraSimulator::ReadSimulatorTunableValues()
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kTuningType, kTuningGroup, kTuningInstance});
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (!tuning)
        return;
    float days = 0.0f;
    // The exemplar gives days per step and the member holds steps per day: 5 days become 0.2.
    if (cKZPropertyHelp::GetPropertyValue(tuning, kPropRemovalInterval, days))
        mfRemovalStepPerDay = 1.0f / days;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropRemovalBudget, mfRemovalBudgetPerStep);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropBlockDivisor, mState.mnBlockDivisor);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropSeedDensity, mnRandomSeedDensity);
    float range = 0.0f;
    // Bands per metre: a range of 400 gives 16 / 400 = 0.04, so 100 metres scale to 4.
    if (cKZPropertyHelp::GetPropertyValue(tuning, kPropHeightBandRange, range))
        mfHeightBandScale = kFloraHeightBands / range;
    // Comes last so that it runs on the values just read.
    ComputeMonthlyCounts();
}
