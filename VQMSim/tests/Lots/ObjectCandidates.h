#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <vector>

// A lot configuration manager whose objects' candidates are their own IDs.
class cObjectCandidates : public cUncounted<cNullVQMLotConfigurationManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void GetObjectIDArray(const cVQMLotConfigurationObject& object, std::vector<uint32>& ids) override
    {
        ids = object.mIDs;
    }
};
