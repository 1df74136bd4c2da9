// The page's images: one load per address through the web system, handed to
// every element that asked for it.
#include "HBFrame/HBWWW/cHTMLDocument.h"

#include "HBFrame/HBWWW/cHTMLImageRequester.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Pictavo/PictavoFileTypes.h"
#include "HBFrame/Pictavo/cIHBPictavoReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The colour type the factory makes page images in.
constexpr int kPageImageColorType = 1;
constexpr char kImageFilePattern[] = "JX_XXXXXX";

bool FitsPage(int64 width, int64 height)
{
    return width > 0 && height > 0 && width <= cHTMLDocument::kMaxPageImageSide &&
           height <= cHTMLDocument::kMaxPageImageSide;
}

// The size the image's header states, read before any pixel is decoded, so
// that a huge picture costs a page nothing. No reader, no size, no image.
bool StatedSizeFitsPage(const cJXString& path)
{
    cIHBCOM* registry = ZADID();
    cJXAutoRefCount<cIHBPictavoReader> reader;
    if (!registry ||
        !registry->GetClassObject(cHTMLDocument::kImageReaderClassID, cIHBPictavoReader::kIID,
                                  reader.AsPPVoidParam()) ||
        !reader)
        return false;
    cJXAutoRefCount<cJXFile> file(new cJXFile(path));
    if (!file->Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1))
        return false;
    bool fits = false;
    uint32 frames = 0;
    if (reader->SetInput(file) && reader->BeginRead(nPictavoFileType::kByContent, frames))
    {
        if (cHBPictavoInfo* info = frames > 0 ? reader->GetFrameInfo(0) : nullptr)
        {
            fits = FitsPage(info->width, info->height);
            reader->FreeGInfo(info);
        }
        reader->EndRead();
    }
    file->Close();
    return fits;
}

bool WriteAll(int descriptor, const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t step = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (step <= 0)
            return false;
        written += size_t(step);
    }
    return true;
}

// A file only this user can read, removed however the load ends.
class cPrivateTempFile
{
public:
    explicit cPrivateTempFile(const std::string& bytes)
    {
        cJXString folder;
        cJXFile::GetTempDirectory(folder);
        std::string path = std::string(folder.ToChar()) + kImageFilePattern;
        const int descriptor = ::mkstemp(path.data());
        if (descriptor < 0)
            return;
        msPath = path;
        mbWritten = WriteAll(descriptor, bytes);
        mbWritten = ::close(descriptor) == 0 && mbWritten;
    }
    ~cPrivateTempFile()
    {
        if (!msPath.empty())
            ::unlink(msPath.c_str());
    }
    cPrivateTempFile(const cPrivateTempFile&) = delete;
    cPrivateTempFile& operator=(const cPrivateTempFile&) = delete;

    bool IsWritten() const { return mbWritten; }
    cJXString Path() const { return cJXString(msPath.c_str()); }

private:
    std::string msPath;
    bool mbWritten = false;
};
} // namespace

void cHTMLDocument::RequestImage(cHTMLImageRequester* requester, const cJXString& address)
{
    if (!requester)
        return;
    uint32 request = 0;
    cJXAutoRefCount<cIHBBuffer> loaded;
    {
        cJXAutoLock lock(mImageLock);
        const auto known = mImageMap.find(address);
        if (known != mImageMap.end())
        {
            loaded = known->second.mpBitmap;
            if (!loaded)
                known->second.mRequesters.push_back(requester);
        }
        else
        {
            tURLToImageMapItem& item = mImageMap[address];
            item.mRequesters.push_back(requester);
            item.mnRequest = request = ++mnLastImageRequest;
        }
    }
    // The element is told outside the lock.
    if (loaded && requester->SetBitmap(loaded))
        MarkPageLayoutStatus(false);
    if (request == 0)
        return;
    // Without a web system the elements keep their own sizes.
    if (!mpWWWSystem)
        return;
    // The bytes always come in memory: the document then decodes them from
    // a file of its own, whatever file or handler served them.
    const uint32 job = mpWWWSystem->LoadDocument(address, static_cast<cIHBMessageTarget2*>(this),
                                                 cIHBWWWSystem::kRAMDataDefault,
                                                 reinterpret_cast<void*>(uintptr_t(request)), true);
    cJXAutoLock lock(mImageLock);
    const auto entry = mImageMap.find(address);
    if (entry != mImageMap.end() && !entry->second.mpBitmap)
        entry->second.mnJobID = job;
}

void cHTMLDocument::ResourceHasBeenDownloaded(const cIHBWWWSystem::Job* job)
{
    if (!job)
        return;
    const std::string data = job->msDocument;
    const uint32 request = uint32(reinterpret_cast<uintptr_t>(job->mpCustomData));
    {
        cJXAutoLock lock(mImageLock);
        const auto entry = FindImageRequest(request);
        if (entry == mImageMap.end())
            return;
        entry->second.mnJobID = 0;
    }
    // Decoded and handed over outside the lock; the entry is looked up again
    // in case the page let its images go meanwhile.
    cJXAutoRefCount<cIHBBuffer> image;
    if (!LoadFromImageBytes(data, image))
        return;
    std::vector<cHTMLImageRequester*> waiting;
    {
        cJXAutoLock lock(mImageLock);
        const auto entry = FindImageRequest(request);
        if (entry == mImageMap.end())
            return;
        entry->second.mpBitmap = image;
        waiting.swap(entry->second.mRequesters);
    }
    for (cHTMLImageRequester* requester : waiting)
        requester->SetBitmap(image);
}

cHTMLDocument::tImageMap::iterator cHTMLDocument::FindImageRequest(uint32 request)
{
    for (auto entry = mImageMap.begin(); entry != mImageMap.end(); ++entry)
        if (entry->second.mnRequest == request)
            return entry;
    return mImageMap.end();
}

bool cHTMLDocument::LoadFromImageBytes(const std::string& bytes, cJXAutoRefCount<cIHBBuffer>& out)
{
    const cPrivateTempFile file(bytes);
    return file.IsWritten() && LoadFromImageFile(file.Path(), out);
}

bool cHTMLDocument::LoadFromImageFile(const cJXString& path, cJXAutoRefCount<cIHBBuffer>& out)
{
    if (!mpImageFactory)
    {
        cIHBCOM* registry = ZADID();
        if (!registry || !registry->GetClassObject(kImageFactoryClassID, cIHBPictavoFactory::kIID,
                                                   mpImageFactory.AsPPVoidParam()))
            return false;
    }
    if (!StatedSizeFitsPage(path))
        return false;
    cJXAutoRefCount<cIHBBuffer> image;
    if (!mpImageFactory ||
        !mpImageFactory->LoadFromFile(path, reinterpret_cast<cIHBBuffer**>(image.AsPPVoidParam()),
                                      kPageImageColorType) ||
        !image)
        return false;
    // A header that told less than the pixels are is not believed either.
    if (!FitsPage(image->Width(), image->Height()))
        return false;
    out = image;
    return true;
}

void cHTMLDocument::ReleaseImages()
{
    std::vector<uint32> running;
    {
        cJXAutoLock lock(mImageLock);
        for (const auto& [address, item] : mImageMap)
            if (!item.mpBitmap && item.mnJobID != 0)
                running.push_back(item.mnJobID);
        mImageMap.clear();
    }
    mpImageFactory = nullptr;
    if (!mpWWWSystem)
        return;
    for (uint32 job : running)
        mpWWWSystem->CancelDocumentLoadRequest(job);
}
