#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The version of a model record and what it decides about the record's
// layout; the reader and the record builders both ask it.
struct cQ3DModelVersion
{
    uint16 mMajor = 1;
    uint16 mMinor = 5;

    bool IsAccepted() const { return mMajor == 0 || (mMajor == 1 && mMinor <= 5); }
    // Format and stride as two uint16, rather than a uint32 format alone.
    bool HasShortVertexFormat() const { return mMajor == 1 && mMinor <= 3; }
    bool HasTextureFilters() const { return IsAtLeast(1, 5); }
    bool HasProperties() const { return IsAtLeast(1, 1); }
    bool HasRegPoints() const { return IsAtLeast(1, 2); }

private:
    bool IsAtLeast(uint16 major, uint16 minor) const
    {
        return mMajor > major || (mMajor == major && mMinor >= minor);
    }
};
