#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DVector2.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Occupants/cIVQMTextDecalOccupant.h"
#include "VQMLib/Occupants/cVQMPropOccupant.h"

class cITRNOverlayManager;
class cIVQMCachedStringTexture;
class cIVQMOccupantFilter;

// A label written on the ground: its text rendered into one texture, laid
// into the land and the water overlay managers at once and turned with the
// view. Ordinary labels sit in the static managers (0 and 1) and are rebuilt
// on every change; dynamic ones sit in the dynamic managers (2 and 3) and
// move and recolour in place. Shown only while signs and labels are shown
// and the view's filter takes them.
class cVQMTextDecalOccupant
    : public cJXAddedFaces<cVQMTextDecalOccupant, cVQMPropOccupant, cIVQMTextDecalOccupant>
{
public:
    static constexpr uint32 kCLSID = 0x8B79C707;
    static constexpr uint32 kPropType = 0xCB79919B;
    static constexpr uint16 kRecordVersion = 3;
    static constexpr uint32 kFontID = 0xCC1FD62C;
    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
    // Void2 is the new cVQMViewFilterInformation.
    static constexpr uint32 kMsgViewFilterChanged = 0x06CDB65B;
    static constexpr uint32 kMsgViewRotatedOrZoomed = 0xA6B79602;
    // Heights are in city cells and must lie strictly between these.
    static constexpr float kLeastTextHeight = 0.0f;
    static constexpr float kMostTextHeight = 8.0f;
    static constexpr float kCellSize = 16.0f;
    static constexpr float kColourTolerance = 0.0001f;
    // Turns of the decal by view rotation and orientation.
    static const float kTurnsByRotationAndOrientation[4][4];

    cVQMTextDecalOccupant();

    cIVQMOccupant* AsOccupant() override;
    void SetText(cIHBString& text) override;
    void GetText(cIHBString& text) override;
    void SetTextHeight(float height) override;
    void SetDynamic(bool dynamic) override;
    void SetTextColor(cQ3DVector3 colour) override;
    void SetOrientation(TextDecalOrientation orientation) override;
    using cVQMPropOccupant::SetOrientation;
    void SetAlpha(float alpha) override;

    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;
    void SetPosition(const float pos[3]) override;
    // Signs and labels hidden keep the label from being shown.
    void SetAllFlags(uint32 flags) override;
    // Version 3: the prop record, then text, place, size, colour and
    // orientation.
    bool Write(cIHBOStream& stream) const override;
    // Versions 1 to 3; a newer one or a prop record that does not read
    // makes it false.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    float GetTextHeight() const { return mTextHeight; }
    float GetTextWidth() const { return mTextWidth; }
    cQ3DVector3 GetTextColor() const { return mColour; }
    float GetAlpha() const { return mAlpha; }
    bool IsDynamic() const { return mbDynamic != 0; }
    // Handles in the land and the water manager; kInvalidHandle when none.
    uint32 GetLandHandle() const { return mLandHandle; }
    uint32 GetWaterHandle() const { return mWaterHandle; }

protected:
    ~cVQMTextDecalOccupant() override = default;

private:
    void UpdateOverlayManager();
    void UpdateTexture();
    void UpdateDecal();
    void RemoveDecals();
    void MoveDecals();
    void SetOverlayColours();
    void SetOverlayAlphas();
    uint32 AddDecal(cITRNOverlayManager* manager);
    float CurrentTurns() const;
    void ShowIfViewAllows();
    void FollowViewFilter(cIVQMOccupantFilter* filter);
    bool ViewShows(cIVQMOccupantFilter* filter);
    void Subscribe(bool on);
    void WriteOwnFields(cIHBOStream& stream) const;
    void ReadOwnFields(cIHBIStream& stream, uint16 version);

    cJXString mText;
    float mTextHeight = 1.0f;
    uint32 mLandHandle;
    uint32 mWaterHandle;
    uint8 mbDynamic = 0;
    float mTextWidth = 100.0f;
    cQ3DVector2 mCentre;
    cQ3DVector3 mColour{255.0f, 255.0f, 255.0f};
    float mAlpha = 1.0f;
    TextDecalOrientation mOrientation = kOrientation1;
    cJXAutoRefCount<cIVQMCachedStringTexture> mpTextTexture;
    cJXAutoRefCount<cITRNOverlayManager> mpLandManager;
    cJXAutoRefCount<cITRNOverlayManager> mpWaterManager;
};

cIHBUnknown* ZADID_CreatecVQMTextDecalOccupant();
