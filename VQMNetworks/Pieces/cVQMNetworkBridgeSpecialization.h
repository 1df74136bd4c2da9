#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// An explicit bridge design for one span length, or a named section of one.
struct cVQMNetworkBridgeSpecialization
{
    enum eKind : uint32
    {
        kOrdinary = 0,
        kPylon = 1,
        kEnd = 2,
    };
    // The rotation bit that turns a piece by half a turn.
    static constexpr uint8 kHalfTurn = 2;
    static constexpr float kNoValue = -1.0f;

    struct tPiece
    {
        float mLevel = 0;
        uint32 mID = 0;
        uint8 mRotation = 0;
        float mValue = kNoValue;
        uint32 mKind = kOrdinary;

        bool operator==(const tPiece&) const = default;
    };

    std::vector<tPiece> mPieces;
    // One level per started step: the first is where the design begins.
    std::vector<float> mLevels;
};
