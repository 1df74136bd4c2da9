#include "HBFrame/Jaxell/JaxellUnix/FileChangeNotification.h"

bool FileChangeNotification::GetWatchedDirectory(cIHBString& out) const
{
    out.Copy(mWatchedDirectory);
    return true;
}
