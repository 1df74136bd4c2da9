#pragma once
#include "VQMAudio/tests/cFakeGameSndSys.h"
#include "VQMAudio/tests/cRecording3DListener.h"

#include <vector>

// The fake game sound system with a 3D listener, keeping the IDs of the
// events posted to it.
class cListenerSndSys : public cFakeGameSndSys
{
public:
    cIHBSnd3DListener* AsIHBSnd3DListener() override { return &mListener; }
    cIHBSnd3DListenerEx* AsIHBSnd3DListenerEx() override { return &mListener; }
    using cFakeGameSndSys::PostEvent;
    bool PostEvent(cIHBSndEventStd* event) override
    {
        mPosted.push_back(event->GetEventId());
        return true;
    }

    cRecording3DListener mListener;
    std::vector<uint32> mPosted;
};
