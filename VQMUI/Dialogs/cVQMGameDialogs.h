#pragma once
#include "VQMUI/Dialogs/cIVQMDialogProvider.h"

#include <vector>

class cIHBWin;

// The game's standard dialogs, each built from its layout under the main
// window and run modally with the game paused: a notification, a yes/no
// confirmation and the scripted dialogs, which end with the ID of the
// control that closed them. A dialog whose layout is missing shows nothing
// and answers as closed.
class cVQMGameDialogs : public cIVQMDialogProvider
{
public:
    static constexpr uint32 kNotificationLayout = 0xCA8CBF0F;
    static constexpr uint32 kNotificationID = 0xAA8DEF97;
    static constexpr uint32 kNotificationTitle = 0xCA8CC4B6;
    static constexpr uint32 kNotificationText = 0x4A8CC4A9;
    static constexpr uint32 kConfirmationLayout = 0xEA8CC3C6;
    static constexpr uint32 kConfirmationID = 0x8A8DFCF5;
    static constexpr uint32 kConfirmationTitle = 0x8A91E4FD;
    static constexpr uint32 kConfirmationText = 0x6A8CC495;
    // The confirmation's yes, and the notification's OK.
    static constexpr uint32 kYesButton = 0x8A8DFD4E;
    static constexpr uint32 kNoButton = 0x8A8DFD4A;

    void GenericNotificationDialog(const cIHBString& title, const cIHBString& text) override;
    bool GenericConfirmationDialog(const cIHBString& title, const cIHBString& text, const cIHBString* yesText,
                                   const cIHBString* noText) override;
    uint32 DoScriptedModalDialog(uint32 layoutInstance, uint32 windowID) override;
    bool IsScriptedDialogShowing(uint32 layoutInstance) override;
    // The height-field loader window, centred on the main window where the
    // player last left it; 1 with a file chosen, else 0.
    uint32 BrowseForHeightField(const cIHBString& initialFolder, cIHBString& currentFolder,
                                cIHBString& selection) override;

private:
    template <class tPrepare> uint32 RunDialog(uint32 layoutInstance, uint32 windowID, tPrepare prepare);

    std::vector<uint32> mShowing;
};
