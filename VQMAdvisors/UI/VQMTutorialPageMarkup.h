#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;
class cIHBWin;

// Instructions that a tutorial page gives its panel inside HTML comments
// whose first word is "legacy": which of the panel's controls to show,
// hide, enable or disable, and which act as links.
namespace nsVQMTutorialPageMarkup
{
// The window parameter that makes a control a link: the url as a string.
inline constexpr uint32 kParamLink = 0x0A8FE6CB;

// Applies every instruction comment of the page to the panel's windows, in
// order. Nothing happens without a panel.
void DoSpecialDocumentProcessing(cIHBWin* panel, const cIHBString& text);
} // namespace nsVQMTutorialPageMarkup
