#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "VQM000App/Region/cVQMRegionalCity.h"

// Makes the game's own regional-city summaries through the class registry.
class cRegionalCityDirector : public cJXCOMDllDirector
{
public:
    cRegionalCityDirector()
    {
        AddCls(cIVQMRegionalCity::kCLSID, []
               { return static_cast<cIHBUnknown*>(static_cast<cIVQMRegionalCity*>(new cVQMRegionalCity)); });
    }
    uint32 GetDirectorID() const override { return 0x7E5C1770; }
};
