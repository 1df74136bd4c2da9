#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// The buildings a resident may live or work in: finished buildings whose
// lot is in a fit state, and with the option set only homes.
class cMyZellBuildingFilter : public cVQMOccupantFilter
{
public:
    // The building profile kind of a home.
    static constexpr int32 kResidentialKind = 1;
    // The worst lot condition still accepted.
    static constexpr int32 kWorstCondition = 3;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    void SetResidentialOnly(bool residentialOnly) { mbResidentialOnly = residentialOnly; }
    bool IsResidentialOnly() const { return mbResidentialOnly; }

protected:
    ~cMyZellBuildingFilter() override = default;

private:
    bool mbResidentialOnly = false;
};
