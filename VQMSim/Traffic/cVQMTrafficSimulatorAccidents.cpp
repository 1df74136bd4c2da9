// Now and then one accident where the player is looking, drawn from the
// last map pass's congested cells.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Memory/LinearRandomIterator.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kAccidentCellWidth = 16.0f;
// The accident holds back traffic this many cells around it.
constexpr int kAccidentRadius = 2;
// A longer accident would block its roads for good.
constexpr float kLongestAccidentSeconds = 3600.0f;
} // namespace

// The negated test also catches NaN, which fails comparisons, so it gives 0 just as zero and
// negative input do. The cap keeps the later conversion to milliseconds at 3,600,000 or less, well
// within uint32.
float cVQMTrafficSimulator::BoundedAccidentDuration(float seconds)
{
    if (!(seconds > 0.0f))
        return 0.0f;
    return std::min(seconds, kLongestAccidentSeconds);
}

// Starts at most one accident per call, by trying the published candidates in turn until
// StartAccident accepts one.
void cVQMTrafficSimulator::CheckForAccident()
{
    const uint32 now = mAccidentTimer.GetElapsedTime();
    if (now <= mNextAccidentCheck)
        return;
    // Set before the tests below, so a pass with no view or no candidates still waits out a full
    // interval.
    mNextAccidentCheck = now + mTuning.mAccidentCheckInterval;
    VQMRect<int> visible;
    if (!GetVisibleCellRect(visible) || mPublishedPotentialAccidents.empty())
        return;
    // Drawing the order from mpRandom keeps the candidates at the front of the list from being
    // favoured.
    LinearRandomIterator order([this](uint32 n) { return mpRandom->RandomUint32Uniform(n); });
    order.SetStrideMode(true);
    order.SetSize(int32(mPublishedPotentialAccidents.size()));
    order.Reset(true);
    for (int32 index = 0; order.Next(index);)
    {
        const tPotentialAccident& candidate = mPublishedPotentialAccidents[size_t(index)];
        const float chance = float(mpRandom->RandomDoubleRangeUniform(0.0, 1.0));
        // The weight acts as a probability: 0.25 passes about one roll in four, and 0 never
        // passes. The visible bounds are inclusive on both sides.
        if (candidate.weight <= chance || candidate.x < visible.x1 || candidate.x > visible.x2 ||
            candidate.z < visible.z1 || candidate.z > visible.z2)
            continue;
        // A refused candidate does not end the pass; the next one gets its own roll.
        if (StartAccident(candidate))
            return;
    }
}

bool cVQMTrafficSimulator::GetVisibleCellRect(VQMRect<int>& cells) const
{
    const cIVQMViewUtilities* view = WL::spViewUtilities;
    if (!view)
        return false;
    float world[4] = {};
    view->GetVisibleWorldRect(world);
    // Rounding outward keeps partly visible cells: world 40 to 100 becomes cells 2 to 7. On a
    // false return, cells is left untouched.
    cells = {int(std::floor(world[0] / kAccidentCellWidth)), int(std::floor(world[1] / kAccidentCellWidth)),
             int(std::ceil(world[2] / kAccidentCellWidth)), int(std::ceil(world[3] / kAccidentCellWidth))};
    return true;
}

bool cVQMTrafficSimulator::StartAccident(const tPotentialAccident& candidate)
{
    // Candidates date from the last map pass, so the cell is looked up again before use.
    const tVQMTrafficTileInfo* tile =
        mpTrafficNetwork ? mpTrafficNetwork->SafeGetTileInfoAtCell(candidate.x, candidate.z) : nullptr;
    if (!tile || !tile->piece)
        return false;
    cIVQMAutomataManager* manager = WL::spVehicleManager;
    // The cast yields null both for a missing manager and for one of another type, and the message
    // is still posted then.
    if (auto* vehicles = dynamic_cast<cVQMTrafficAutomataManager*>(manager))
        vehicles->CreateAccident(tile->piece->AsOccupant(), kAccidentRadius,
                                 uint32(BoundedAccidentDuration(mTuning.mfAccidentDuration) * 1000.0f));
    if (cIHBMessageServer2* server = WL::spMS2)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(kMessageAccidentStarted);
        message->SetData1(uint32(candidate.x));
        message->SetData2(uint32(candidate.z));
        server->MessagePost(message, false);
    }
    return true;
}
