/*
 * Answers network queries with nothing found and passes texture and path ids through unchanged.
 * The exception is the retrofit list: AddToRetrofitList appends each piece to a public vector,
 * which a test can inspect after running the code under test.
 */
#pragma once
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"

#include <vector>

// A network manager that keeps only the pieces handed to it for retrofit.
// QueryInterface, AddRef and Release are the test double's own.
class cNullVQMNetworkManager : public cIVQMNetworkManager
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMNetworkTool* GetNetworkTool(uint32, bool) override { return nullptr; }
    void DestroyNetworkOccupants(const ilist<cIVQMOccupant*>&) override {}
    void QueueRemovals(bool) override {}
    bool RemoveOrReplaceOccupant(cVQMNetworkTool*, cIVQMOccupant*, bool&) override { return false; }
    bool IsOccupantSubwayStation(cIVQMOccupant*) override { return false; }
    // Assignment binds tighter than the comma, so this nulls the output first and then returns
    // false, all in one statement.
    bool FindPipeOccupant(int, int, cVQMPipeOccupant*& out) override { return out = nullptr, false; }
    bool FindPipeConnectionOccupant(int, int, cVQMPipeConnectionOccupant*& out) override
    {
        return out = nullptr, false;
    }
    void GetAllIntersectionPieces(cIVQMNetworkOccupant*, ilist<cIVQMOccupant*>&, cIVQMOccupantManager*,
                                  cIVQMNetworkOccupant*) override
    {
    }
    // Returning the id unchanged means no mapping takes place: 7 in gives 7 out. The uint8
    // reference is not written.
    uint32 MapPreviewTexture(uint32 id, uint8&) override { return id; }
    uint32 MapShadowTexture(uint32 id, uint8&, uint32, uint32) override { return id; }
    uint32 MapPath(uint32 id) override { return id; }
    void RegisterConstructionCrew(cVQMNetworkConstructionCrew*) override {}
    void UnregisterConstructionCrew(cVQMNetworkConstructionCrew*) override {}
    cIVQMOccupantFilter* GetWaterOccupantFilter() override { return nullptr; }
    cIVQMOccupantFilter* GetSubwayOccupantFilter() override { return nullptr; }
    // The node pointer is left alone, so it must not be used after this result.
    bool CreateConnectionNode(cIVQMOccupant*&, eNetworkType, const VQMPoint<int>&, uint32, uint32, uint32,
                              uint8) override
    {
        return false;
    }
    void AutoconnectLotNodes(cIVQMLot*, const ilist<cIVQMOccupant*>&) override {}
    // An empty literal rather than null, so the result can be read as a string and stays valid for
    // the whole run.
    const char* GetEnglishNetworkName(uint32) override { return ""; }
    // Pieces are kept in the order of the calls, and one added twice appears twice, so a test can
    // check both order and count.
    void AddToRetrofitList(cIVQMNetworkOccupant* piece) override { mRetrofitList.push_back(piece); }

    // Holds plain pointers and takes no reference on the pieces, so they must stay alive for as
    // long as a test reads through them.
    std::vector<cIVQMNetworkOccupant*> mRetrofitList;
};
