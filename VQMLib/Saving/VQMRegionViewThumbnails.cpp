/*
 * Moves a city's region-view pictures between memory buffers and saved-game records, passing
 * through a temporary image file because the picture codec is used by path. Writing encodes each
 * picture to that file, stores the file's bytes and adds a name record. Reading takes the file
 * extension from the first name record, then writes each image record out and decodes it. One
 * temporary file serves all the pictures in turn, so they must be handled one at a time. Decoded
 * pictures stay in smart pointers until the whole read has succeeded. Stock pictures take a
 * separate path, straight from the game's image resources.
 */
#include "VQMLib/Saving/VQMRegionViewThumbnails.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kPNGQuality = 100;
constexpr const char* kDefaultExtension = ".png";
constexpr const char* kTempName = "Temp";
constexpr const char* kKnownExtensions[] = {".png", ".bmp", ".jpg"};

// Both instance IDs are listed because the mask's cannot be computed from the picture's: in some
// pairs it is one higher, in others one lower.
struct sStockPair
{
    uint32 image;
    uint32 mask;
};
// By base terrain, then by city size.
constexpr sStockPair kStockThumbnails[2][3] = {
    {{0x6A231946, 0x6A231947}, {0xEA23195D, 0xEA23195E}, {0x0A2312D9, 0x0A2312D8}},
    {{0x6A6CA89E, 0x6A6CA89F}, {0x6A6CA6DF, 0x6A6CA6DE}, {0x0A6CAB89, 0x0A6CAB88}},
};

// Callers learn of a failed load from a null pointer.
cJXAutoRefCount<cIHBBuffer> LoadStockImage(uint32 instance)
{
    cWLBuffer image(cWLBuffer::kImageResourceType, kVQMStockThumbnailGroup, instance,
                    cHBBufferColorType::kColorType8888, false);
    image.Load();
    return cJXAutoRefCount<cIHBBuffer>(image.GetBuffer());
}

// Pictures take the even instances and names the odd ones: index 0 uses 0 and 1, index 3 uses 6
// and 7.
cHBPersistResourceKey ImageKey(uint32 index)
{
    return {kVQMThumbnailImageType, kVQMThumbnailGroup, 2 * index};
}

uint32 NameInstance(uint32 index)
{
    return 2 * index + 1;
}

// A temporary file that is removed on every way out.
class cTempImageFile
{
public:
    explicit cTempImageFile(const cJXString& extension)
    {
        mbMade = cJXFile::MakeTempPathName(mPath, extension.ToChar());
    }
    ~cTempImageFile()
    {
        // Only a path that was really made is removed.
        if (mbMade)
            cJXFile::Remove(mPath);
    }
    // A copy would remove the same file a second time, perhaps while the other object still uses
    // it.
    cTempImageFile(const cTempImageFile&) = delete;
    cTempImageFile& operator=(const cTempImageFile&) = delete;

    bool IsMade() const { return mbMade; }
    const cJXString& Path() const { return mPath; }

private:
    cJXString mPath;
    bool mbMade = false;
};

