#include "VQMLib/Occupants/cVQMTextDecalOccupant.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/TerrainView/cITRNOverlayManager.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Drawing/cIVQMCachedStringTexture.h"
#include "VQMLib/Drawing/cIVQMGlyphTextureManager.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Props/cIVQMPropDeveloper.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kTextDecalHalfThickness = 0.1f;
constexpr float kNewTextDecalBoxSize = 0.1f;
constexpr int kMostTextDecalTurn = 3;
constexpr uint32 kTextDecalMessages[] = {cVQMTextDecalOccupant::kMsgViewRotatedOrZoomed,
                                         cVQMTextDecalOccupant::kMsgViewFilterChanged,
                                         cVQMTextDecalOccupant::kMsgCityInitialized};

// Without a prop developer nothing hides signs and labels.
bool SignsAndLabelsVisible()
{
    return !WL::spPropDeveloper || WL::spPropDeveloper->AreSignsAndLabelsVisible();
}

bool ColoursMatch(const cQ3DVector3& a, const cQ3DVector3& b)
{
    const float tolerance = cVQMTextDecalOccupant::kColourTolerance;
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance &&
           std::fabs(a.z - b.z) < tolerance;
}

bool HeightAccepted(float height)
{
    return height > cVQMTextDecalOccupant::kLeastTextHeight &&
           height < cVQMTextDecalOccupant::kMostTextHeight;
}

cIVQMTextDecalOccupant::TextDecalOrientation ClampedTextOrientation(int orientation)
{
    return cIVQMTextDecalOccupant::TextDecalOrientation(std::clamp(orientation, 0, kMostTextDecalTurn));
}
} // namespace

const float cVQMTextDecalOccupant::kTurnsByRotationAndOrientation[4][4] = {
    {0.25f, 0.0f, 0.125f, 0.875f},
    {0.75f, 0.0f, 0.625f, 0.875f},
    {0.75f, 0.5f, 0.625f, 0.375f},
    {0.25f, 0.5f, 0.125f, 0.375f},
};

cVQMTextDecalOccupant::cVQMTextDecalOccupant()
    : mLandHandle(cITRNOverlayManager::kInvalidHandle), mWaterHandle(cITRNOverlayManager::kInvalidHandle)
{
    const float min[3] = {0.0f, 0.0f, 0.0f};
    const float max[3] = {kNewTextDecalBoxSize, kNewTextDecalBoxSize, kNewTextDecalBoxSize};
    SetBoundingBox(min, max);
}

cIVQMOccupant* cVQMTextDecalOccupant::AsOccupant()
{
    return cVQMPropOccupant::AsOccupant();
}

void cVQMTextDecalOccupant::SetText(cIHBString& text)
{
    mText = text;
    UpdateTexture();
}

void cVQMTextDecalOccupant::GetText(cIHBString& text)
{
    text = mText;
}

void cVQMTextDecalOccupant::SetTextHeight(float height)
{
    if (!HeightAccepted(height))
        return;
    mTextHeight = height;
    UpdateDecal();
}

void cVQMTextDecalOccupant::SetDynamic(bool dynamic)
{
    if (dynamic == (mbDynamic != 0))
        return;
    mbDynamic = dynamic ? 1 : 0;
    UpdateOverlayManager();
}

void cVQMTextDecalOccupant::SetTextColor(cQ3DVector3 colour)
{
    if (ColoursMatch(colour, mColour))
        return;
    mColour = colour;
    if (mbDynamic)
        SetOverlayColours();
    else
        UpdateDecal();
}

void cVQMTextDecalOccupant::SetOrientation(TextDecalOrientation orientation)
{
    orientation = ClampedTextOrientation(int(orientation));
    if (orientation == mOrientation)
        return;
    mOrientation = orientation;
    UpdateDecal();
}

void cVQMTextDecalOccupant::SetAlpha(float alpha)
{
    if (alpha == mAlpha)
        return;
    mAlpha = alpha;
    if (mbDynamic)
        SetOverlayAlphas();
    else
        UpdateDecal();
}

bool cVQMTextDecalOccupant::Init()
{
    if (IsInitialized())
        return true;
    SetPropType(kPropType);
    cVQMPropOccupant::Init();
    if (!IsLoaded())
    {
        UpdateOverlayManager();
        ShowIfViewAllows();
    }
    Subscribe(true);
    return true;
}

bool cVQMTextDecalOccupant::Shutdown()
{
    if (!IsInitialized())
        return true;
    Subscribe(false);
    RemoveDecals();
    mpLandManager = nullptr;
    mpWaterManager = nullptr;
    mpTextTexture = nullptr;
    return cVQMPropOccupant::Shutdown();
}

