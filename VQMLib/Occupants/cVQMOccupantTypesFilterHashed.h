#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

#include <unordered_set>

// The types filter for long lists: the type test takes constant time.
class cVQMOccupantTypesFilterHashed : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kClassID = 0xAA25CB90;

    cVQMOccupantTypesFilterHashed() { mTypes.max_load_factor(1.0f); }

    std::unordered_set<uint32>& Types() { return mTypes; }
    const std::unordered_set<uint32>& Types() const { return mTypes; }

    bool IsOccupantTypeIncluded(uint32 type) override;

    // The same record as the types filter, the types in the set's order.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }

private:
    std::unordered_set<uint32> mTypes;
};
