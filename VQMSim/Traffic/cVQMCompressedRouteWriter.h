#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// Writes a route, node after node, in the compact form the reader takes
// back: a head with the first cell and its travel type, then runs of unit
// steps packed four to a byte, each run of one travel type and at most 255
// steps, and jump records with absolute cells wherever the route leaves the
// grid of adjacent cells.
class cVQMCompressedRouteWriter
{
public:
    struct tNode
    {
        // The node's cell, possibly in the ring outside the city.
        int16 x = 0;
        int16 z = 0;
        uint8 travelType = 0;
        // The cell written for it: the cell itself inside the city, the
        // neighbour connection's inner cell outside.
        uint8 writtenX = 0;
        uint8 writtenZ = 0;
        // The node lies outside the city or is a ferry terminal: a jump
        // leaving it is flagged.
        bool flagsJumpsFromIt = false;
    };

    // Starts a route into the vector, emptying it and the mask.
    cVQMCompressedRouteWriter(std::vector<uint8>& route, uint32& travelTypesUsed);
    void Add(const tNode& node);
    // Closes the open run; the route is complete.
    void Finish();

private:
    static constexpr uint8 kMostRunSteps = 255;
    void MarkUsed(uint8 travelType);
    void AddStep(uint8 code);
    void CloseRun(uint8 travelType);
    void AddJump(const tNode& node);

    std::vector<uint8>& mRoute;
    uint32& mTravelTypesUsed;
    bool mbStarted = false;
    tNode mPrevious;
    std::vector<uint8> mRunSteps;
};
