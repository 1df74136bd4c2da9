#pragma once
#include "VQMAutomata/cVQMAutomaton.h"

// The automaton that travels along the paths of network pieces: every road
// vehicle, train and pedestrian. It belongs to a populate layer of its
// manager and follows one path of its piece's path set at a time; the
// traffic network map counts it on that path while it is on the piece.
class cVQMTrafficAutomaton : public cVQMAutomaton
{
public:
    static constexpr uint32 kIID = 0x8B99EE7C;
    static constexpr uint32 kDefaultPopulateLayer = 7;
    static constexpr uint32 kNoPathKey = 0xFFFF;

    using cVQMAutomaton::cVQMAutomaton;

    uint32 GetPopulateLayer() const { return mPopulateLayer; }
    void SetPopulateLayer(uint32 layer) { mPopulateLayer = layer; }
    // The key of the path followed through the current piece.
    virtual uint32 GetPathKey() { return mPathKey; }

protected:
    uint32 mPopulateLayer = kDefaultPopulateLayer;
    uint32 mPathKey = kNoPathKey;
};
