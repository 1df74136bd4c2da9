#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <span>

class cHBWinGen;
class cIHBLuaScriptServer;
class cIHBMessageTarget2;
class cIHBWin;
struct cHBMessage;

// What the script debugger's windows share: how they start, find the script
// service, build each other from layouts and read their controls' notices.
namespace nHBLuaScriptWindows
{
// Posted to itself by each window once it is initialised; on its arrival
// the layout's children exist.
constexpr uint32 kSetUpMessage = 0x8BA2BC62;
// The close button of a general window's title bar.
constexpr uint32 kCloseCommand = 0x42B7C353;
// The notices controls send in a command message.
constexpr uint32 kCommandNotice = 0x287259F6;
constexpr uint32 kStateChangeNotice = 0x287259F7;

// The script service with a reference for the caller, or null.
cIHBLuaScriptServer* AcquireScriptServer();
// Buffered, movable by its title bar, with a close button that works and no
// closing on Escape; once initialised it posts itself the set-up message.
bool InitScriptWindow(cHBWinGen& window);
void PostToSelf(cIHBWin& window, uint32 type);
// The layout's window under the parent with the ID, with one reference for
// the caller; null when there is no layout service or layout.
cIHBWin* CreateFromLayout(uint32 layout, cIHBWin* parent, uint32 id);
cIHBWin* MainWindow();
void DestroyWindow(cIHBWin* window);
// Adds or removes the target's subscriptions on message server 2.
void Subscribe(cIHBMessageTarget2* target, std::span<const uint32> types, bool subscribe);
// The control behind a command message of the kind; false for any other
// message.
bool IsNotice(const cHBMessage& message, uint32 notice, uint32& control);
} // namespace nHBLuaScriptWindows