bool ReadFileBytes(const cIHBString& path, std::vector<uint8>& out)
{
    // Opening at the end lets tellg give the size, which is why the code seeks back to 0 before
    // reading.
    std::ifstream in(path.ToChar(), std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    // Catches an empty file and the -1 that tellg gives on failure. A file of exactly 4999999
    // bytes still passes.
    if (size <= 0 || size > std::streamoff(kVQMLargestThumbnailRecord))
        return false;
    out.resize(size_t(size));
    in.seekg(0);
    return bool(in.read(reinterpret_cast<char*>(out.data()), size));
}

bool WriteFileBytes(const cIHBString& path, const std::vector<uint8>& bytes)
{
    // Truncating matters because the same path is reused: a shorter picture must not keep the tail
    // of the one before.
    std::ofstream out(path.ToChar(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing brings out write errors while they can still be reported. A file that did not open
    // also ends up false here.
    return bool(out.flush());
}

bool EncodeAndStore(cIHBPersistDBSegment* segment, cIHBBuffer* image, uint32 index, const cJXString& tempPath)
{
    cJXRect area = image->GetBufferArea();
    // A picture that fails to encode must not be stored, as the file may still hold the previous
    // picture's bytes.
    const bool encoded = WL::spGF && WL::spGF->SaveToFile(tempPath, image, area, kPNGQuality);
    const bool stored = encoded && VQMWriteCityRegionViewThumbnailBitmapFile(segment, tempPath, 2 * index);
    // Gives "Temp.png". Reading uses only the extension.
    cJXString name(kTempName);
    name.Append(kDefaultExtension, uint32(std::char_traits<char>::length(kDefaultExtension)));
    // The name record goes in even for a picture that did not encode, as
    // readers expect the pairs.
    const bool named = VQMWriteStringRecord(segment, kVQMThumbnailGroup, NameInstance(index), name);
    return stored && named;
}

// The extension the pictures were stored with; false for one no codec here
// should be handed.
bool StoredExtension(cIHBPersistDBSegment* segment, cJXString& out)
{
    out.FromChar(kDefaultExtension);
    cJXString name;
    // Without a name record the pictures are taken to be PNG, so this counts as success.
    if (!VQMReadStringRecord(segment, kVQMThumbnailGroup, NameInstance(0), name))
        return true;
    const std::string text(name.Data(), name.Strlen());
    // The last dot counts, so "Temp.old.jpg" gives ".jpg". The result becomes part of a temporary
    // path, hence the check against the known list.
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos)
        return false;
    out.FromChar(text.data() + dot, uint32(text.size() - dot));
    return VQMIsThumbnailImageExtension(out);
}

// Absent and failed are kept apart because a later picture may be missing, while one that is
// present but does not decode fails the whole read.
enum class eReadResult
{
    kAbsent,
    kRead,
    kFailed,
};

eReadResult ReadOne(cIHBPersistDBSegment* segment, uint32 index, const cJXString& tempPath,
                    cJXAutoRefCount<cIHBBuffer>& out)
{
    std::vector<uint8> bytes;
    // A record over the size limit counts as absent too.
    if (!VQMReadBinaryRecord(segment, ImageKey(index), bytes, kVQMLargestThumbnailRecord))
        return eReadResult::kAbsent;
    if (!WriteFileBytes(tempPath, bytes) ||
        !VQMReadCityRegionViewThumbnailBitmapFile(tempPath,
                                                  reinterpret_cast<cIHBBuffer**>(out.AsPPVoidParam())))
        return eReadResult::kFailed;
    return eReadResult::kRead;
}

// The caller gets a reference of its own, since the smart pointer gives up its hold when it goes
// out of scope. An output that was not asked for is skipped.
void HandOut(cJXAutoRefCount<cIHBBuffer>& image, cIHBBuffer** out)
{
    if (!out)
        return;
    *out = image;
    if (*out)
        (*out)->AddRef();
}
} // namespace

bool VQMIsThumbnailImageExtension(const cIHBString& extension)
{
    // The final false makes the comparison ignore case.
    for (const char* known : kKnownExtensions)
        if (extension.IsEqual(known, uint32(std::char_traits<char>::length(known)), false))
            return true;
    return false;
}

bool VQMReadCityRegionViewThumbnails(const cIHBString& path, cIHBBuffer** image1, cIHBBuffer** image2,
                                     cIHBBuffer** image3, cIHBBuffer** image4)
{
    // Cleared here as well as in the overload below, which is not reached when the file does not
    // open.
    for (cIHBBuffer** out : {image1, image2, image3, image4})
        if (out)
            *out = nullptr;
    cIHBPersistDBSegment* segment = VQMOpenSaveGame(path, false, false);
    if (!segment)
        return false;
    // The result is kept so that the segment is closed whether or not the reading succeeded.
    const bool read = VQMReadCityRegionViewThumbnails(segment, image1, image2, image3, image4);
    VQMCloseSaveGame(segment);
    return read;
}

bool VQMReadCityRegionViewThumbnails(cIHBPersistDBSegment* segment, cIHBBuffer** image1, cIHBBuffer** image2,
                                     cIHBBuffer** image3, cIHBBuffer** image4)
{
    std::array<cIHBBuffer**, kVQMThumbnailCount> outputs{image1, image2, image3, image4};
    for (cIHBBuffer** out : outputs)
        if (out)
            *out = nullptr;
    // Tests for the first picture before any temporary file is made.
    if (!segment || !image1 || !image2 || !segment->TestForRecord(ImageKey(0)))
        return false;
    cJXString extension;
    // The first picture's extension is used for all four.
    if (!StoredExtension(segment, extension))
        return false;
    cTempImageFile temp(extension);
    if (!temp.IsMade())
        return false;
    // Owns the pictures until all are read, so an early return releases them and leaves the
    // outputs null.
    std::array<cJXAutoRefCount<cIHBBuffer>, kVQMThumbnailCount> images;
    if (ReadOne(segment, 0, temp.Path(), images[0]) != eReadResult::kRead)
        return false;
    // Pictures whose output is null are not read at all. An absent second picture is accepted, so
    // image2 can be null on success.
    for (uint32 index = 1; index < kVQMThumbnailCount; ++index)
        if (outputs[index] && ReadOne(segment, index, temp.Path(), images[index]) == eReadResult::kFailed)
            return false;
    for (uint32 index = 0; index < kVQMThumbnailCount; ++index)
        HandOut(images[index], outputs[index]);
    return true;
}

bool VQMWriteCityRegionViewThumbnails(cIHBPersistDBSegment* segment, cIHBBuffer* image1, cIHBBuffer* image2,
                                      cIHBBuffer* image3, cIHBBuffer* image4)
{
    if (!segment || !image1)
        return false;
    // Must be the extension that EncodeAndStore puts in the name record, as the reader names its
    // own temporary file from it.
    cTempImageFile temp{cJXString(kDefaultExtension)};
    if (!temp.IsMade())
        return false;
    const std::array<cIHBBuffer*, kVQMThumbnailCount> images{image1, image2, image3, image4};
    // The list ends at the first null: with image3 missing, image4 is not stored even if given.
    // Records written before a failure stay in the segment.
    for (uint32 index = 0; index < kVQMThumbnailCount && images[index]; ++index)
        if (!EncodeAndStore(segment, images[index], index, temp.Path()))
            return false;
    return true;
}

bool VQMReadCityRegionViewThumbnailBitmapFile(const cIHBString& path, cIHBBuffer** out)
{
    if (!out)
        return false;
    *out = nullptr;
    cJXAutoRefCount<cIHBBuffer> image;
    if (!WL::spGF || !WL::spGF->LoadFromFile(path, reinterpret_cast<cIHBBuffer**>(image.AsPPVoidParam()),
                                             cHBBufferColorType::kColorType8888))
        return false;
    // Checks what the codec actually produced, not just what was requested. A side of 4096 passes
    // and 4097 is refused, and callers rely on 4 bytes per pixel.
    if (!image || image->Width() == 0 || image->Height() == 0 || image->Width() > kVQMLargestThumbnailSide ||
        image->Height() > kVQMLargestThumbnailSide || image->GetBytesPerPixel() != 4)
        return false;
    HandOut(image, out);
    return true;
}

bool VQMWriteCityRegionViewThumbnailBitmapFile(cIHBPersistDBSegment* segment, const cIHBString& path,
                                               uint32 instance)
{
    std::vector<uint8> bytes;
    if (!segment || !ReadFileBytes(path, bytes))
        return false;
    // The size fits in 32 bits because ReadFileBytes has already limited it.
    return segment->WriteRecord({kVQMThumbnailImageType, kVQMThumbnailGroup, instance}, bytes.data(),
                                uint32(bytes.size()));
}

bool VQMLoadStockCityThumbnails(uint32 baseTerrain, uint32 sizeType, cIHBBuffer** image, cIHBBuffer** mask)
{
    *image = *mask = nullptr;
    // The table's own dimensions set the limits, 2 terrains and 3 sizes, so a size type of 3 is
    // refused.
    if (baseTerrain >= std::size(kStockThumbnails) || sizeType >= std::size(kStockThumbnails[0]))
        return false;
    const sStockPair& pair = kStockThumbnails[baseTerrain][sizeType];
    cJXAutoRefCount<cIHBBuffer> picture = LoadStockImage(pair.image);
    cJXAutoRefCount<cIHBBuffer> shape = LoadStockImage(pair.mask);
    // Both must load before either is handed out, so the caller never gets a picture without its
    // mask.
    if (!picture || !shape)
        return false;
    HandOut(picture, image);
    HandOut(shape, mask);
    return true;
}
