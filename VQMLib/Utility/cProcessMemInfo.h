#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The process's memory figures, as far as the platform measures them.
struct cProcessMemInfo
{
    uint64 mPageFaults = 0;
    uint64 mRAM = 0;
    uint64 mMaxRAM = 0;
    uint64 mDisk = 0;
    uint64 mMaxDisk = 0;
};
