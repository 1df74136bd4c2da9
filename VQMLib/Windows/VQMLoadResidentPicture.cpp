/*
 * Fetches a picture by one of two routes: a bitmap ID goes through a resource buffer, a path
 * through an image factory from the class registry, after the path has been resolved against the
 * residents' folder.
 */
#include "VQMLib/Windows/VQMLoadResidentPicture.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Utility/VQMResidentPicturePath.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"

namespace
{
constexpr uint32 kResidentPictureType = 0x856DDBAC;
constexpr uint32 kResidentPictureGroup = 0x46A006B0;

cJXAutoRefCount<cIHBPictavoFactory> CreateImageFactory()
{
    // Stays empty without a registry or when the class object is not obtained; the caller tests
    // for that.
    cJXAutoRefCount<cIHBPictavoFactory> factory;
    cIHBCOM* registry = ZADID();
    if (registry)
        registry->GetClassObject(cHBPictavoFactory::kCLSID, cIHBPictavoFactory::kIID,
                                 factory.AsPPVoidParam());
    return factory;
}

cJXString ResidentsFolder()
{
    cJXString folder;
    if (WL::spVQM)
        WL::spVQM->GetMyZellDirectory(folder);
    return folder;
}
} // namespace

bool VQMLoadResidentPicture(uint32 bitmapID, const cJXString& path, cJXAutoRefCount<cIHBBuffer>& picture)
{
    if (bitmapID != 0)
    {
        cWLBuffer image(kResidentPictureType, kResidentPictureGroup, bitmapID,
                        cHBBufferColorType::kColorType8888, false);
        // The caller's reference is taken while the local buffer object still exists, since that
        // object goes at the end of this block.
        picture = image.GetBuffer();
        return true;
    }
    cJXAutoRefCount<cIHBPictavoFactory> factory = CreateImageFactory();
    if (!factory)
        return false;
    // Saved cities carry the path: only a file of the residents' folder is read.
    cJXString file;
    // Neither a rejected path nor the outcome of the load changes the answer, so callers must test
    // the picture itself and not just the returned value.
    if (VQMResidentPicturePath(ResidentsFolder(), path, file))
        factory->LoadFromFile(file, reinterpret_cast<cIHBBuffer**>(picture.AsPPVoidParam()),
                              cHBBufferColorType::kColorType888);
    return true;
}
