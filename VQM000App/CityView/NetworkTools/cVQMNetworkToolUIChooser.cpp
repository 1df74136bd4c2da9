#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkToolUI.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Windows/VQMWindowAlignment.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr cJXColor kUnaffordableButtonText{0xFFFF0000};
} // namespace

cIHBWin* cVQMNetworkToolUI::ChooserWindow() const
{
    return mpBridgeChooser ? mpBridgeChooser->AsIHBWin() : nullptr;
}

cIHBWin* cVQMNetworkToolUI::ChooserControl(uint32 id) const
{
    cIHBWin* chooser = ChooserWindow();
    return chooser ? chooser->GetChildWindowFromIDRecursive(id) : nullptr;
}

void cVQMNetworkToolUI::SetChooserCaption(uint32 id, const cIHBString& text)
{
    if (cIHBWin* control = ChooserControl(id))
        control->SetCaption(text);
}

void cVQMNetworkToolUI::ShowChooserControl(uint32 id, bool show)
{
    cIHBWin* control = ChooserControl(id);
    if (control && show)
        control->ShowWindow();
    else if (control)
        control->HideWindow();
}

void cVQMNetworkToolUI::CloseBridgeChooser()
{
    cIHBWinGen* chooser = std::exchange(mpBridgeChooser, nullptr);
    if (!chooser)
        return;
    cIHBWin* window = chooser->AsIHBWin();
    if (cIHBWin* parent = window ? window->GetParentWin() : nullptr)
        parent->ChildDelete(window);
    chooser->Release();
}

void cVQMNetworkToolUI::OpenBridgeChooser(std::vector<int32>& bridges)
{
    CloseBridgeChooser();
    cIHBWin* parent = mpView->AsIHBWin();
    if (!parent || !VQMCreateWindowFromScript(kChooserLayout, parent, kChooserID, cIHBWinGen::kIID,
                                              reinterpret_cast<void**>(&mpBridgeChooser)))
        return;
    if (!mpBridgeChooser)
        return;
    mpBridgeChooser->SetWinProc(this);
    nVQMUI::AlignWindowToWindow(kChooserID, kMarkerID, 0, nullptr);
    mbLandBridge = mpTool->IsMajorBridgeLandBridge();
    if (mbLandBridge)
    {
        ShowChooserControl(kAltitudeSliderID, false);
        ShowChooserControl(kAltitudeCompanionID, false);
    }
    PutMajorBridgeFirst(bridges);
    AddBridgeEntries(bridges);
    FitListContentToFrame();
    mPreferredBridge = -1;
    OnButtonActivated(kFirstEntryButtonID);
}

void cVQMNetworkToolUI::PutMajorBridgeFirst(std::vector<int32>& bridges)
{
    const int32 major = mpTool->GetMajorBridge();
    if (major < 0)
        return;
    std::erase(bridges, major);
    bridges.insert(bridges.begin(), major);
}

void cVQMNetworkToolUI::AddBridgeEntries(const std::vector<int32>& bridges)
{
    for (int32 bridge : bridges)
    {
        mPreferredBridge = bridge;
        mAltitudeOverride = -1.0f;
        if (!TestPlacement(false))
            continue;
        cJXString name;
        mpTool->GetBridgeName(name, bridge);
        float referenceAltitude = 0;
        if (!mpTool->GetMajorBridgeReferenceAltitude(referenceAltitude))
            referenceAltitude = 0;
        AddBridgeEntry(name, ClampedCost(), uint32(bridge), referenceAltitude);
    }
}

void cVQMNetworkToolUI::FitListContentToFrame()
{
    cIHBWin* frame = ChooserControl(kListFrameID);
    cIHBWin* content = ChooserControl(kListContentID);
    if (!frame || !content)
        return;
    const cJXRect frameArea = frame->GetArea();
    cJXRect contentArea = content->GetArea();
    const int32 frameHeight = frameArea.bottom - frameArea.top;
    if (contentArea.bottom >= frameHeight)
        return;
    contentArea.bottom = frameHeight;
    content->SetArea(contentArea);
    frame->InvalidateSelfAndParents();
}

void cVQMNetworkToolUI::StyleEntryButton(cIHBWin& entry, uint32 index, bool affordable, uint32 bridge)
{
    cIHBWin* button = entry.GetChildWindowFromIDRecursive(kEntryButtonLayoutID);
    if (!button)
        return;
    button->SetID(kFirstEntryButtonID + index);
    button->SetNotificationTarget(ChooserWindow());
    cJXAutoRefCount<cIHBWinBtn> asButton;
    if (!button->QueryInterface(cIHBWinBtn::kIID, asButton.AsPPVoidParam()) || !asButton)
        return;
    if (!affordable)
        asButton->SetFontColor(0, kUnaffordableButtonText);
    uint32 group = 0;
    uint32 instance = 0;
    if (mpTool->GetBridgeBitmapKey(int32(bridge), group, instance))
    {
        if (cIHBBuffer* image = LoadBuffer(group, instance))
        {
            asButton->SetStyle(asButton->GetStyle(), image, nullptr);
            image->Release();
        }
    }
    cJXString name;
    mpTool->GetBridgeName(name, int32(bridge));
    asButton->SetTipText(name);
}

void cVQMNetworkToolUI::UpdateListSlider(cIHBWin& frame, cIHBWin& content)
{
    cIHBWin* slider = ChooserControl(kListSliderID);
    if (!slider)
        return;
    const int32 over = content.GetArea().bottom - (frame.GetArea().bottom - frame.GetArea().top);
    if (over <= 0)
    {
        slider->HideWindow();
        return;
    }
    slider->ShowWindow();
    cJXAutoRefCount<cIHBWinSlider> asSlider;
    if (slider->QueryInterface(cIHBWinSlider::kIID, asSlider.AsPPVoidParam()) && asSlider)
        asSlider->SetMaximumValue(over);
}

