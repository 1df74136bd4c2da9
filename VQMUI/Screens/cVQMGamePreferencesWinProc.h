#pragma once
#include "VQMUI/Dialogs/cVQMModalDialogWinProc.h"

struct VQMPreferences;

// The game settings dialog: five behaviours switched on or off, the credits,
// and (from the region only) a second page that resets the tutorial cities.
// The check boxes are read into the preferences only when the player accepts.
class cVQMGamePreferencesWinProc : public cVQMModalDialogWinProc
{
public:
    static constexpr uint32 kLayoutInstance = 0x0A7DF315;
    static constexpr uint32 kWindowID = 0x2A57DB82;
    static constexpr uint32 kFirstPage = 0x2A57DB84;
    static constexpr uint32 kResetPage = 0x2A57DC83;
    static constexpr uint32 kDisasterJumpBox = 0x4A7F19F2;
    static constexpr uint32 kEdgeScrollingBox = 0x4A7F19F3;
    static constexpr uint32 kEdgeMismatchBox = 0x4A7F19F4;
    static constexpr uint32 kAdvisorPopupsBox = 0x4A7F19F5;
    static constexpr uint32 kToolTipsBox = 0x4A7F19F6;
    static constexpr uint32 kAcceptButton = 0xEA57DA59;
    static constexpr uint32 kCloseButton = 0x6A57DA48;
    static constexpr uint32 kCreditsButton = 0x0A57DA65;
    static constexpr uint32 kResetPageButton = 0xEA5E99D9;
    static constexpr uint32 kBackButton = 0xEA57DB7E;
    static constexpr uint32 kResetButton = 0xEA57DB7F;
    static constexpr uint32 kPreferencesChangedMessage = 0x231BBF91;
    static constexpr uint32 kResetTutorialsMessage = 0xAC3B3FA6;

    cVQMGamePreferencesWinProc();
    bool Shutdown() override;

protected:
    ~cVQMGamePreferencesWinProc() override = default;

    void PrepareDialog() override;
    bool IsDialogControl(uint32 id) const override;
    void HandleControlMessage(uint32 id) override;

private:
    void SetCheckBoxes() const;
    void ReadCheckBoxes() const;
    void NotifyResetPageButtons() const;
    void ShowResetPage(bool show) const;
    void Accept();
    void ShowCredits() const;
    void ResetTutorials();

    VQMPreferences* mpPreferences = nullptr;
};
