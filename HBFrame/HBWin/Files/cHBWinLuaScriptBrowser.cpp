/*
 * Decides when picking a script ends the dialog: OK or a double-click counts if the selection is a
 * file, and Cancel always does. OK and Cancel stop here, while all other messages go on to the
 * base class.
 */
#include "HBFrame/HBWin/Files/cHBWinLuaScriptBrowser.h"

namespace
{
constexpr uint32 kScriptBrowserCommand = 0x287259F6;
constexpr uint32 kScriptBrowserAccepted = 1;
constexpr uint32 kScriptBrowserCancelled = 0;
} // namespace

bool cHBWinLuaScriptBrowser::SendMsg(cIHBWin* target, cHBMessage& message)
{
    if (message.mType == cHBMessage::Command && message.mData1 == kScriptBrowserCommand)
    {
        if (message.mData2 == kOKButton)
        {
            Selection selection;
            GetSelection(selection);
            if (selection.mnType == kSelectionFile)
                EndDialog(kScriptBrowserAccepted);
            return true;
        }
        if (message.mData2 == kCancelButton)
        {
            EndDialog(kScriptBrowserCancelled);
            return true;
        }
    }
    // Data 2 is tested before it is read as a Selection. The message still reaches the base class.
    if (message.mType == kNoticeDoubleClick && message.mData2 &&
        reinterpret_cast<const Selection*>(message.mData2)->mnType == kSelectionFile)
        EndDialog(kScriptBrowserAccepted);
    return cHBWinFileBrowser::SendMsg(target, message);
}
