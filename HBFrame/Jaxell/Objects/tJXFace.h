#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// One interface an object answers, and the ID it answers it under: the
// interface's own unless another is named (an older ID kept for callers
// that still ask by it, or a class ID that hands out the object itself).
template <class tInterface, uint32 tIID = tInterface::kIID> struct tJXFace
{
    using Interface = tInterface;
    static constexpr uint32 kIID = tIID;
};
