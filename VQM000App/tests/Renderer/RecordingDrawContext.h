#pragma once
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/Renderer/DrawRecordingDriver.h"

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
