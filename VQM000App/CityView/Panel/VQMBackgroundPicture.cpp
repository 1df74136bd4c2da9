/*
 * Turns an image file into a background buffer through two gates: the size stated in the header
 * must pass before the factory decodes the file, and the decoded buffer must pass a stricter test
 * after it. The finder builds one path per extension and hands each to the loader, so a rejected
 * candidate only leads on to the next. A failure at any step comes back as an empty pointer with
 * no reason given.
 */
#include "VQM000App/CityView/Panel/VQMBackgroundPicture.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/HBPersistCreate.h"
#include "HBFrame/Pictavo/PictavoFileTypes.h"
#include "HBFrame/Pictavo/cHBPictavoReader.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <bit>

namespace
{
constexpr int kBackgroundColourType = 8;
constexpr const char* kBackgroundExtensions[] = {".bmp", ".jpg", ".png", ".gif", ".tga"};

bool IsBackgroundSide(int64 side)
{
    // The positive test comes first because the bit test works on an unsigned cast. 1024 passes, 0
    // and 1000 fail, and 8192 is a power of two but over the limit.
    return side > 0 && side <= kLargestBackgroundSide && std::has_single_bit(uint64(side));
}

// The picture's header states a size the background can take: the size
// is read before any pixel is decoded, so a huge picture costs nothing.
bool HasBackgroundHeaderSize(const cJXString& path)
{
    cJXAutoRefCount<cJXFile> file(new cJXFile(path));
    if (!file->Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1))
        return false;
    cJXAutoRefCount<cIHBPictavoReader> reader =
        HBPersistCreate<cIHBPictavoReader, cHBPictavoReader>(cHBPictavoReader::kCLSID);
    uint32 frames = 0;
    bool fits = false;
    if (reader && reader->SetInput(file) &&
        reader->BeginRead(nPictavoFileType::kByExtensionThenContent, frames))
    {
        if (cHBPictavoInfo* info = frames > 0 ? reader->GetFrameInfo(0) : nullptr)
        {
            // Each side is judged alone, so a 512 by 1024 picture passes here and is refused only
            // by the square test after decoding.
            fits = IsBackgroundSide(info->width) && IsBackgroundSide(info->height);
            reader->FreeGInfo(info);
        }
        reader->EndRead();
    }
    file->Close();
    return fits;
}
} // namespace

cJXAutoRefCount<cIHBBuffer> VQMLoadBackgroundPicture(const cJXString& path)
{
    cIHBPictavoFactory* factory = WL::spGF;
    if (!factory || !cJXFile::FileExists(path) || !HasBackgroundHeaderSize(path))
        return {};
    cJXAutoRefCount<cIHBBuffer> picture;
    if (!factory->LoadFromFile(path, reinterpret_cast<cIHBBuffer**>(picture.AsPPVoidParam()),
                               kBackgroundColourType) ||
        !picture)
        return {};
    // The decoded size is the one the renderer gets, so it is checked too.
    const bool square = picture->Width() == picture->Height() && IsBackgroundSide(picture->Width());
    return square ? picture : cJXAutoRefCount<cIHBBuffer>();
}

cJXAutoRefCount<cIHBBuffer> VQMFindBackgroundPicture(const cJXString& folder, const char* stem)
{
    // The array's order is the priority: a good .bmp hides a .png of the same stem, while a .bmp
    // that fails to load does not.
    for (const char* extension : kBackgroundExtensions)
    {
        cJXString path(folder);
        path.Append(cJXString(stem));
        path.Append(cJXString(extension));
        if (cJXAutoRefCount<cIHBBuffer> picture = VQMLoadBackgroundPicture(path))
            return picture;
    }
    return {};
}
