/*
 * Turns a failed save into a notice the player sees, and passes the outcome on so that a caller
 * can carry on either way.
 */
#include "VQMUI/Screens/VQMSavePreferencesOrTell.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMUI/Dialogs/VQMDialogs.h"

namespace
{
constexpr const char* kTitle = "Preferences";
constexpr const char* kText = "Your preferences could not be saved. They apply until the game ends; "
                              "the game's log says what went wrong.";
} // namespace

bool VQMSavePreferencesOrTell(cIVQMApp& app)
{
    if (app.SavePreferences())
        return true;
    nVQMUI::GenericNotificationDialog(cJXString(kTitle), cJXString(kText));
    return false;
}
