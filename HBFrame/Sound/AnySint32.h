#pragma once
#include "HBFrame/Sound/cHBAny.h"

// A signed 32-bit typed value.
class AnySint32 : public cHBAny<AnySint32, int32, 0x0C264712>
{
public:
    using cHBAny::cHBAny;
};
