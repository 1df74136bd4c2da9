/*
 * Holds one process-wide copy of the platform functions; a reference fetched earlier sees later
 * replacements too.
 */
#include "HBFrame/Jaxell/System/JXInputShell.h"

bool gMacHardwardCursorSet = false;

namespace
{
sJXInputShell& InstalledShell()
{
    static sJXInputShell shell;
    return shell;
}
} // namespace

void JXSetInputShell(const sJXInputShell& shell)
{
    InstalledShell() = shell;
}

const sJXInputShell& JXInputShell()
{
    return InstalledShell();
}
