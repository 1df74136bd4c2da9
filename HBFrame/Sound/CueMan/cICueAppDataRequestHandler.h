#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Answers track code's questions about the game: a parameter of an object.
class cICueAppDataRequestHandler : public cIHBUnknown
{
public:
    virtual bool RequestData(int32 object, int32 parameter, int32* out) = 0;
};
