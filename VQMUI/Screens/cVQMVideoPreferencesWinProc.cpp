/*
 * Edits the video settings on a private copy, mVideo, which replaces the stored record only in
 * Commit. PrepareDialog takes the copy and fills the controls from it; radio clicks then change
 * only the controls, until accepting reads them back into the copy. Values that differ from those
 * noted at opening raise mbRestartNeeded, and the first accept then shows a notice in place of
 * committing; accepting there commits. Closing before that drops the copy. Radio groups are tables
 * of button IDs and values, so one set of helpers fills, switches and reads them.
 */
#include "VQMUI/Screens/cVQMVideoPreferencesWinProc.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Screens/VQMSavePreferencesOrTell.h"

namespace
{
bool sDisplayed = false;

constexpr uint32 kOfferedResolutions = 4;

cVQMVideoPreferencesWinProc::tResolutionSource sResolutions = nullptr;

bool OfferedResolution(uint32 n, int& width, int& height)
{
    return sResolutions && sResolutions(int(n), width, height);
}

// Gives the button position for a stored value: in kDepth 32 is at position 1, while 24 has no
// button and gives nullopt.
std::optional<uint32> IndexOfValue(const cVQMVideoPreferencesWinProc::sRadioGroup& group, uint32 value)
{
    for (uint32 i = 0; i < group.count; ++i)
        if (group.values[i] == value)
            return i;
    return std::nullopt;
}

std::optional<uint32> MatchingResolution(uint32 width, uint32 height)
{
    for (uint32 n = 0; n < kOfferedResolutions; ++n)
    {
        int offeredWidth = 0, offeredHeight = 0;
        if (OfferedResolution(n, offeredWidth, offeredHeight) && uint32(offeredWidth) == width &&
            uint32(offeredHeight) == height)
            return n;
    }
    return std::nullopt;
}
} // namespace

using cVQMVP = cVQMVideoPreferencesWinProc;
// The ID and the value at one position belong together, and count says how many are filled.
// Shorter groups leave zeros behind it, so loops go by count, not by the array size.
const cVQMVP::sRadioGroup cVQMVP::kVisualEffects{{0x6A57DA49, 0x6A57DA4A, 0x6A57DA4B}, {1, 2, 3}, 3};
const cVQMVP::sRadioGroup cVQMVP::kCarsAndPedestrians{{0x6A57DA4C, 0x6A57DA4D, 0x6A57DA4E}, {1, 2, 3}, 3};
const cVQMVP::sRadioGroup cVQMVP::kShadows{{0x6A57DA4F, 0x6A57DA50, 0x6A57DA51}, {1, 2, 3}, 3};
const cVQMVP::sRadioGroup cVQMVP::kTextureQuality{{0x0B85CF92, 0x2B85CF9F, 0x2B85CFAA}, {1, 2, 3}, 3};
const cVQMVP::sRadioGroup cVQMVP::kGraphicDetail{{0x2AB6C373, 0x2AB6C374, 0x2AB6C375}, {1, 2, 3}, 3};
const cVQMVP::sRadioGroup cVQMVP::kBuildingLoadSpeed{{0xAB81DED5, 0xAB81DED6, 0xAB81DED7}, {1, 2, 3}, 3};
const cVQMVP::sRadioGroup cVQMVP::kDriver{
    {0x6A57DA57, 0x6A57DA58},
    {VQMVideoPreferences::kHardwareDriver, VQMVideoPreferences::kSoftwareDriver},
    2};
const cVQMVP::sRadioGroup cVQMVP::kResolution{
    {0x6A57DA5A, 0x6A57DA5B, 0x6A57DA5C, 0x6A57DA5D}, {0, 1, 2, 3}, 4};
const cVQMVP::sRadioGroup cVQMVP::kDepth{{0x2AB6C376, 0x2AB6C377}, {16, 32}, 2};

