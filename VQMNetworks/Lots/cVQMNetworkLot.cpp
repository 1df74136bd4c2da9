/*
 * Ties a network piece to the configuration that dresses it, holding one reference to each for as
 * long as the lot lives. The constructor, the destructor and later changes all pass the
 * configuration through SetConfiguration, so its references are counted in one place.
 */
#include "VQMNetworks/Lots/cVQMNetworkLot.h"

#include "VQMNetworks/Lots/cVQMNetworkLotConfiguration.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

cVQMNetworkLot::cVQMNetworkLot(cIVQMNetworkOccupant* piece, cVQMNetworkLotConfiguration* configuration,
                               uint32 configurationId)
    : mpNetworkOccupant(piece), mConfigurationId(configurationId)
{
    if (mpNetworkOccupant)
        mpNetworkOccupant->AddRef();
    SetConfiguration(configuration);
}

cVQMNetworkLot::~cVQMNetworkLot()
{
    SetConfiguration(nullptr);
    if (mpNetworkOccupant)
        mpNetworkOccupant->Release();
}

bool cVQMNetworkLot::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIVQMNetworkLot::kIID)
        return false;
    *out = static_cast<cIVQMNetworkLot*>(this);
    AddRef();
    return true;
}

uint32 cVQMNetworkLot::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMNetworkLot::Release()
{
    if (mRefCount > 1)
        return --mRefCount;
    mRefCount = 0;
    delete this;
    return 0;
}

uint32 cVQMNetworkLot::GetLotConfigurationObjectCount()
{
    return mpConfiguration ? uint32(mpConfiguration->mObjects.size()) : 0;
}

const std::vector<cVQMLotConfigurationObject>& cVQMNetworkLot::GetLotConfigurationObjectArray()
{
    // The caller gets a reference, so the empty list has to outlive the call.
    static const std::vector<cVQMLotConfigurationObject> kNoObjects;
    return mpConfiguration ? mpConfiguration->GetObjectArray() : kNoObjects;
}

void cVQMNetworkLot::SetConfiguration(cVQMNetworkLotConfiguration* configuration)
{
    if (configuration == mpConfiguration)
        return;
    if (configuration)
        configuration->AddRef();
    // The new pointer is in place before the old configuration is released, as that release may
    // delete it and the lot must not point to it then.
    cVQMNetworkLotConfiguration* old = mpConfiguration;
    mpConfiguration = configuration;
    if (old)
        old->Release();
}
