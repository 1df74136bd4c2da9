/*
 * Vets the stream handed to a reader or writer and finds its extension, giving an empty result
 * when there is none to use.
 */
#include "HBFrame/Pictavo/PictavoStreamInput.h"

#include "HBFrame/Jaxell/Files/cJXPath.h"

cJXAutoRefCount<cIHBFile> PictavoAcceptStream(cIHBFile* file, int accessBit)
{
    int access = 0, creation = 0, share = 0;
    // A mask test, so a file open for both (3) passes as either.
    if (file == nullptr || !file->IsOpen() || !file->GetOpenModes(access, creation, share) ||
        (access & accessBit) == 0)
        return {};
    return cJXAutoRefCount<cIHBFile>(file);
}

cJXString PictavoStreamExtension(cIHBFile* file)
{
    const char* path = file != nullptr ? file->GetPathCStr() : nullptr;
    if (path == nullptr || *path == 0)
        return cJXString();
    cJXPath parts{cJXString(path)};
    return parts.GetExtension();
}
