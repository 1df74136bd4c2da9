#pragma once
#include "Q3DLib/cQ3DVector3.h"
#include "VQMNetworks/Underground/cIVQMPipeOccupant.h"
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

#include <cstddef>

// One cell of water pipe. The plumbing simulator tells it whether water
// reaches it; a dry pipe is drawn tinted red.
class cVQMPipeOccupant : public cVQMUndergroundOccupant, public cIVQMPipeOccupant
{
public:
    static constexpr uint32 kCLSID = VQMUnderground::kIIDWaterPipePiece;
    static constexpr uint32 kKindIID = VQMUnderground::kIIDWaterPipePiece;
    static constexpr uint16 kPipeRecordVersion = 3;
    static constexpr uint32 kModelInstanceOffset = 0x06000000;

    cVQMPipeOccupant();

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // Counts by hand: its identity and count build on its base cVQMUndergroundOccupant.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMUndergroundOccupant::AddRef(); }
    uint32 Release() override { return cVQMUndergroundOccupant::Release(); }

    using cVQMUndergroundOccupant::Init;
    bool Init() override;
    bool Init(const float (*corners)[3]) override;

    // cIVQMPipeOccupant
    void SetWateredState(bool watered) override;
    bool IsWatered() const override { return mWateredState != 0; }
    cIVQMNetworkOccupant* AsNetworkOccupant() override { return this; }
    cQ3DVector3 GetDrawColor() const override;

    tCustomGeometryInfo* GetCustomGeometryInfo() override;
    eNetworkType GetNetworkType() const override;
    uint32 GetModelInstanceOffset() const override;
    uint32 GetSortValue(uint32& out) const override;

    // Version 3 only.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    // The kind's one-time set-up; false when already done.
    static bool StaticInit();
    static const tCustomGeometryInfo& GeometryInfo()
    {
        StaticInit();
        return sCustomGeometryInfo;
    }

protected:
    ~cVQMPipeOccupant() override;

private:
    static tCustomGeometryInfo sCustomGeometryInfo;
    static bool sbPipesInited;

    int32 mWateredState = 0;
};

// The class registry's creator: a pipe with no reference.
cIHBUnknown* ZADID_CreatecVQMPipeOccupant();
