#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBFrameWork;

// The framework's view that carries the platform's window and instance handles.
class cIHBFrameWorkW32 : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x23EA70A1;

    virtual cIHBFrameWork* AsIHBFrameWork() = 0;
    virtual void* GetWindowsInstance() = 0;
    virtual void* GetMainHWND() = 0;
    virtual void SetMainHWND(void* window) = 0;
};
