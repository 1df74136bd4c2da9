#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBIStream;
class cIHBOStream;

// The whole state of cJXRandom. Saved games store these four fields in this
// order (uint32, uint32, sint32, float64), so restoring them resumes both
// generators and a held-back Gaussian deviate exactly.
struct cJXRandomSubclass
{
    uint32 state = 0;          // integer generator
    uint32 seed = 0;           // floating-point generator; 0 or 2^31 = start from the clock on next use
    int32 gaussianWaiting = 0; // 1 while gaussianCached holds the second deviate
    double gaussianCached = 0.0;

    // The result of the last write.
    bool Write(cIHBOStream& stream) const;
    // All four fields or none: a failed read leaves the state as it was.
    bool Read(cIHBIStream& stream);
};
