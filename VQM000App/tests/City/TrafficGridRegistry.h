#pragma once
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <algorithm>
#include <initializer_list>

// The traffic simulator, the grids and any further classes a test names,
// made from the game's class table.
class cTrafficGridDirector : public cJXCOMDllDirector
{
public:
    explicit cTrafficGridDirector(std::initializer_list<uint32> more = {})
    {
        for (const VQMClassTableEntry& entry : VQMMainClassTable())
            if (entry.classID == cVQMTrafficSimulator::kCLSID ||
                (entry.classID >= kVQMSimGridClassID<uint8> && entry.classID <= kVQMSimGridClassID<double>) ||
                std::find(more.begin(), more.end(), entry.classID) != more.end())
                AddCls(entry.classID, entry.creator);
    }
    uint32 GetDirectorID() const override { return 0x7EA7F1C0; }
};

// The class registry with that director joined. The registry shuts down
// before the director leaves, so nothing made later reaches the director.
struct cTrafficGridRegistry
{
    explicit cTrafficGridRegistry(std::initializer_list<uint32> more = {}) : director(more)
    {
        framework->GetCOMObject()->RealInit();
    }
    ~cTrafficGridRegistry() { framework->GetCOMObject()->RealShutdown(); }

    TestFramework framework;
    cTrafficGridDirector director;
    cJoinedDirector joined{&director};
};

// No traffic network: the stand-in would be called.
class cTrafficGridCity : public cSizedCity
{
public:
    cTrafficGridCity(int32 cellsX, int32 cellsZ) : cSizedCity(cellsX, cellsZ) {}
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return nullptr; }
};
