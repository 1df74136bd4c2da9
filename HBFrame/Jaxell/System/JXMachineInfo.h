#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

class cJXString;

// The machine's processor speed and memory sizes as the kernel reports them
// in its proc and sys file systems. root is the folder they hang from: "/" on
// the machine itself, a folder of fixtures in tests. Every number read is
// checked; anything missing or malformed counts as not reported.

// The highest maximum frequency of any processor, from cpufreq; without
// cpufreq, the highest speed listed in cpuinfo; 0 when neither says.
uint32 JXReadCPUSpeedMHz(const std::string& root);

// Memory from meminfo: total is MemTotal, available is MemFree plus Inactive,
// each in whole MiB rounded up to a multiple of 4. False, with both
// untouched, when MemTotal or MemFree is not reported.
bool JXReadMemorySizes(const std::string& root, uint32& totalMiB, uint32& availableMiB);

// Whole MiB of bytes, rounded up to a multiple of 4 (0 stays 0).
uint32 JXWholeMiBInFours(uint64 bytes);

// out becomes name when it is not empty (true); otherwise the fallback's
// text when there is one, else standard (false).
bool JXNameOrFallback(const std::string& name, cJXString& out, const cJXString* fallback,
                      const char* standard);
