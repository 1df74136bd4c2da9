#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

struct sGDMode;

// A 3D driver.
class cIHBGDriver : public cIHBUnknown
{
public:
    static constexpr uint32 kOpenGLDriverClassID = 0xC4554841;
    static constexpr uint32 kSoftwareDriverClassID = 0x7ACA35C6;
    static constexpr uint32 kHardwareDriverClassID = 0xBADB6906;

    virtual bool GetVideoModeInfo(sGDMode& mode) = 0;
};
