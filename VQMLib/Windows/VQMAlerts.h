#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;
class cJXString;

// Native alerts and the player's web page.

// Shows the text in an alert with the information icon and writes it to the
// log; without a display the text goes to the standard error. The title is
// not shown.
void VQMOSMessageBoxAlert(const cIHBString& text, const cIHBString& title);
// Alerts cannot be turned off on this platform: nothing.
void VQMDisableOSMessageBoxAlerts();

// The "game data not found" alert in the language of the ID (3 to 20), in
// English for any other.
void VQMDisplayResourceError(uint32 languageID);
// The text that alert shows.
const char* VQMResourceErrorText(uint32 languageID);

// The preferences key of the web page's address.
constexpr const char* kVQMWebPageAddressKey = "web-page-address";
// Opens the web page named in the preferences in the user's browser; both
// arguments are not used. False, and a line in the log, when no address is
// set or the browser could not be started.
bool VQMViewExternalWebBrowser(const cJXString& text, bool flag);
