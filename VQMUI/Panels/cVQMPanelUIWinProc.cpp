/*
 * Turns a press on one of five panel buttons into a city-view command. DoWinProcMessage filters
 * the message, finds the button's command in a fixed table through CommandOfControl and hands it
 * to the command server; every other message is answered with false. The object counts its own
 * references from 0 and deletes itself in Release.
 */
#include "VQMUI/Panels/cVQMPanelUIWinProc.h"

#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace nsPanelUICommands
{
struct tButtonCommand
{
    uint32 control;
    uint32 command;
};

constexpr tButtonCommand kButtonCommands[] = {
    {0x26C10A3D, 0x6A935E36}, // SaveCity
    {0x26C10A3E, 0x6A935E3C}, // QuitGame
    {0x8A1DA655, 0x6A935E4B}, // OpenSnapshotDialog
    {0xC98F4F48, 0x6A935E39}, // QuitCity
    {0xCA1DA670, 0x6A935E45}, // OpenPhotoAlbumDialog
};
} // namespace nsPanelUICommands

bool cVQMPanelUIWinProc::QueryInterface(uint32 iid, void** out)
{
    if (!out || (iid != cIHBUnknown::kIID && iid != cIHBWinProc::kIID))
        return false;
    *out = static_cast<cIHBWinProc*>(this);
    AddRef();
    return true;
}

uint32 cVQMPanelUIWinProc::AddRef()
{
    return uint32(++mRefCount);
}

uint32 cVQMPanelUIWinProc::Release()
{
    // Tested before the decrement: a count of 1 deletes the object, while a count of 2 drops to 1,
    // which is returned.
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return uint32(--mRefCount);
}

uint32 cVQMPanelUIWinProc::CommandOfControl(uint32 controlID)
{
    for (const nsPanelUICommands::tButtonCommand& entry : nsPanelUICommands::kButtonCommands)
        if (entry.control == controlID)
            return entry.command;
    // 0 doubles as "no such button", so no table entry may use command 0.
    return 0;
}

bool cVQMPanelUIWinProc::DoWinProcMessage(cIHBWin* /*window*/, cHBMessage& message)
{
    if (message.mType != cHBMessage::Command || uint32(message.mData1) != cHBMessage::kStandardNotification ||
        !WL::spView3D)
        return false;
    const uint32 command = CommandOfControl(uint32(message.mData2));
    cIHBCommandServer* commands = WL::spCommandServer;
    if (!command || !commands)
        return false;
    commands->ExecuteCommand(command, nullptr, nullptr);
    return true;
}
