#pragma once
#include "HBFrame/Sound/cHBAny.h"

// An unsigned 32-bit typed value.
class AnyUint32 : public cHBAny<AnyUint32, uint32, 0xEB61E4F7>
{
public:
    using cHBAny::cHBAny;
};
