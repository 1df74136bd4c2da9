#pragma once
#include "HBFrame/Graphic/tests/RecordingVertexBufferExtension.h"
#include "VQM000App/tests/Renderer/DrawRecordingDriver.h"

// A recording driver that hands out a recording vertex-buffer extension when
// it has one.
class cVertexBufferDriver : public cDrawRecordingDriver
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIHBGDriverVertexBufferExtension::kIID)
            return mbHasExtension && mExtension.QueryInterface(iid, out);
        return cDrawRecordingDriver::QueryInterface(iid, out);
    }

    bool mbHasExtension = true;
    cRecordingVertexBufferExtension mExtension;
};
