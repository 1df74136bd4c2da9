#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBString;

// The main window's canvas.
class cIHBCanvas : public cIHBUnknown
{
public:
    virtual bool IsInitialized() = 0;
    virtual bool SetCaption(const cIHBString& caption) = 0;
    virtual bool ShowWindow() = 0;
};
