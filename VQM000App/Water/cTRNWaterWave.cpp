/*
 * Keeps the producers of the sea's waves and admits a new one only if the bounding rectangle of
 * its lane is clear of those already held. LaneOf gives the lane's geometry, from which the
 * rectangle is computed before the overlap test. Init and Shutdown switch the sea level message
 * and the animation tick on and off together through Register, and DoMessage accepts what arrives
 * without acting on it.
 */
#include "VQM000App/Water/cTRNWaterWave.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

cTRNWaterWave::cTRNWaterWave(uint32 maxProducers) : mMaxProducerCount(maxProducers) {}

cTRNWaterWave::~cTRNWaterWave()
{
    // Has no effect after an explicit Shutdown, which has already cleared mbInitialized.
    Shutdown();
}

bool cTRNWaterWave::QueryInterface(uint32 iid, void** out)
{
    if (!out)
        return false;
    if (iid != cIHBMessageTarget2::kIID)
        return cJXUnknown::QueryInterface(iid, out);
    *out = static_cast<cIHBMessageTarget2*>(this);
    // The pointer handed out carries its own reference, which the caller must release.
    AddRef();
    return true;
}

uint32 cTRNWaterWave::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cTRNWaterWave::Release()
{
    return cJXUnknown::Release();
}

bool cTRNWaterWave::DoMessage(cIHBMessage2*)
{
    return true;
}

bool cTRNWaterWave::Init()
{
    // A second Init reports false and does not register again, whereas Shutdown without a prior
    // Init reports success.
    if (mbInitialized)
        return false;
    mbInitialized = true;
    Register(true);
    return true;
}

bool cTRNWaterWave::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    Register(false);
    return true;
}

void cTRNWaterWave::Register(bool on)
{
    // Either service may be absent; its registration is then skipped and the other still goes
    // ahead.
    if (cIHBMessageServer2* server = WL::spMS2)
        HBSetNotifications(*server, static_cast<cIHBMessageTarget2*>(this), {kMsgSeaLevelChanged}, on);
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
    {
        if (on)
            ticks->AddTickableObject(this, kTickPriority);
        else
            ticks->RemoveTickableObject(this, kTickPriority);
    }
}

// The half width h is perpendicular to the travel direction. From (1000, 1000) with orientation 0,
// B is (1224, 1000), C is (1330, 1000) and h is (0, 170).
cTRNWaterWave::tLane cTRNWaterWave::LaneOf(float x, float z, float orientation)
{
    const float across = orientation + std::numbers::pi_v<float> / 2.0f;
    const float along[2] = {std::cos(orientation), std::sin(orientation)};
    tLane lane{};
    lane.a[0] = x;
    lane.a[1] = z;
    lane.h[0] = kMaxWaveWidth / 2.0f * std::cos(across);
    lane.h[1] = kMaxWaveWidth / 2.0f * std::sin(across);
    for (int k = 0; k < 2; ++k)
    {
        lane.b[k] = lane.a[k] + kWaveSeaTravelDist * along[k];
        lane.c[k] = lane.a[k] + kMaxWaveTravelDist * along[k];
    }
    return lane;
}

// Takes the extremes of the lane's four corners, A and C each offset by h to both sides. The
// rectangle is axis-aligned, so a diagonal lane claims more than its own area: at π/4 it is about
// 474 metres square for a lane of 330 by 340.
void cTRNWaterWave::ComputeWaveBoundRectForProducer(tWaveProducer& producer)
{
    const tLane lane = LaneOf(producer.x, producer.z, producer.orientation);
    const float xs[4] = {lane.a[0] + lane.h[0], lane.c[0] + lane.h[0], lane.c[0] - lane.h[0],
                         lane.a[0] - lane.h[0]};
    const float zs[4] = {lane.a[1] + lane.h[1], lane.c[1] + lane.h[1], lane.c[1] - lane.h[1],
                         lane.a[1] - lane.h[1]};
    const auto [minX, maxX] = std::minmax_element(xs, xs + 4);
    const auto [minZ, maxZ] = std::minmax_element(zs, zs + 4);
    producer.boundRect = {*minX, *minZ, *maxX, *maxZ};
}

bool cTRNWaterWave::AddProducer(float x, float z, float orientation)
{
    tWaveProducer producer;
    producer.x = x;
    producer.z = z;
    producer.orientation = orientation;
    ComputeWaveBoundRectForProducer(producer);
    // A refusal happens before anything is stored, leaving the list and both counts unchanged.
    for (const tWaveProducer& other : mProducers)
        if (VQMRect<float>{}.IntersectRect(producer.boundRect, other.boundRect))
            return false;
    mProducers.push_back(producer);
    ++mListLength;
    ++mProducerCount;
    return true;
}

bool cTRNWaterWave::GetMeanWaveOrientation(float& out) const
{
    if (mProducers.empty())
        return false;
    out = mProducers.front().orientation;
    return true;
}