bool cVQMTextDecalOccupant::DoMessage(cIHBMessage2* message)
{
    switch (message->GetType())
    {
    case kMsgCityInitialized:
        UpdateOverlayManager();
        ShowIfViewAllows();
        break;
    case kMsgViewFilterChanged:
    {
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        if (message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        {
            const auto* info = static_cast<const cVQMViewFilterInformation*>(standard->GetVoid2());
            FollowViewFilter(info ? info->mpFilter : nullptr);
        }
        break;
    }
    case kMsgViewRotatedOrZoomed:
        UpdateDecal();
        break;
    default:
        break;
    }
    return cVQMPropOccupant::DoMessage(message);
}

void cVQMTextDecalOccupant::SetPosition(const float pos[3])
{
    mCentre = {pos[0], pos[2]};
    cVQMPropOccupant::SetPosition(pos);
    if (mbDynamic)
        MoveDecals();
    else
        UpdateDecal();
}

void cVQMTextDecalOccupant::SetAllFlags(uint32 flags)
{
    const bool wasShown = IsFlagSet(kFlagShown);
    if ((flags & kFlagShown) && !wasShown && !SignsAndLabelsVisible())
        flags &= ~kFlagShown;
    cVQMPropOccupant::SetAllFlags(flags);
    const bool shown = IsFlagSet(kFlagShown);
    if (shown == wasShown)
        return;
    if (!shown)
        RemoveDecals();
    else if (mpLandManager && mpWaterManager)
        UpdateDecal();
    else
        UpdateOverlayManager();
    if (shown && !mpTextTexture && mText.Strlen() != 0)
        UpdateTexture();
}

bool cVQMTextDecalOccupant::Write(cIHBOStream& stream) const
{
    return WriteRecordOver(
        stream, kRecordVersion, [&] { return cVQMPropOccupant::Write(stream); },
        [&] { WriteOwnFields(stream); });
}

bool cVQMTextDecalOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kRecordVersion || !cVQMPropOccupant::Read(stream))
        return false;
    ReadOwnFields(stream, version);
    return !stream.GetError();
}

uint32 cVQMTextDecalOccupant::GetHBCLSID() const
{
    return kCLSID;
}

void cVQMTextDecalOccupant::UpdateOverlayManager()
{
    RemoveDecals();
    cITRNTerrainView* view = WL::TerrainView();
    const int first = mbDynamic ? cITRNTerrainView::kDynamicLand : cITRNTerrainView::kStaticLand;
    mpWaterManager =
        view ? view->GetOverlayManager(cITRNTerrainView::tOverlayManagerType(first + 1)) : nullptr;
    mpLandManager = view ? view->GetOverlayManager(cITRNTerrainView::tOverlayManagerType(first)) : nullptr;
    UpdateDecal();
}

void cVQMTextDecalOccupant::UpdateTexture()
{
    mpTextTexture = nullptr;
    cIVQMGlyphTextureManager* glyphs = WL::spGlyphTextureManager;
    if (glyphs &&
        glyphs->GetCachedStringTexture(
            kFontID, mText, reinterpret_cast<cIVQMCachedStringTexture**>(mpTextTexture.AsPPVoidParam())) &&
        mpTextTexture)
        UpdateDecal();
}

void cVQMTextDecalOccupant::UpdateDecal()
{
    RemoveDecals();
    if (!mpTextTexture || !IsFlagSet(kFlagShown))
        return;
    const cJXSize size = mpTextTexture->GetTextureSize();
    if (size.height <= 0 || size.width <= 0)
        return;
    mTextWidth = float(size.width) / float(size.height) * mTextHeight * kCellSize;
    const float halfLength = mTextWidth / 2;
    const float halfThickness = mTextHeight * kCellSize / 2;
    const float y = WL::Terrain() ? WL::Terrain()->GetAltitude(mCentre.x, mCentre.y) : 0.0f;
    const bool across = mOrientation == kOrientation0;
    const float halfX = across ? halfThickness : halfLength;
    const float halfZ = across ? halfLength : halfThickness;
    const float min[3] = {mCentre.x - halfX, y - kTextDecalHalfThickness, mCentre.y - halfZ};
    const float max[3] = {mCentre.x + halfX, y + kTextDecalHalfThickness, mCentre.y + halfZ};
    SetBoundingBox(min, max);
    mLandHandle = AddDecal(mpLandManager);
    mWaterHandle = AddDecal(mpWaterManager);
    if (cIVQMOccupantManager* occupants = WL::OccupantManager())
        occupants->MoveOccupant(this, false);
}

uint32 cVQMTextDecalOccupant::AddDecal(cITRNOverlayManager* manager)
{
    if (!manager)
        return cITRNOverlayManager::kInvalidHandle;
    const uint32 handle = manager->AddDecal(mpTextTexture.operator cIVQMCachedStringTexture*(), mCentre,
                                            mTextWidth, CurrentTurns());
    if (handle != cITRNOverlayManager::kInvalidHandle)
    {
        manager->SetOverlayColor(handle, mColour);
        manager->SetOverlayAlpha(handle, mAlpha);
    }
    return handle;
}

float cVQMTextDecalOccupant::CurrentTurns() const
{
    int zoom = 0;
    int rotation = 0;
    if (WL::spView3D)
        WL::spView3D->GetZoomAndRotation(zoom, rotation);
    rotation = std::clamp(rotation, 0, kMostTextDecalTurn);
    return kTurnsByRotationAndOrientation[rotation][mOrientation];
}