void cVQMNetworkToolUI::AddBridgeEntry(const cJXString&, int64 cost, uint32 bridge, float referenceAltitude)
{
    cIHBWin* frame = ChooserControl(kListFrameID);
    cIHBWin* content = ChooserControl(kListContentID);
    if (!frame || !content)
        return;
    cJXAutoRefCount<cIHBWin> entry;
    if (!VQMCreateWindowFromScript(kEntryLayout, content, kEntryID, cIHBWin::kIID, entry.AsPPVoidParam()) ||
        !entry)
        return;
    const auto index = uint32(mBridgeEntries.size());
    const int32 width = entry->GetW();
    const int32 height = entry->GetH();
    // A content narrower than one entry still gets one entry per row.
    const int32 perRow = width > 0 ? std::max(content->GetW() / width, 1) : 1;
    entry->HBWinMoveTo(width * int32(index % uint32(perRow)), height * int32(index / uint32(perRow)));
    cJXRect contentArea = content->GetArea();
    contentArea.bottom = entry->GetB();
    content->SetArea(contentArea);

    const bool affordable = CanAfford(cost);
    StyleEntryButton(*entry, index, affordable, bridge);
    mBridgeEntries.push_back({int32(bridge), referenceAltitude});

    if (cIHBWin* costText = entry->GetChildWindowFromIDRecursive(kEntryCostID))
    {
        cJXString text;
        VQMMakeMoneyString(cost, text);
        costText->SetCaption(text);
        cJXAutoRefCount<cIHBWinText> asText;
        if (!affordable && costText->QueryInterface(cIHBWinText::kIID, asText.AsPPVoidParam()) && asText)
            asText->SetTextColor(cIHBWinText::TextColor, costText->MakeFillColor(255, 0, 0));
    }
    UpdateListSlider(*frame, *content);
}

void cVQMNetworkToolUI::SelectEntry(uint32 index)
{
    for (uint32 k = 0; k < mBridgeEntries.size(); ++k)
    {
        cIHBWin* button = ChooserControl(kFirstEntryButtonID + k);
        cJXAutoRefCount<cIHBWinBtn> asButton;
        if (button && button->QueryInterface(cIHBWinBtn::kIID, asButton.AsPPVoidParam()) && asButton)
            asButton->SetChecked(k == index);
    }
    const BridgeEntry entry = mBridgeEntries[index];
    if (entry.mBridge == mPreferredBridge)
        return;
    mPreferredBridge = entry.mBridge;
    mSelectedReferenceAltitude = entry.mReferenceAltitude;
    mAltitudeOverride = entry.mReferenceAltitude + mAltitudeOffset;
    cJXString name;
    mpTool->GetBridgeName(name, entry.mBridge);
    SetChooserCaption(kBridgeNameID, name);
    UpdateIndicators(UpdatePreview());
}

void cVQMNetworkToolUI::OnButtonActivated(uint32 controlID)
{
    if (controlID == kCancelButtonID)
        AbortPlacement();
    else if (controlID == kOKButtonID)
        DoPlacement();
    else if (controlID >= kFirstEntryButtonID && controlID - kFirstEntryButtonID < mBridgeEntries.size())
        SelectEntry(controlID - kFirstEntryButtonID);
}

bool cVQMNetworkToolUI::OnSliderMoved(uint32 sliderID)
{
    cJXAutoRefCount<cIHBWinSlider> slider;
    cIHBWin* control = ChooserControl(sliderID);
    if (!control || !control->QueryInterface(cIHBWinSlider::kIID, slider.AsPPVoidParam()) || !slider)
        return true;
    const int value = slider->GetValue();
    if (sliderID == kListSliderID)
    {
        cIHBWin* content = ChooserControl(kListContentID);
        if (content)
            content->HBWinMoveTo(0, -value);
        if (cIHBWin* frame = ChooserControl(kListFrameID))
            frame->InvalidateSelfAndParents();
    }
    else if (sliderID == kAltitudeSliderID)
    {
        mAltitudeOffset = float(value) / 10.0f;
        mAltitudeOverride = mAltitudeOffset + mSelectedReferenceAltitude;
        mbPreviewPending = true;
    }
    return true;
}

bool cVQMNetworkToolUI::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    if (message.mType != cHBMessage::Command)
        return false;
    const auto notification = uint32(message.mData1);
    const auto control = uint32(message.mData2);
    if (notification == cIHBWinSlider::SliderNotifyValue)
        return OnSliderMoved(control);
    if (notification != cHBMessage::kStandardNotification)
        return false;
    // OK and Cancel delete the chooser whose message this is.
    const cJXAutoRefCount<cIHBWin> keepWindow(window);
    const cJXAutoRefCount<cIVQMNetworkToolUI> keepSelf(this);
    OnButtonActivated(control);
    return true;
}

void cVQMNetworkToolUI::UpdateIndicators(bool placementOk)
{
    if (!mpBridgeChooser)
        return;
    float altitude = 0;
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    const float seaLevel = terrain ? terrain->GetSeaLevel() : 0.0f;
    const bool high = mpTool->GetMajorBridgeAltitude(altitude) && altitude >= seaLevel + kHighBridgeAboveSea;
    ShowChooserControl(kHighBridgeIconID, !mbLandBridge && high);
    ShowChooserControl(kLowBridgeIconID, !mbLandBridge && !high);
    if (cIHBWin* ok = ChooserControl(kOKButtonID))
        ok->SetFlag(cIHBWin::Enabled, placementOk);
}
