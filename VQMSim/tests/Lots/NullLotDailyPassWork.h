#pragma once
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"

// A lot developer's daily-pass operations, answering that nothing was done,
// for stand-ins that do not test their lots.
template <class tBase> class cNullLotDailyPassWork : public tBase
{
public:
    using tBase::tBase;

    void AbandonBuilding(cIVQMLot*, cIVQMLot::VacateReason) override {}
    void ReoccupyBuilding(cIVQMLot*, uint32) override {}
    void RemoveBuildingZotProp(cIVQMLot*) override {}
    void RemoveLotFromItsBusinessUnit(cIVQMLot*) override {}
    void UpdateTravelDesignates(cIVQMBusinessUnit*&) override {}
    void UpdateTravelPopulations(cIVQMBusinessUnit*) override {}
    bool NeedsAnchorBuilding(const VQMRect<int>&, cIVQMBuildingOccupant::PurposeType) const override
    {
        return false;
    }
};
