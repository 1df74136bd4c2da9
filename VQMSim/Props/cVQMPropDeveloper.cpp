#include "VQMSim/Props/cVQMPropDeveloper.h"

#include "HBFrame/Jaxell/cIHBSerializable.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Lots/cIVQMNetworkLotManager.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Props/cVQMWealthRequester.h"

#include <algorithm>

namespace
{
// The developer's generator runs 28 times the local time's seconds ahead.
constexpr uint32 kPropDeveloperSeedFactor = 28;
} // namespace

cVQMPropDeveloper::cVQMPropDeveloper() : mRandom(kPropDeveloperSeedFactor * VQMLocalTimeSeed(0)) {}

cVQMPropDeveloper::~cVQMPropDeveloper()
{
    ReleaseRequesters();
}

bool cVQMPropDeveloper::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMPropDeveloper::kIID || iid == cIHBUnknown::kIID)
        *out = static_cast<cIVQMPropDeveloper*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMPropDeveloper::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMPropDeveloper::Release()
{
    if (mRefCount <= 1)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cVQMPropDeveloper::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    if (!mpLotManager)
        mpLotManager = WL::spLotManager;
    if (!mpPropManager)
        mpPropManager = WL::spPropManager;
    if (!mpNetworkLotManager)
        mpNetworkLotManager = WL::spNetworkLotManager;
    if (!mbWealthRequesterAdded)
    {
        cJXAutoRefCount<cIVQMPropRequester> wealth(new cVQMWealthRequester());
        AddPropRequester(wealth);
        mbWealthRequesterAdded = true;
    }
    if (mScanState == kScanIdle)
        SetUpTractScan();
    return true;
}

bool cVQMPropDeveloper::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    mScanState = kScanIdle;
    mpLotManager = nullptr;
    mpPropManager = nullptr;
    mpNetworkLotManager = nullptr;
    if (mbWealthRequesterAdded)
    {
        ReleaseRequesters();
        mbWealthRequesterAdded = false;
    }
    return true;
}

void cVQMPropDeveloper::ReleaseRequesters()
{
    for (cIVQMPropRequester* requester : std::exchange(mRequesters, {}))
        requester->Release();
}

bool cVQMPropDeveloper::AddPropRequester(cIVQMPropRequester* requester)
{
    if (!requester)
        return false;
    requester->AddRef();
    mRequesters.push_back(requester);
    return true;
}

bool cVQMPropDeveloper::RemovePropRequester(cIVQMPropRequester* requester)
{
    const auto found = std::find(mRequesters.begin(), mRequesters.end(), requester);
    if (found == mRequesters.end())
        return false;
    mRequesters.erase(found);
    requester->Release();
    return true;
}

void cVQMPropDeveloper::ShowSignsAndLabels(bool visible)
{
    mbSignsAndLabelsVisible = visible;
}

void cVQMPropDeveloper::ToggleSignsAndLabels()
{
    ShowSignsAndLabels(!mbSignsAndLabelsVisible);
}
