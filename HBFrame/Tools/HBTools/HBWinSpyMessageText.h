#pragma once
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

// How a message log shows a window message: a label and the data.
namespace HBWinSpyMessageText
{
// Mouse moves and the paint messages come too often to log.
bool IsLogged(uint32 type);
// The message's name, or its type as eight hex digits.
cJXString Label(const cHBMessage& message);
cJXString Data(const cHBMessage& message);
} // namespace HBWinSpyMessageText
