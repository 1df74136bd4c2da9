#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// A pluggable control factory registered with the control manager, which asks
// its creators, newest first, before making a control kind itself.
class cIHBCtrlCreator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA2ED067F;

    // Keeps the slot layout of creators; the control manager never calls it.
    virtual void Reserved() {}
    virtual bool Init() = 0;
    virtual void Shutdown() = 0;
    // True when the creator made a control of this kind and stored its `iid`
    // interface, with a reference for the caller, in `out`.
    virtual bool CreateCtrl(unsigned kind, unsigned iid, void** out) = 0;
};