namespace
{
// PrepareDialog registers the buttons of these groups and GroupOf looks them up here, so a group
// left out would be neither registered nor switched. The first match wins, which needs an ID to be
// in one group only.
const cVQMVP::sRadioGroup* const kAllGroups[] = {
    &cVQMVP::kVisualEffects,  &cVQMVP::kCarsAndPedestrians, &cVQMVP::kShadows,
    &cVQMVP::kTextureQuality, &cVQMVP::kGraphicDetail,      &cVQMVP::kBuildingLoadSpeed,
    &cVQMVP::kDriver,         &cVQMVP::kResolution,         &cVQMVP::kDepth,
};
constexpr uint32 kToggles[] = {cVQMVP::kAtmosphericToggle, cVQMVP::kWaterToggle, cVQMVP::kTranslucentUIToggle,
                               cVQMVP::kCursorToggle, cVQMVP::kVariableSpeedToggle};
constexpr uint32 kButtons[] = {cVQMVP::kAcceptButton, cVQMVP::kAcceptNoticeButton, cVQMVP::kAutomaticButton,
                               cVQMVP::kCloseButton};

const cVQMVP::sRadioGroup* GroupOf(uint32 id)
{
    for (const cVQMVP::sRadioGroup* group : kAllGroups)
        for (uint32 i = 0; i < group->count; ++i)
            if (group->ids[i] == id)
                return group;
    return nullptr;
}
} // namespace

void cVQMVideoPreferencesWinProc::SetResolutionSource(tResolutionSource source)
{
    sResolutions = source;
}

cVQMVideoPreferencesWinProc::cVQMVideoPreferencesWinProc()
    : cVQMModalDialogWinProc(sDisplayed, kLayoutInstance, kWindowID)
{
}

void cVQMVideoPreferencesWinProc::PrepareDialog()
{
    mpPreferences = WL::spPreferences;
    if (mpPreferences)
        mVideo = mpPreferences->mVideo;
    SetButtonsBasedOnPreferences();
    for (const sRadioGroup* group : kAllGroups)
        for (uint32 i = 0; i < group->count; ++i)
            Notify(group->ids[i]);
    for (uint32 id : kToggles)
        Notify(id);
    for (uint32 id : kButtons)
        Notify(id);
    ShowControl(kRestartNoticePanel, false);
    ShowControl(kSettingsPanel, true);
    // The depth buttons are hidden but still filled and read, so a stored depth that has a button
    // passes through them unchanged unless the automatic settings bring another.
    for (uint32 i = 0; i < kDepth.count; ++i)
        ShowControl(kDepth.ids[i], false);
}

void cVQMVideoPreferencesWinProc::SetButtonsBasedOnPreferences()
{
    if (!mpPreferences)
        return;
    // The last argument decides what a value without a button does: true puts the whole group out,
    // false leaves the buttons as they stood.
    SetRadioGroup(kVisualEffects, IndexOfValue(kVisualEffects, mVideo.mVisualEffects), false);
    SetRadioGroup(kCarsAndPedestrians, IndexOfValue(kCarsAndPedestrians, mVideo.mCarsAndPedestrians), false);
    SetRadioGroup(kShadows, IndexOfValue(kShadows, mVideo.mShadows), false);
    SetRadioGroup(kTextureQuality, IndexOfValue(kTextureQuality, mVideo.mTextureQuality), true);
    SetRadioGroup(kGraphicDetail, IndexOfValue(kGraphicDetail, mVideo.mGraphicDetail), false);
    SetRadioGroup(kBuildingLoadSpeed, IndexOfValue(kBuildingLoadSpeed, mVideo.mBuildingLoadSpeed), true);
    SetRadioGroup(kDriver, IndexOfValue(kDriver, mVideo.mDriver), false);
    SetRadioGroup(kDepth, IndexOfValue(kDepth, mVideo.mDepth), false);
    SetToggle(kAtmosphericToggle, mVideo.mAtmosphericEffects);
    SetToggle(kWaterToggle, mVideo.mWaterEffects);
    SetToggle(kTranslucentUIToggle, mVideo.mTranslucentUI);
    SetToggle(kCursorToggle, mVideo.mCursor);
    SetToggle(kVariableSpeedToggle, mVideo.mVariableSpeedAutomata);
    const std::optional<uint32> resolution = MatchingResolution(mVideo.mWidth, mVideo.mHeight);
    SetRadioGroup(kResolution, resolution, true);
    // The automatic settings run this fill again. Recording only the first time keeps the
    // comparison against the values at opening, so detected settings that differ can also call for
    // the restart notice.
    if (mbFirstFill)
        RecordOpeningValues(resolution);
    mbFirstFill = false;
}

