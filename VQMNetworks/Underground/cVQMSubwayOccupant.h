#pragma once
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

#include <array>
#include <cstddef>

// One cell of subway tube. Its trains follow paths whose heights come from
// the bottom of the tube, below the surface.
class cVQMSubwayOccupant : public cVQMUndergroundOccupant
{
public:
    static constexpr uint32 kCLSID = VQMUnderground::kIIDSubwayPiece;
    static constexpr uint32 kKindIID = VQMUnderground::kIIDSubwayPiece;
    static constexpr uint16 kSubwayRecordVersion = 2;
    static constexpr uint32 kModelInstanceOffset = 0x07000000;

    cVQMSubwayOccupant();

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // Counts by hand: its identity and count build on its base cVQMUndergroundOccupant.
    bool QueryInterface(uint32 iid, void** out) override;

    using cVQMUndergroundOccupant::Init;
    bool Init() override;
    bool Init(const float (*corners)[3]) override;

    // The path set, its heights laid on the bottom quad; null without a
    // path template.
    cIVQMPathInfo* GetPathInfo() override;
    // The height of the bottom quad under a point, half a metre down.
    float GetAltitude(float x, float z) override;
    // The surface the paths run on, from the body or else the trench.
    virtual void InitPathBottomQuad();
    const std::array<sVF_V3F_C4UB_T2F, 4>& GetBottomQuad() const { return mBottomQuad; }

    tCustomGeometryInfo* GetCustomGeometryInfo() override;
    eNetworkType GetNetworkType() const override;
    uint32 GetModelInstanceOffset() const override;
    uint32 GetSortValue(uint32& out) const override;

    // Version 2 only.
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
    ~cVQMSubwayOccupant() override;

private:
    // Heights from the bottom quad, and the length they give.
    void LayOnBottomQuad(cIVQMPathInfo::tPath& path);

    static tCustomGeometryInfo sCustomGeometryInfo;
    static bool sbSubwaysInited;

    std::array<sVF_V3F_C4UB_T2F, 4> mBottomQuad = {};
};

// The class registry's creator: a subway piece with no reference.
cIHBUnknown* ZADID_CreatecVQMSubwayOccupant();
