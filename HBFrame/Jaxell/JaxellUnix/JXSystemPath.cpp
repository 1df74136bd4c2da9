/*
 * Converts a path through ConvertStringEncoding and falls back to the path's own bytes when the
 * conversion fails.
 */
#include "HBFrame/Jaxell/JaxellUnix/JXSystemPath.h"

#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

std::string JXSystemPath(const cIHBString& path)
{
    cJXString converted;
    if (!ConvertStringEncoding(path, converted, kJXCodePageSystem))
        return {path.Data(), path.Strlen()};
    return {converted.Data(), converted.Strlen()};
}
