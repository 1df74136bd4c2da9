#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

#include <vector>

// Includes the occupants whose type is listed; an empty list includes
// nothing. The owner fills the list; a linear search suits short lists.
class cVQMOccupantTypesFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kClassID = 0xE9C75EE8;

    cVQMOccupantTypesFilter() = default;
    explicit cVQMOccupantTypesFilter(std::vector<uint32> types) : mTypes(std::move(types)) {}

    std::vector<uint32>& Types() { return mTypes; }
    const std::vector<uint32>& Types() const { return mTypes; }

    bool IsOccupantTypeIncluded(uint32 type) override;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }

private:
    std::vector<uint32> mTypes;
};
