#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The image codec factory: reads and writes images in every supported format.
class cIHBPictavoFactory : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x02FFBB60;
};
