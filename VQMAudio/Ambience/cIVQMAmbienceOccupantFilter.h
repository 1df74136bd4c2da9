#pragma once
#include "VQMAudio/Ambience/cIVQMAmbienceFilter.h"

class cIVQMOccupant;

// A test of one sampled occupant. Asked about the same occupant twice in a
// row, it answers the first answer again.
class cIVQMAmbienceOccupantFilter : public cIVQMAmbienceFilter
{
public:
    static constexpr uint32 kIID = 0xCA400753;

    virtual bool IsTrueOccupant(cIVQMOccupant* occupant) = 0;

protected:
    ~cIVQMAmbienceOccupantFilter() override = default;
};
