#pragma once
#include "HBFrame/Halberd/cIHBCommandDispatcher.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/tests/TestCounted.h"

#include <vector>

// A command dispatcher that only notes the IDs of the commands it runs and
// how many input parameters each had.
class cCommandLog : public cTestCounted<cIHBCommandDispatcher>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    int32 ExecuteCommand(uint32 id, cIHBCommandParameterSet* in, cIHBCommandParameterSet*) override
    {
        mCommands.push_back(id);
        mParameterCounts.push_back(in ? in->GetParameterCount() : 0);
        return 0;
    }

    std::vector<uint32> mCommands;
    std::vector<uint32> mParameterCounts;
};
