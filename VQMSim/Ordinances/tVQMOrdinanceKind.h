#pragma once
#include "VQMSim/Ordinances/cVQMOrdinanceSimple.h"

// One kind of ordinance: the base's behaviour under a class ID of its own,
// so that a saved ordinance is made again as the same kind.
template <uint32 tCLSID, class tBase = cVQMOrdinanceSimple> class tVQMOrdinanceKind : public tBase
{
public:
    static constexpr uint32 kCLSID = tCLSID;

    uint32 GetHBCLSID() const override { return tCLSID; }

protected:
    ~tVQMOrdinanceKind() override = default;
};
