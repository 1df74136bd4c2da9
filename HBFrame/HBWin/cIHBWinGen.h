#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBWinProc;

// The generic window, whose behaviour comes from an attached procedure.
class cIHBWinGen : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x5386D516;
    static constexpr uint32 kCLSID = 0x4386D516;

    // Keeps a reference to the new procedure and releases the old one.
    virtual bool SetWinProc(cIHBWinProc* procedure) = 0;

protected:
    ~cIHBWinGen() override = default;
};
