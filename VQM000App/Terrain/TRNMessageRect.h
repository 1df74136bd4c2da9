#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQMLib/Utility/VQMRect.h"

// The rectangle a terrain change message carries: data 1 = x1 · 65536 + x2,
// data 2 = z1 · 65536 + z2.
inline VQMRect<int> TRNUnpackMessageRect(const cIHBMessage2Standard& message)
{
    const uint32 xs = uint32(message.GetData1());
    const uint32 zs = uint32(message.GetData2());
    return {int(xs >> 16), int(zs >> 16), int(xs & 0xFFFF), int(zs & 0xFFFF)};
}
