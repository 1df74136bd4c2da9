#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

#include <array>

class cIVQMNetworkOccupant;
class cIVQMPropOccupant;
class cIVQMVisualEffect;

// Shows, under the mouse, where a toll booth would stand on the network: a
// footprint that says whether the spot suits one and the booth's building
// turned along the road. It places nothing.
class cVQMViewInputControlTollBooth : public cVQMViewInputControl
{
public:
    static constexpr uint32 kToolID = 0x8BFC65A7;
    static constexpr uint32 kCursorID = 0x88E70B76;
    // Road, highway, street, avenue, one-way road and ground highway.
    static constexpr uint32 kNetworkMask = 0x144D;
    // Every network but pipes, power lines and subways.
    static constexpr uint32 kCarriedNetworksMask = 0x1F4F;
    static constexpr uint32 kPreviewOccupantFlag = 0x10;
    static constexpr uint32 kPreviewProperty = 0x029244DB;
    static constexpr uint32 kTerrainMayChangeBeneathProperty = 0x29F013E6;
    // How far a highway-like booth stands off the cell's centre, metres.
    static constexpr float kHalfOffset = 8.0f;
    static constexpr const char* kFootprintOkEffect = "building_footprint_ok";
    static constexpr const char* kFootprintNotOkEffect = "building_footprint_notok";

    enum eTollState : int32
    {
        kNoTollBooth = 0,
        kRoadTollBooth = 1,
        kHighwayTollBooth = 2,
    };

    // The booth's lot configuration for each network type; 0 for none.
    static constexpr std::array<uint32, 13> kLotConfigForNetworkType = {
        0xEBF9A440, 0, 0x8BF9B356, 0x2BF9B3A8, 0, 0, 0xABF9A45C, 0, 0, 0, 0x4BF9B3E1, 0, 0x2BF9B222};

    struct tPick
    {
        int32 state = kNoTollBooth;
        uint32 lot = 0;
        int32 orientation = 0;
        float position[3] = {0.0f, 0.0f, 0.0f};
    };

    cVQMViewInputControlTollBooth();

    bool Init() override;
    bool Shutdown() override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;

    // What a booth on the cell would be; its position starts at the cell's
    // centre at height 0.
    tPick PickLotAndState(int32 cellX, int32 cellZ);

    int32 GetLastState() const { return mLastState; }
    uint32 GetLastLot() const { return mLastLot; }
    cIVQMVisualEffect* GetFootprintEffect() const { return mpFootprint; }
    cIVQMPropOccupant* GetPreview() const { return mpPreview; }

protected:
    ~cVQMViewInputControlTollBooth() override;

private:
    // The network type the booth would serve, or -1.
    static int32 TollNetworkType(cIVQMNetworkOccupant& piece);
    static bool PickOrientation(uint32 edges, bool highwayLike, tPick& pick);
    void ChangeFootprint(int32 state);
    void MoveFootprint(const tPick& pick);
    void StopFootprint();
    void ChangePreview(uint32 lot);
    void RemovePreview();
    void CreatePreview(uint32 lot);
    void MovePreview(const tPick& pick);

    cJXAutoRefCount<cIVQMPropOccupant> mpPreview;
    cJXAutoRefCount<cIVQMVisualEffect> mpFootprint;
    int32 mLastState = kRoadTollBooth;
    uint32 mLastLot = 0;
};
