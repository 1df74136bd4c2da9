/*
 * Builds the small city in which the traffic network map tests run, and wraps the messages they
 * send to the map. SetUp puts the occupant manager and the view into the global pointers before
 * the map is made and initialised, and TearDown shuts the map down before it clears them. A test
 * makes pieces, sets their fields, and then announces them with MakeUsable, Insert or Remove,
 * since making a piece sends nothing to the map.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"
#include "VQM000App/tests/TrafficNetwork/NetworkMapTestAutomaton.h"
#include "VQM000App/tests/TrafficNetwork/NetworkMapTestPiece.h"
#include "VQM000App/tests/TrafficNetwork/NetworkMapTestPortal.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/tests/Fixtures/PathSetFixture.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Drawing/NullVQMViewUtilities.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// A 64 × 64 city, 1024 m square, with the real occupant manager, a view at
// zoom 4 and an initialised map.
class TrafficNetworkMapWorld : public PathSetFixture
{
protected:
    // Each network is a single bit, so a mask can name several of them at once.
    static constexpr uint32 kRoad = 0x1;
    static constexpr uint32 kHighway = 0x4;
    static constexpr uint32 kPipe = 0x10;
    static constexpr uint32 kSubway = 0x80;
    static constexpr uint32 kUsable = cVQMTrafficNetworkMap::kFlagUsable;

    class cNetworkMapTestCity : public cSizedCity
    {
    public:
        cNetworkMapTestCity() : cSizedCity(64, 64) {}
        bool LocationIsInBounds(float x, float z) const override
        {
            // The upper bounds are excluded: 1024 / 16 would be cell 64, one past the last cell.
            return x >= 0.0f && z >= 0.0f && x < 1024.0f && z < 1024.0f;
        }
    };

    void SetUp() override
    {
        ASSERT_TRUE(mOccupants->SetCitySize(1024.0f, 1024.0f));
        ASSERT_TRUE(mOccupants->Init());
        mView.mZoom = 4;
        WL::spOccupantManager = mOccupants;
        WL::spViewUtilities = &mView;
        mMap = new cVQMTrafficNetworkMap;
        ASSERT_TRUE(mMap->Init());
    }

    void TearDown() override
    {
        // The map goes first, while the objects behind the global pointers still exist.
        mMap->Shutdown();
        mMap = nullptr;
        // mView dies with the fixture, so the global pointer must not outlast it.
        WL::spViewUtilities = nullptr;
        WL::OnCityShutdown();
    }

    bool Send(uint32 type, cIHBUnknown* object = nullptr, uint64 data1 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData1(data1);
        message->SetIHBUnknown(object);
        return mMap->DoMessage(static_cast<cIHBMessage2*>(message));
    }
    // The occupant messages name the occupant in the first data word.
    bool SendOccupant(uint32 type, cIVQMOccupant* occupant)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetIHBUnknown(occupant);
        message->SetVoid1(occupant);
        return mMap->DoMessage(static_cast<cIHBMessage2*>(message));
    }
    // Pieces outlive the map's records of them.
    cNetworkMapTestPiece& Piece(uint32 networks, VQMRect<int> cells, float y = 0.0f)
    {
        // Each piece is its own heap object, so references returned earlier stay valid when the
        // vector grows.
        return *mPieces.emplace_back(std::make_unique<cNetworkMapTestPiece>(networks, cells, y));
    }
    cNetworkMapTestPortal& Portal(uint32 networks, VQMRect<int> cells)
    {
        auto portal = std::make_unique<cNetworkMapTestPortal>(networks, cells);
        // Taken before the move, which leaves portal null.
        cNetworkMapTestPortal& made = *portal;
        mPieces.push_back(std::move(portal));
        return made;
    }

    // The usable-changed message for the piece.
    void MakeUsable(cNetworkMapTestPiece& piece)
    {
        // The flag is set before the message goes out, so a map that reads the piece while
        // handling it sees the new state.
        piece.mNetworkFlag |= kUsable;
        Send(cVQMTrafficNetworkMap::kMsgNetworkUsableChanged, static_cast<cIVQMNetworkOccupant*>(&piece), 1);
    }
    void Insert(cNetworkMapTestPiece& piece)
    {
        SendOccupant(cVQMTrafficNetworkMap::kMsgOccupantInserted, piece.AsOccupant());
    }
    void Remove(cNetworkMapTestPiece& piece)
    {
        SendOccupant(cVQMTrafficNetworkMap::kMsgOccupantRemoved, piece.AsOccupant());
    }

    // Paths of the type between the edges, one lane each.
    Paths PathsBetween(uint32 type, std::initializer_list<std::pair<uint8, uint8>> edges, float y = 0.0f)
    {
        // The edges go only into the key: every path gets the same straight line across the cell,
        // from x 0 to 16 at z 8.
        Paths paths = NewSet();
        for (const auto& [entry, exit] : edges)
            Lay(*paths, PathKey(type, 0, entry, exit), {{0.0f, y, 8.0f}, {16.0f, y, 8.0f}});
        return paths;
    }

    // Members are destroyed in reverse order, so with mPieces declared first the pieces are freed
    // after the map and the occupant manager are released.
    std::vector<std::unique_ptr<cNetworkMapTestPiece>> mPieces;
    cNetworkMapTestCity mCity;
    cNullVQMViewUtilities mView;
    cJXAutoRefCount<cVQMOccupantManager> mOccupants{new cVQMOccupantManager};
    cJXAutoRefCount<cVQMTrafficNetworkMap> mMap;
};
