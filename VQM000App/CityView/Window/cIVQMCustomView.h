#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// A view of the city that a data view brings along: made by class ID when
// the data view opens, started, and shut down when another data view
// replaces it.
class cIVQMCustomView : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A175D6B;

    virtual bool InitCustomView() = 0;
    virtual bool ShutdownCustomView() = 0;
    virtual void RefreshCustomView() = 0;

protected:
    ~cIVQMCustomView() override = default;
};
