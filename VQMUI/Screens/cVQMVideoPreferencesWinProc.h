#pragma once
#include "VQMLib/Utility/VQMVideoPreferences.h"
#include "VQMUI/Dialogs/cVQMModalDialogWinProc.h"

#include <array>
#include <optional>

struct VQMPreferences;

// The video settings dialog: quality levels, effects, the driver, the screen
// resolution and depth. It works on a copy of the video settings: accepting
// writes them to the preferences, saves and applies them, first showing a
// notice when a setting takes effect only after a restart; closing, or
// taking the automatic settings and then closing, leaves them as they were.
class cVQMVideoPreferencesWinProc : public cVQMModalDialogWinProc
{
public:
    static constexpr uint32 kLayoutInstance = 0x8A7E052F;
    static constexpr uint32 kWindowID = 0x2A57CB82;
    static constexpr uint32 kSettingsPanel = 0x2A57CB84;
    static constexpr uint32 kRestartNoticePanel = 0x2A57CB83;
    static constexpr uint32 kAcceptButton = 0xEA57DA59;
    static constexpr uint32 kAcceptNoticeButton = 0xEA57DA6F;
    static constexpr uint32 kAutomaticButton = 0xEA5E99D9;
    static constexpr uint32 kCloseButton = 0x6A57DA48;
    static constexpr uint32 kPreferencesChangedMessage = 0x231BBF91;

    // A group of radio buttons and the stored value each stands for.
    struct sRadioGroup
    {
        std::array<uint32, 4> ids;
        std::array<uint32, 4> values;
        uint32 count;
    };
    static const sRadioGroup kVisualEffects, kCarsAndPedestrians, kShadows, kTextureQuality, kGraphicDetail,
        kBuildingLoadSpeed, kDriver, kResolution, kDepth;
    static constexpr uint32 kAtmosphericToggle = 0x6A57DA54;
    static constexpr uint32 kWaterToggle = 0x6A57DA55;
    static constexpr uint32 kTranslucentUIToggle = 0x6A57DA56;
    static constexpr uint32 kCursorToggle = 0x6A57DA60;
    static constexpr uint32 kVariableSpeedToggle = 0x0A8B7E00;

    cVQMVideoPreferencesWinProc();

    // Where the display's offered resolutions come from (n = 0 to 3); none
    // are offered until the application says where.
    using tResolutionSource = bool (*)(int n, int& width, int& height);
    static void SetResolutionSource(tResolutionSource source);

    // Reads the controls into the dialog's copy of the settings.
    void SetPreferenceOptions();
    bool IsRestartNeeded() const { return mbRestartNeeded; }
    const VQMVideoPreferences& GetEditedSettings() const { return mVideo; }

protected:
    ~cVQMVideoPreferencesWinProc() override = default;

    void PrepareDialog() override;
    bool IsDialogControl(uint32 id) const override;
    void HandleControlMessage(uint32 id) override;

private:
    struct sOpeningValues
    {
        uint16 cursor = 0, driver = 0, depth = 0, detailMinusOne = 0, width = 0, height = 0;
        uint16 translucentInverted = 0;
    };

    void SetButtonsBasedOnPreferences();
    void SetRadioGroup(const sRadioGroup& group, std::optional<uint32> index, bool clearWhenNone) const;
    void SetToggle(uint32 id, uint8 value) const;
    // The button that is on: the last on, or the first when firstWins.
    std::optional<uint32> ReadRadioGroup(const sRadioGroup& group, bool firstWins = false) const;
    bool ReadLevel(const sRadioGroup& group, uint8& field, bool firstWins = false) const;
    bool ReadToggle(uint32 id, uint8& field) const;
    void ReadResolution();
    void RecordOpeningValues(std::optional<uint32> resolution);
    void SwitchRadioButton(uint32 id) const;
    void Accept(bool fromNotice);
    void Commit();
    void TakeAutomaticSettings();

    VQMPreferences* mpPreferences = nullptr;
    VQMVideoPreferences mVideo;
    sOpeningValues mOpening;
    bool mbRestartNeeded = false;
    // A resolution button was on when the controls were read.
    bool mbResolutionPicked = false;
    bool mbFirstFill = true;
};
