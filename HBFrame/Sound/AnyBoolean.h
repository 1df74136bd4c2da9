#pragma once
#include "HBFrame/Sound/cHBAny.h"

// A boolean typed value; its byte holds only 0 or 1.
class AnyBoolean : public cHBAny<AnyBoolean, bool, 0xCBA908E1>
{
public:
    using cHBAny::cHBAny;
};
