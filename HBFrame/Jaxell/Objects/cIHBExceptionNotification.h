#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Told about exceptions the framework caught.
class cIHBExceptionNotification : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA4B30150;

    virtual bool Notify(const char* text, int code) = 0;
};
