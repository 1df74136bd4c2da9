#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Occupants/PropDecalWorld.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMNetworks/PowerLines/cVQMPowerLineOccupant.h"
#include "VQMNetworks/PowerLines/cVQMPowerPoleOccupant.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"
#include "VQMNetworks/tests/Pieces/RecordingNetworkDraw.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using Pole = cJXAutoRefCount<cVQMPowerPoleOccupant>;
using WireCell = cJXAutoRefCount<cVQMPowerLineOccupant>;

// Ground at one height whose cells dip by kDip at their second corner, with
// water in the cells listed.
class cPoleTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    static constexpr float kDip = 2.0f;

    bool CellHasWater(uint32 x, uint32 z) const override { return mWater.count({x, z}) != 0; }
    void GetCellCornerAltitudes(uint32, uint32, float* out) const override
    {
        for (int corner = 0; corner < 4; ++corner)
            out[corner] = corner == 1 ? mGround - kDip : mGround;
    }
    std::set<std::pair<uint32, uint32>> mWater;
    float mGround = 0.0f;
};

// Notes insertions and removals and shuts down occupants removed for good,
// as the city's manager does.
class cRecordingOccupantManager : public cDecalOccupantManager
{
public:
    bool RemoveOccupant(cIVQMOccupant* occupant, bool shutdown, uint32 extra) override
    {
        cDecalOccupantManager::RemoveOccupant(occupant, shutdown, extra);
        if (shutdown)
            occupant->Shutdown();
        return true;
    }
};

// Makes poles and wire cells from their class IDs, as a city load does.
class cPowerLineDirector : public cJXCOMDllDirector
{
public:
    cPowerLineDirector()
    {
        AddCls(cVQMPowerPoleOccupant::kCLSID, &ZADID_CreatecVQMPowerPoleOccupant);
        AddCls(cVQMPowerLineOccupant::kCLSID, &ZADID_CreatecVQMPowerLineOccupant);
    }
    uint32 GetDirectorID() const override { return 0x7E5AD9C1; }
};

// A saved record that refers to one object, as the city's records do.
template <class T> class cPowerLineHolder : public cUncounted<cIHBSerializable>
{
public:
    bool Write(cIHBOStream& stream) const override
    {
        return VQMWriteHBSerializable(stream, static_cast<cIVQMOccupant*>(mpObject.operator->()));
    }
    bool Read(cIHBIStream& stream) override
    {
        return VQMReadHBSerializable(stream, T::kCLSID, mpObject.AsPPVoidParam());
    }
    uint32 GetHBCLSID() const override { return 0; }

    cJXAutoRefCount<T> mpObject;
};

inline uint32 References(cIVQMOccupant* object)
{
    object->AddRef();
    return object->Release();
}

// A world of level ground, a recording occupant manager, effects, textures
// and a recording draw context; saved records go to a segment.
class PowerPoleTest : public SaveTest
{
protected:
    static constexpr Key kRecordKey{0x7E5A0121, 0, 0};
    static constexpr Key kHolderKey{0x7E5A0122, 0, 0};

    void SetUp() override
    {
        SaveTest::SetUp();
        cVQMPowerPoleOccupant::StaticShutdown(nullptr);
        cNetworkPieceStatics::StaticShutdown(nullptr);
        WL::spTerrain = &mTerrain;
        WL::spOccupantManager = &mOccupants;
        WL::spEffectsManager = &mEffects;
        WL::spTextureBindingFactory = mBindings;
        cNetworkPieceStatics::spDrawContext = static_cast<cIVQMNetworkDrawContext*>(&mDraw);
        mSegment = Open("poles.vqm", true, true);
        ASSERT_TRUE(mOpened);
    }
    void TearDown() override
    {
        for (Pole& pole : mPoles)
            pole->Shutdown();
        mPoles.clear();
        mSegment->Close();
        mSegment = nullptr;
        cVQMPowerPoleOccupant::StaticShutdown(nullptr);
        cNetworkPieceStatics::StaticShutdown(nullptr);
        WL::spTerrain = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spTextureBindingFactory = nullptr;
        SaveTest::TearDown();
    }

    // A pole at the middle of a 16 m cell, shut down at the end of the test.
    cVQMPowerPoleOccupant* MakePole(int x, int z, cIKZResExemplar* exemplar = nullptr, int mask = 0)
    {
        Pole pole(new cVQMPowerPoleOccupant);
        pole->Init(exemplar, mask);
        const float position[3] = {16.0f * float(x) + 8, mTerrain.mGround, 16.0f * float(z) + 8};
        pole->SetPosition(position);
        mPoles.push_back(pole);
        return pole;
    }
    // A wire cell between the poles at the middle of cell (x, z).
    static WireCell MakeWireCell(int x, int z, cVQMPowerPoleOccupant* a, cVQMPowerPoleOccupant* b)
    {
        WireCell cell(new cVQMPowerLineOccupant);
        cell->Init();
        cell->SetConnectedPoles(a, b, true);
        const float position[3] = {16.0f * float(x) + 8, 0.5f, 16.0f * float(z) + 8};
        cell->SetPosition(position);
        return cell;
    }
    // An exemplar that outlives the test's poles.
    cFakeExemplar* MakeExemplar(const cHBPersistResourceKey& key = {})
    {
        mExemplars.push_back(std::make_unique<cFakeExemplar>(key));
        return mExemplars.back().get();
    }
    static void Connect(cVQMPowerPoleOccupant* a, cVQMPowerPoleOccupant* b,
                        const std::vector<cVQMPowerLineOccupant::tLineInfo>* cells = nullptr)
    {
        a->AddConnection(b, cells);
        b->AddConnection(a, cells);
    }

    std::string Written(const cIHBSerializable& record)
    {
        OStream out;
        EXPECT_TRUE(mSegment->OpenOStream(kRecordKey, Slot(out), true));
        EXPECT_TRUE(record.Write(*out));
        EXPECT_TRUE(mSegment->CloseOStream(out));
        return Get(*mSegment, kRecordKey);
    }
    // What Read answers, and the next two bytes after it when asked.
    bool ReadInto(cIHBSerializable& record, const std::string& bytes, uint16* next = nullptr)
    {
        EXPECT_TRUE(Put(*mSegment, kRecordKey, bytes));
        IStream in;
        EXPECT_TRUE(mSegment->OpenIStream(kRecordKey, Slot(in)));
        const bool read = record.Read(*in);
        if (next)
            in->GetUint16(*next);
        mSegment->CloseIStream(in);
        return read;
    }

    cPoleTerrain mTerrain;
    cRecordingOccupantManager mOccupants;
    cFakeEffectsManager mEffects;
    cJXAutoRefCount<cFakeTextureBindingFactory> mBindings{new cFakeTextureBindingFactory};
    cRecordingDraw mDraw;
    cPowerLineDirector mDirectorObject;
    cJoinedDirector mDirector{&mDirectorObject};
    Segment mSegment;
    std::vector<std::unique_ptr<cFakeExemplar>> mExemplars;
    std::vector<Pole> mPoles;
};
