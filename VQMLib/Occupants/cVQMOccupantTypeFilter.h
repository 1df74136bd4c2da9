#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Includes the occupants of one type. There is no wildcard: type 0 matches
// only type 0, which no ordinary occupant has.
class cVQMOccupantTypeFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kClassID = 0xE9C75ED1;

    explicit cVQMOccupantTypeFilter(uint32 type = 0) : mType(type) {}

    uint32 GetType() const { return mType; }
    void SetType(uint32 type) { mType = type; }

    bool IsOccupantTypeIncluded(uint32 type) override;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }

private:
    uint32 mType;
};
