#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A small typed value held by value. Its image is the whole object, so a
// stored image still knows its kind.
class cIHBAny
{
public:
    virtual ~cIHBAny() = default;

    // False, and this value unchanged, when the other is of another kind.
    virtual bool CopyFrom(const cIHBAny& other) = 0;
    virtual bool CopyFrom(const void* image) = 0;
    // Builds a copy of this value in DataSize() bytes at image.
    virtual void CopyTo(void* image) const = 0;
    virtual uint32 TypeID() const = 0;
    virtual uint32 DataSize() const = 0;
    virtual uint32 MemberDataSize() const = 0;
    virtual int32 CompareTo(const cIHBAny& other) const = 0;
    virtual int32 CompareTo(const void* image) const = 0;
};