void cVQMVideoPreferencesWinProc::RecordOpeningValues(std::optional<uint32> resolution)
{
    // Graphic detail is kept less one, as SetPreferenceOptions compares it: level 3 is stored as
    // 2. A level of 0 wraps to 65535, which matches none of the levels 1 to 3, so lighting a
    // button then counts as a change.
    mOpening.detailMinusOne = uint16(mVideo.mGraphicDetail - 1);
    mOpening.translucentInverted = mVideo.mTranslucentUI == 1 ? 0 : 1;
    mOpening.cursor = mVideo.mCursor;
    mOpening.driver = mVideo.mDriver;
    int width = int(mVideo.mWidth), height = int(mVideo.mHeight);
    if (resolution)
        OfferedResolution(*resolution, width, height);
    mOpening.width = uint16(width);
    mOpening.height = uint16(height);
    mOpening.depth = uint16(mVideo.mDepth);
}

void cVQMVideoPreferencesWinProc::SetRadioGroup(const sRadioGroup& group, std::optional<uint32> index,
                                                bool clearWhenNone) const
{
    if (!index && !clearWhenNone)
        return;
    // The others are switched off explicitly so that one button at most stays lit; a button that
    // is not found is passed over.
    for (uint32 i = 0; i < group.count; ++i)
        if (cJXAutoRefCount<cIHBWinBtn> button = FindButton(group.ids[i]))
        {
            if (index && *index == i)
                button->ToggleOn();
            else
                button->ToggleOff();
        }
}

void cVQMVideoPreferencesWinProc::SetToggle(uint32 id, uint8 value) const
{
    if (cJXAutoRefCount<cIHBWinBtn> button = FindButton(id))
    {
        // A stored value other than 0 or 1 shows as off and comes back from ReadToggle as 0.
        if (value == 1)
            button->ToggleOn();
        else
            button->ToggleOff();
    }
}

bool cVQMVideoPreferencesWinProc::IsDialogControl(uint32 id) const
{
    if (GroupOf(id))
        return true;
    for (uint32 control : kToggles)
        if (control == id)
            return true;
    for (uint32 control : kButtons)
        if (control == id)
            return true;
    return false;
}

// The toggles are read at accept; a radio button switches its group.
void cVQMVideoPreferencesWinProc::HandleControlMessage(uint32 id)
{
    switch (id)
    {
    case kCloseButton:
        EndDialog();
        return;
    case kAutomaticButton:
        TakeAutomaticSettings();
        return;
    case kAcceptButton:
        Accept(false);
        return;
    case kAcceptNoticeButton:
        Accept(true);
        return;
    default:
        SwitchRadioButton(id);
    }
}

void cVQMVideoPreferencesWinProc::SwitchRadioButton(uint32 id) const
{
    const sRadioGroup* group = GroupOf(id);
    if (!group)
        return;
    for (uint32 i = 0; i < group->count; ++i)
        if (group->ids[i] == id)
            SetRadioGroup(*group, i, true);
}

// The detected settings fill the controls only: the record changes when the
// player accepts.
void cVQMVideoPreferencesWinProc::TakeAutomaticSettings()
{
    cIVQMApp* app = WL::spVQM;
    if (!app || !mpPreferences)
        return;
    // Detection works on a second copy that starts from the current values, so a failed call
    // leaves mVideo as it was.
    VQMVideoPreferences detected = mVideo;
    if (!app->GetAutoVideoPreferences(&detected))
        return;
    mVideo = detected;
    SetButtonsBasedOnPreferences();
}

void cVQMVideoPreferencesWinProc::Accept(bool fromNotice)
{
    // The controls are read before the test because reading them is what raises mbRestartNeeded.
    // Accepting from the notice reads them again and commits whatever the flag says.
    SetPreferenceOptions();
    if (fromNotice || !mbRestartNeeded)
    {
        Commit();
        return;
    }
    ShowControl(kRestartNoticePanel, true);
    ShowControl(kSettingsPanel, false);
}

void cVQMVideoPreferencesWinProc::Commit()
{
    cIVQMApp* app = WL::spVQM;
    // The record is written first because ApplyVideoPreferences below is handed the record, not
    // the copy. Whoever gets the message afterwards finds the new settings in it. Without an app
    // the record still changes and the dialog still closes.
    if (mpPreferences)
        mpPreferences->mVideo = mVideo;
    // A size the player picked is theirs, also when this run's command line
    // gave the same one.
    if (app && mbResolutionPicked)
        app->KeepScreenSizeChosenInPlay();
    if (app)
        VQMSavePreferencesOrTell(*app);
    if (app && mpPreferences)
        app->ApplyVideoPreferences(mpPreferences->mVideo);
    VQMPostMessage2(kPreferencesChangedMessage, 0, 0, 0, 0, nullptr);
    EndDialog();
}

