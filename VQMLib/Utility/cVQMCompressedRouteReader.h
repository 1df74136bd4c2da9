#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// Reads a compact route back cell by cell (see cVQMCompressedRouteWriter).
// The reader stops at the end of the bytes, also inside a record that breaks
// off, so that a damaged route yields the cells it holds and no more.
class cVQMCompressedRouteReader
{
public:
    // One cell of the route.
    struct UncompressedData
    {
        int16 x = 0;
        int16 z = 0;
        uint8 travelType = 0;
        // The travel type towards the next cell.
        uint8 nextTravelType = 0;
        bool reachedByStep = false;
        // 255 where there is none: the first cell, a jump without a clear
        // direction.
        uint8 entryEdge = 255;
        // 255 at the end, or where a jump has no clear direction.
        uint8 exitEdge = 255;
        // Set when the jump record that reached the cell was flagged.
        uint8 jumpFlag = 0;
    };

    // Binds the reader to the route, which must outlive the reading; an
    // empty or missing route leaves the reader at its end.
    void SetData(const std::vector<uint8>* route);
    // The current cell, then advances; false once past the last cell.
    bool GetNext(UncompressedData& data);

private:
    void TakeStep(UncompressedData& data);
    void ReadJump(uint8 first, UncompressedData& data);
    void End(UncompressedData& data);
    bool HasBytes(size_t count) const { return mpRoute && mPosition + count <= mpRoute->size(); }
    uint8 NextByte() { return (*mpRoute)[mPosition++]; }

    const std::vector<uint8>* mpRoute = nullptr;
    size_t mPosition = 0;
    uint8 mStepsLeft = 0;
    uint8 mStepInByte = 0;
    uint8 mPackedSteps = 0;
    bool mbAtEnd = true;
    int16 mX = 0;
    int16 mZ = 0;
    uint8 mTravelType = 0;
    bool mbReachedByStep = false;
    uint8 mEntryEdge = 255;
    uint8 mJumpFlag = 0;
};
