#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBUnknown;

// The state of a variant: an inline 8-byte value, a reference count, the type
// code and, for arrays and raw blocks, the element count.
struct tagJXVariant
{
    enum Type : uint16
    {
        kEmpty = 0,
        kBool = 1,
        kUint8 = 2,
        kSint8 = 3,
        kUint16 = 4,
        kSint16 = 5,
        kUint32 = 6,
        kSint32 = 7,
        kUint64 = 8,
        kSint64 = 9,
        kFloat32 = 10,
        kFloat64 = 11,
        kChar = 12,
        kJXUnicodeChar = 13,
        kJXChar = 14,
        kVoidPtr = 15,
        kIHBUnknown = 16,
        kUintPtr = 17,
        // A raw byte block; combined with a scalar code, an array of that type.
        kVoid = 0x8000,
    };

    union Value
    {
        bool mBool;
        uint8 mUint8;
        int8 mSint8;
        uint16 mUint16;
        int16 mSint16;
        uint32 mUint32;
        int32 mSint32;
        uint64 mUint64;
        int64 mSint64;
        unsigned long mUintPtr;
        float mFloat32;
        double mFloat64;
        char mChar;
        uint16 mJXUnicodeChar;
        char mJXChar;
        void* mVoidPtr;
        cIHBUnknown* mIHBUnknown;
        void* mStorage;
        uint64 mBits;
    };

    Value mValue{.mBits = 0};
    uint16 mRefCount = 0;
    uint16 mType = kEmpty;
    uint32 mCount = 0;
};
