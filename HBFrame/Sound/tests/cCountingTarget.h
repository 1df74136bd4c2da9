#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"

#include <functional>
#include <vector>

// An update target that notes the elapsed time of each update and runs an
// optional action in it.
class cCountingTarget : public cJXCountedObject<cCountingTarget, eJXLastRelease::kDelete, cIHBSndUpdateTarget>
{
public:
    bool Update(int32 elapsedMs) override
    {
        mElapsed.push_back(elapsedMs);
        if (mAction)
            mAction();
        return true;
    }

    std::vector<int32> mElapsed;
    std::function<void()> mAction;
};