std::optional<uint32> cVQMVideoPreferencesWinProc::ReadRadioGroup(const sRadioGroup& group,
                                                                  bool firstWins) const
{
    // Several lit buttons are settled by position: with 0 and 2 lit, firstWins gives 0, and
    // otherwise the last one, 2, is taken. None lit gives nullopt.
    std::optional<uint32> chosen;
    for (uint32 i = 0; i < group.count; ++i)
    {
        cJXAutoRefCount<cIHBWinBtn> button = FindButton(group.ids[i]);
        if (!button || !button->IsOn())
            continue;
        chosen = i;
        if (firstWins)
            break;
    }
    return chosen;
}

bool cVQMVideoPreferencesWinProc::ReadLevel(const sRadioGroup& group, uint8& field, bool firstWins) const
{
    // With no button lit the field keeps its value and the result is false, so callers skip the
    // comparison with the opening value.
    const std::optional<uint32> index = ReadRadioGroup(group, firstWins);
    if (index)
        field = uint8(group.values[*index]);
    return index.has_value();
}

bool cVQMVideoPreferencesWinProc::ReadToggle(uint32 id, uint8& field) const
{
    cJXAutoRefCount<cIHBWinBtn> button = FindButton(id);
    if (button)
        field = button->IsOn() ? 1 : 0;
    return button != nullptr;
}

// Reads the controls into mVideo and notes whether a restart is due: a change of graphic detail,
// driver, translucent UI, cursor, size or depth raises the flag, the other settings do not. A
// control that cannot be read leaves its field alone and raises nothing.
void cVQMVideoPreferencesWinProc::SetPreferenceOptions()
{
    ReadLevel(kVisualEffects, mVideo.mVisualEffects);
    ReadLevel(kCarsAndPedestrians, mVideo.mCarsAndPedestrians);
    ReadLevel(kShadows, mVideo.mShadows);
    if (ReadLevel(kGraphicDetail, mVideo.mGraphicDetail) &&
        mVideo.mGraphicDetail - 1 != mOpening.detailMinusOne)
        mbRestartNeeded = true;
    ReadLevel(kBuildingLoadSpeed, mVideo.mBuildingLoadSpeed, true);
    ReadLevel(kTextureQuality, mVideo.mTextureQuality);
    if (ReadLevel(kDriver, mVideo.mDriver) && mVideo.mDriver != mOpening.driver)
    {
        mbRestartNeeded = true;
        mVideo.mbAutoConfigurationRequested = 1;
    }
    ReadToggle(kAtmosphericToggle, mVideo.mAtmosphericEffects);
    ReadToggle(kWaterToggle, mVideo.mWaterEffects);
    // The opening value was recorded inverted, so the new one is inverted to match: opened on
    // gives 0, switched off now gives 1, and the difference calls for a restart.
    if (ReadToggle(kTranslucentUIToggle, mVideo.mTranslucentUI) &&
        (mVideo.mTranslucentUI == 1 ? 0 : 1) != mOpening.translucentInverted)
        mbRestartNeeded = true;
    if (ReadToggle(kCursorToggle, mVideo.mCursor) && mVideo.mCursor != mOpening.cursor)
        mbRestartNeeded = true;
    ReadToggle(kVariableSpeedToggle, mVideo.mVariableSpeedAutomata);
    ReadResolution();
    const std::optional<uint32> depth = ReadRadioGroup(kDepth);
    if (depth)
    {
        mVideo.mDepth = kDepth.values[*depth];
        if (mVideo.mDepth != mOpening.depth)
            mbRestartNeeded = true;
    }
}

void cVQMVideoPreferencesWinProc::ReadResolution()
{
    const std::optional<uint32> index = ReadRadioGroup(kResolution);
    int width = 0, height = 0;
    // Without a lit button, or when the source does not offer that slot, the size stays as it was.
    // A stored size that matches no offered one lights no button, so it passes through untouched
    // unless another is chosen.
    if (!index || !OfferedResolution(*index, width, height))
        return;
    mbResolutionPicked = true;
    mVideo.mWidth = uint32(width);
    mVideo.mHeight = uint32(height);
    if (mVideo.mWidth != mOpening.width || mVideo.mHeight != mOpening.height)
        mbRestartNeeded = true;
}
