#pragma once
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// The pylons the dispatch tool may pick up: shown to the player's tools, not
// already carried, and not a player resident's own.
class cPylonFilter : public cVQMOccupantFilter
{
public:
    // The resident characters' interface; their pylons belong to them.
    static constexpr uint32 kResidentIID = cIVQMMyZell::kIID;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

protected:
    ~cPylonFilter() override = default;
};
