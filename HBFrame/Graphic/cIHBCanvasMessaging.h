#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBMessageServer2;

// Where the canvas sends its messages.
class cIHBCanvasMessaging : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x3AC7A210;

    virtual cIHBMessageServer2* MessageServer() const = 0;
};
