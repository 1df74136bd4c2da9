/*
 * Lets tests run underground pieces against fakes in place of the game's services. SetUp hangs the
 * fakes on the global WL pointers and on the network piece statics, so a piece finds them there
 * without being handed them. Make then builds a piece and registers it with mOccupants, where
 * neighbour lookups find it, and with mPieces, which TearDown works through. DrawInPass sets the
 * pass number that the recording context reports back during the draw, and the calls that follow
 * land in its lists for the test to compare. Those lists grow until a test clears them.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cIQ3DModelRenderer.h"
#include "Q3DLib/cQ3DMatrix4.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Underground/cVQMPipeOccupant.h"
#include "VQMNetworks/Underground/cVQMSubwayOccupant.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"
#include "VQMNetworks/tests/Pieces/NullVQMNetworkDrawContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// A city of 8 by 8 cells of 16 m that knows which cells it holds.
class cUndergroundCity : public cSizedCity
{
public:
    cUndergroundCity() : cSizedCity(8, 8) {}
    // Rounds down instead of towards zero, so a position just outside the low edge gets a negative
    // cell: x = -1 gives -1, which CellIsInBounds rejects, where a plain cast would give cell 0.
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        cellX = int(std::floor(x / 16));
        cellZ = int(std::floor(z / 16));
    }
    bool CellIsInBounds(int x, int z) const override { return x >= 0 && z >= 0 && x < 8 && z < 8; }
};

// Occupants placed by cell, found by cell as the occupant manager finds them.
class cUndergroundCityOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return false; }

    void Place(cIVQMOccupant* occupant, int x, int z) { mPlaced.push_back({occupant, x, z}); }
    void Clear() { mPlaced.clear(); }

    // The filter is called for each occupant in the range without a null check, so a caller has to
    // pass one.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         cIVQMOccupantFilter* filter, uint32) override
    {
        return Collect(list, min, max, [filter](cIVQMOccupant* o) { return filter->IsOccupantIncluded(o); });
    }
    // The type has to match exactly; 0 is no wildcard here.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         uint32 type, uint32) override
    {
        return Collect(list, min, max, [type](cIVQMOccupant* o) { return o->GetType() == type; });
    }

private:
    struct tPlaced
    {
        cIVQMOccupant* occupant;
        int x, z;
    };
    // Both ends of the range count, so min equal to max asks for a single cell. Matches are
    // appended to whatever the list already holds, and the result is true even when nothing
    // matched.
    template <class tIncluded>
    bool Collect(ilist<cIVQMOccupant*>& list, int const* min, int const* max, tIncluded included)
    {
        for (const tPlaced& placed : mPlaced)
            if (placed.x >= min[0] && placed.x <= max[0] && placed.z >= min[1] && placed.z <= max[1] &&
                included(placed.occupant))
            {
                // Each list entry carries a reference of its own, which the caller has to release.
                placed.occupant->AddRef();
                list.push_back(placed.occupant);
            }
        return true;
    }
    std::vector<tPlaced> mPlaced;
};

// Counts the renderer's notices of changed models.
class cCountingRender : public cUncounted<cNullVQM3DRender>
{
public:
    // Keeps the kind and drops the instance, so a test can tell how many notices came and of what
    // kind, but not from which piece.
    bool ChangeModel(cIQ3DModelInstance*, int kind) override
    {
        mChanges.push_back(kind);
        return true;
    }
    std::vector<int> mChanges;
};

// Notes what a piece draws: each call as a short line, and the pass it is in.
class cUndergroundRecordingDraw : public cUncounted<cNullVQMNetworkDrawContext>, public cIQ3DModelRenderer
{
public:
    void SetRenderState(cIQ3DModelRenderer*, eRenderState state) override
    {
        mCalls.push_back("state " + std::to_string(int(state)));
    }
    // Shades go to a list of their own and leave no line in mCalls, so a test on the order of
    // calls does not see them.
    void SetSelfLitShade(cIQ3DModelRenderer*, const cQ3DVector3& shade) override { mShades.push_back(shade); }
    void SetTexture(cIQ3DModelRenderer*, const cQ3DTextureBinding* texture) override
    {
        // A missing binding is written as "texture 0" instead of being skipped, so a draw that
        // sets no texture still shows in the list.
        mCalls.push_back("texture " + std::to_string(texture ? texture->GetTextureID() : 0));
    }
    void DrawQuads(cIQ3DModelRenderer*, const sVF_V3F_C4UB_T2F*, int count) override
    {
        mCalls.push_back("quads " + std::to_string(count));
    }
    void DrawTriangleStrip(cIQ3DModelRenderer*, const sVF_V3F_C4UB_T2F*, int count) override
    {
        mCalls.push_back("strip " + std::to_string(count));
    }
    void DrawModelMeshes(cIQ3DModelRenderer*, cIQ3DModelInstance* instance, const cQ3DMatrix4& placement,
                         uint32 options) override
    {
        mCalls.push_back("model");
        mModels.push_back({instance, placement, options});
    }
    int GetPassNumber(cIQ3DModelRenderer*) override { return mPass; }

    void RenderModelInstance(cIQ3DModelInstance*, cIQ3DMeshAndMaterial*, VQMDrawAttributes*, bool) override {}
    int32 GetZoom() const override { return 4; }
    int32 GetRotation() const override { return 0; }
    cQ3DCamera* GetCamera() const override { return nullptr; }
    float GetPixelWorldSize() const override { return 1.0f; }
    void RenderSprite(cIQ3DModelInstance*, const VQMDrawAttributes&, uint32, const cQ3DSpriteVertex*) override
    {
    }

    // The draw calls without their state changes.
    std::vector<std::string> Draws() const
    {
        std::vector<std::string> draws;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test: "state 3" is dropped, "texture 5" and "quads 4" stay.
        for (const std::string& call : mCalls)
            if (call.rfind("state", 0) != 0)
                draws.push_back(call);
        return draws;
    }

    // A model drawn through DrawModelMeshes.
    struct tModelDraw
    {
        cIQ3DModelInstance* mpInstance;
        cQ3DMatrix4 mPlacement;
        uint32 mOptions;
    };

    int mPass = 0;
    std::vector<std::string> mCalls;
    std::vector<cQ3DVector3> mShades;
    std::vector<tModelDraw> mModels;
};

// The city, its occupants, the renderer, textures and draw context that
// underground pieces work with; pieces are made as the underground tools
// make them. The base is the test fixture it builds on.
template <class tBase> class UndergroundPieceFixtureOn : public tBase
{
protected:
    using ePieceType = cIVQMNetworkManager::eNetworkType;

    // Edge words: connected across -x and +x, across -z and +z.
    static constexpr uint32 kAlongX = 0x00010001;
    // Shares no bits with kAlongX: that word fills bytes 0 and 2 counted from the low end, this
    // one bytes 1 and 3. Pieces laid with the two words therefore have no connected side in
    // common.
    static constexpr uint32 kAlongZ = 0x01000100;
    static constexpr uint32 kStraight = cVQMUndergroundOccupant::kPieceStraight;

    void SetUp() override
    {
        tBase::SetUp();
        // The statics outlive a single test, so they are shut down before this test's draw context
        // goes in, and again in TearDown.
        cNetworkPieceStatics::StaticShutdown(nullptr);
        cVQMUndergroundOccupant::SetTuningParams(3.0f, true, 10.0f);
        WL::spOccupantManager = &mOccupants;
        WL::spRenderer = &mRender;
        WL::spTextureBindingFactory = mBindings;
        cNetworkPieceStatics::spDrawContext = static_cast<cIVQMNetworkDrawContext*>(&mDraw);
    }
    void TearDown() override
    {
        // Pieces are shut down first, while the global pointers still lead to the fakes, because a
        // piece letting go may still call on them. The pointers are cleared after that, before the
        // base takes its own world down.
        for (auto& piece : mPieces)
            piece->Shutdown();
        mPieces.clear();
        mOccupants.Clear();
        cNetworkPieceStatics::StaticShutdown(nullptr);
        WL::spTextureBindingFactory = nullptr;
        WL::spRenderer = nullptr;
        WL::spOccupantManager = nullptr;
        tBase::TearDown();
    }

    // A piece in cell (x, z) with its corners at cornerY and the terrain
    // at terrainY, placed in the city and shown by the renderer.
    template <class tPiece>
    cJXAutoRefCount<tPiece> Make(int x, int z, uint32 pieceId, uint8 rotationFlip, uint32 edgeWord,
                                 const float (&cornerY)[4] = {50, 50, 50, 50},
                                 const float (&terrainY)[4] = {60, 60, 60, 60})
    {
        cJXAutoRefCount<tPiece> piece(new tPiece);
        // The piece's own kind picks both the network flag and the slot its edge word goes into,
        // so one template serves pipes and subways.
        const ePieceType type = piece->GetNetworkType();
        const float x0 = 16.0f * float(x), z0 = 16.0f * float(z);
        // Corners run (x, z), (x, z + 1), (x + 1, z + 1), (x + 1, z), and cornerY and terrainY
        // follow the same order. For cell (2, 3), corner 0 is at x 32, z 48 and corner 2 at x 48,
        // z 64.
        const float corners[4][3] = {{x0, cornerY[0], z0},
                                     {x0, cornerY[1], z0 + 16},
                                     {x0 + 16, cornerY[2], z0 + 16},
                                     {x0 + 16, cornerY[3], z0}};
        piece->SetNetworkFlag(kFlagForNetworkType[type]);
        piece->Init(corners);
        piece->SetTerrainHeights(terrainY);
        piece->SetEdgeTypesFlag(type, edgeWord);
        piece->SetQuadDraw(pieceId, rotationFlip);
        // Marked as filed and shown once its set-up is done. Tests count the renderer's notices
        // from zero after Make, so making a piece has to leave none behind.
        piece->SetFlag(cIVQMOccupant::kFlagFiled | cIVQMOccupant::kFlagShown);
        mOccupants.Place(piece->AsOccupant(), x, z);
        // Keeps the piece alive after the test's own handle is gone. mOccupants holds a bare
        // pointer, so without this a lookup could reach a deleted piece.
        mPieces.emplace_back(piece.operator->());
        return piece;
    }

    // A building's connection of the kind standing in cell (x, z).
    void PlaceConnection(uint32 kindIID, int x, int z)
    {
        // Any kind other than the pipe's is taken as a subway.
        const bool pipe = kindIID == cVQMPipeOccupant::kKindIID;
        // The fixture owns the connection, as Place stores just its address. Type and interface
        // below have to belong to the same kind.
        auto& connection = mConnections.emplace_back(
            std::make_unique<cFilterTestOccupant>(pipe ? cIVQMOccupant::kTypePipeToBuildingConnection
                                                       : cIVQMOccupant::kTypeSubwayToStationConnection));
        connection->mInterfaces.insert(pipe ? VQMUnderground::kIIDPipeConnection
                                            : VQMUnderground::kIIDSubwayConnection);
        mOccupants.Place(connection.get(), x, z);
    }

    // The kind's textures known by the texture service.
    void KnowTextures(const cVQMUndergroundOccupant::tCustomGeometryInfo& info)
    {
        // Entries 0 and 1 are registered in the trench group and later ones in the body group. A
        // zero entry has no texture and is passed over.
        for (size_t entry = 0; entry < info.textures.size(); ++entry)
            if (info.textures[entry])
                mBindings->KnowByKey(entry < 2 ? cVQMUndergroundOccupant::kTrenchTextureGroup
                                               : cVQMUndergroundOccupant::kBodyTextureGroup,
                                     info.textures[entry]);
    }

    // Draws without the highlight. The result tells whether the piece wants a further pass:
    // kDrawAgain or kDrawDone.
    int32 DrawInPass(cVQMUndergroundOccupant& piece, int pass)
    {
        mDraw.mPass = pass;
        return piece.Draw(&mDraw, false);
    }

    cUndergroundCity mCity;
    cUndergroundCityOccupants mOccupants;
    cCountingRender mRender;
    cJXAutoRefCount<cFakeTextureBindingFactory> mBindings{new cFakeTextureBindingFactory};
    cUndergroundRecordingDraw mDraw;
    std::vector<cJXAutoRefCount<cVQMUndergroundOccupant>> mPieces;
    std::vector<std::unique_ptr<cFilterTestOccupant>> mConnections;
};

using UndergroundPieceFixture = UndergroundPieceFixtureOn<::testing::Test>;
