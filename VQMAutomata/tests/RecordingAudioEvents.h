/*
 * Records audio calls as text in one list, so that a test can check which sounds were started and
 * ended, and in what order; both calls report success.
 */
#pragma once
#include "VQMAudio/cIVQMLYRAEvents.h"
#include "VQMLib/tests/Utility/FakeService.h"

#include <string>
#include <vector>

// The audio events as "start N" and "end N".
class cRecordingAudioEvents : public cFakeService<cIVQMLYRAEvents>
{
public:
    bool StartSound(uint32 type) override
    {
        mCalls.push_back("start " + std::to_string(type));
        return true;
    }
    bool EndSound(uint32 type) override
    {
        mCalls.push_back("end " + std::to_string(type));
        return true;
    }

    std::vector<std::string> mCalls;
};