void cVQMTextDecalOccupant::RemoveDecals()
{
    if (mpLandManager && mLandHandle != cITRNOverlayManager::kInvalidHandle)
        mpLandManager->RemoveOverlay(mLandHandle);
    if (mpWaterManager && mWaterHandle != cITRNOverlayManager::kInvalidHandle)
        mpWaterManager->RemoveOverlay(mWaterHandle);
    mLandHandle = mWaterHandle = cITRNOverlayManager::kInvalidHandle;
}

void cVQMTextDecalOccupant::MoveDecals()
{
    if (mpLandManager && mLandHandle != cITRNOverlayManager::kInvalidHandle)
        mpLandManager->MoveDecal(mLandHandle, mCentre);
    if (mpWaterManager && mWaterHandle != cITRNOverlayManager::kInvalidHandle)
        mpWaterManager->MoveDecal(mWaterHandle, mCentre);
}

void cVQMTextDecalOccupant::SetOverlayColours()
{
    if (mpLandManager && mLandHandle != cITRNOverlayManager::kInvalidHandle)
        mpLandManager->SetOverlayColor(mLandHandle, mColour);
    if (mpWaterManager && mWaterHandle != cITRNOverlayManager::kInvalidHandle)
        mpWaterManager->SetOverlayColor(mWaterHandle, mColour);
}

void cVQMTextDecalOccupant::SetOverlayAlphas()
{
    if (mpLandManager && mLandHandle != cITRNOverlayManager::kInvalidHandle)
        mpLandManager->SetOverlayAlpha(mLandHandle, mAlpha);
    if (mpWaterManager && mWaterHandle != cITRNOverlayManager::kInvalidHandle)
        mpWaterManager->SetOverlayAlpha(mWaterHandle, mAlpha);
}

void cVQMTextDecalOccupant::ShowIfViewAllows()
{
    cVQMViewFilterInformation info;
    if (WL::spView3D)
        WL::spView3D->GetCurrentViewFilterInfo(info);
    if (ViewShows(info.mpFilter))
        SetFlag(kFlagShown);
}

void cVQMTextDecalOccupant::FollowViewFilter(cIVQMOccupantFilter* filter)
{
    if (ViewShows(filter))
        SetFlag(kFlagShown);
    else
        ClearFlag(kFlagShown);
}

bool cVQMTextDecalOccupant::ViewShows(cIVQMOccupantFilter* filter)
{
    // A view without a filter shows everything.
    return (!filter || filter->IsOccupantIncluded(this)) && SignsAndLabelsVisible();
}

void cVQMTextDecalOccupant::Subscribe(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    for (uint32 type : kTextDecalMessages)
    {
        if (on)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    }
}

void cVQMTextDecalOccupant::WriteOwnFields(cIHBOStream& stream) const
{
    stream.SetHBStr(mText);
    stream.SetFloat32(mCentre.x);
    stream.SetFloat32(mCentre.y);
    stream.SetFloat32(mTextHeight);
    stream.SetFloat32(mTextWidth);
    stream.SetFloat32(mCentre.x);
    stream.SetFloat32(mCentre.y);
    stream.SetFloat32(mColour.x);
    stream.SetFloat32(mColour.y);
    stream.SetFloat32(mColour.z);
    stream.SetFloat32(mAlpha);
    stream.SetUint8(uint8(mOrientation));
}

void cVQMTextDecalOccupant::ReadOwnFields(cIHBIStream& stream, uint16 version)
{
    constexpr uint16 kLastVersionWithSpareWord = 2;
    constexpr uint16 kLastVersionWithWholeHeight = 1;
    stream.GetHBStr(mText);
    if (version <= kLastVersionWithSpareWord)
        stream.Skip(sizeof(uint32));
    stream.GetFloat32(mCentre.x);
    stream.GetFloat32(mCentre.y);
    float height = mTextHeight;
    if (version <= kLastVersionWithWholeHeight)
    {
        uint32 wholeHeight = 0;
        stream.GetUint32(wholeHeight);
        height = float(wholeHeight);
    }
    else
        stream.GetFloat32(height);
    // A height the label would refuse keeps the one it has.
    if (HeightAccepted(height))
        mTextHeight = height;
    stream.GetFloat32(mTextWidth);
    stream.GetFloat32(mCentre.x);
    stream.GetFloat32(mCentre.y);
    stream.GetFloat32(mColour.x);
    stream.GetFloat32(mColour.y);
    stream.GetFloat32(mColour.z);
    stream.GetFloat32(mAlpha);
    uint8 orientation = uint8(mOrientation);
    stream.GetUint8(orientation);
    // The turn table has four columns.
    mOrientation = ClampedTextOrientation(orientation);
}

cIHBUnknown* ZADID_CreatecVQMTextDecalOccupant()
{
    return static_cast<cIVQMTextDecalOccupant*>(new cVQMTextDecalOccupant());
}
