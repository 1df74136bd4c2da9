#pragma once
#include "HBFrame/Sound/cHBAny.h"

// A 32-bit float typed value.
class AnyFloat32 : public cHBAny<AnyFloat32, float, 0xABC78708>
{
public:
    using cHBAny::cHBAny;
};
