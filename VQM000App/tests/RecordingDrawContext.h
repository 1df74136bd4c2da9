#pragma once
#include "VQM000App/VQMDrawContext.h"
#include "VQM000App/cVQMRenderProperties.h"
#include "VQM000App/tests/DrawRecordingDriver.h"

// A draw context, initialised, on a recording driver with default render
// properties.
struct tRecordingDrawContext
{
    tRecordingDrawContext()
    {
        properties.AddRef();
        context.SetDriver(&driver);
        context.SetRenderProperties(&properties);
        context.Init();
    }

    cDrawRecordingDriver driver;
    cVQMRenderProperties properties;
    VQMDrawContext context;
};
