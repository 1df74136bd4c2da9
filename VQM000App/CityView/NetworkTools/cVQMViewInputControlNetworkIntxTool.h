#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkCellCursor.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

#include <string>

class cIVQMVisualEffect;
class cVQMNetworkTool;

namespace nVQMNetworks
{
class cIntRule;
}

// The city view tool that places a prebuilt highway junction with one
// click: every move searches around the cursor for a rotation of the chosen
// junction that fits, previews it and shows its cost; keys step through the
// junction's rotations and variants.
class cVQMViewInputControlNetworkIntxTool : public cVQMViewInputControl
{
public:
    static constexpr uint32 kCursorID = 0x88E70B76;
    static constexpr uint32 kPlaceCursorID = 0x417EE36B;
    static constexpr uint32 kCursorTextID = 0xEA282CA4;
    static constexpr uint32 kPlaceTextGroup = 0x2A592FD1;
    static constexpr uint32 kPlaceSound = 0xEA5EC59F;
    static constexpr uint32 kRefusedSound = 0x495A6D86;
    static constexpr uint32 kRefusedReleaseSound = 0xAA62C9D5;
    static constexpr uint32 kEscapeKey = 0x1B;
    static constexpr uint32 kTabKey = 0x09;
    static constexpr uint32 kEndKey = 0x23;
    static constexpr uint32 kHomeKey = 0x24;
    static constexpr uint32 kShiftFlag = 0x01;
    // Junction rules work in cells of this many metres.
    static constexpr float kRuleCellWidth = 16.0f;

    explicit cVQMViewInputControlNetworkIntxTool(uint32 ruleID);

    bool Init() override;
    bool Shutdown() override;
    bool OnKeyDown(uint32 key, uint32 flags) override;
    bool OnMouseDownL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseUpL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;
    bool OnMouseExit() override;

    uint32 GetRuleID() const { return mRuleID; }
    bool IsValid() const { return mbValid; }
    int32 OriginX() const { return mOriginX; }
    int32 OriginZ() const { return mOriginZ; }
    int64 Cost() const { return mCost; }
    const nVQMNetworks::cIntRule* BestRule() const { return mpBestRule; }
    const std::string& PreviewEffectName() const { return mPreviewEffectName; }
    cIVQMVisualEffect* PreviewEffect() const { return mpPreviewEffect; }

protected:
    ~cVQMViewInputControlNetworkIntxTool() override;

private:
    // The shared highway tool as the junction code needs it, or null.
    static cVQMNetworkTool* HighwayTool();
    void Search();
    bool SearchAtOffset(cVQMNetworkTool& tool, int dx, int dz, uint32 startRule, cJXString& failure);
    bool TryRule(cVQMNetworkTool& tool, const nVQMNetworks::cIntRule& rule, int x, int z, cJXString& failure);
    void ShowSearchResult(const cJXString& failure);
    void UpdatePreviewEffect();
    void SetPreviewEffect(const std::string& name);
    void DropPreviewEffect();
    // Pays, then builds; refunds what it could not build.
    bool PlaceFoundJunction();
    void ClearCursorFeedback();

    cVQMNetworkCellCursor mCellCursor;
    const nVQMNetworks::cIntRule* mpBestRule = nullptr;
    uint32 mRuleID;
    int32 mOriginX = 0;
    int32 mOriginZ = 0;
    int64 mCost = 0;
    cJXString mCursorText;
    cJXAutoRefCount<cIVQMVisualEffect> mpPreviewEffect;
    std::string mPreviewEffectName;
    bool mbValid = false;
    // A placement was found, paid for or not.
    bool mbFound = false;
    bool mbControlInitialized = false;
};
