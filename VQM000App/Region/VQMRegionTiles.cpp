/*
 * Turns a small colour-coded picture into the list of city tiles of a region. A file has its
 * header checked first and is then decoded, while a picture from the game data goes straight to
 * decoding; both meet in ParseBuffer, which checks the decoded size and hands a pixel reader to
 * the parser. The parser works on that reader alone, so it needs no picture object. The caller's
 * list is replaced only once the picture has loaded and its size is accepted.
 */
#include "VQM000App/Region/VQMRegionTiles.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/HBPersistCreate.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Pictavo/PictavoFileTypes.h"
#include "HBFrame/Pictavo/cHBPictavoReader.h"
#include "VQMLib/Windows/cWLBuffer.h"

#include <algorithm>
#include <climits>

namespace
{
// The side of a tile in units: 1, 2 or 4 for a pixel whose red, green or
// blue alone is 255; 0 for any other pixel.
uint32 TileSide(uint32 pixel)
{
    // Each full channel adds its own bit, so mixtures can be told apart: magenta gives 1 + 4 = 5
    // and white gives 7, and both are refused. Channels below 255 count as nothing, so 0xFE0000
    // starts no tile.
    const uint32 side = ((pixel >> 16 & 0xFF) == 0xFF ? 1u : 0u) + ((pixel >> 8 & 0xFF) == 0xFF ? 2u : 0u) +
                        ((pixel & 0xFF) == 0xFF ? 4u : 0u);
    return side == 1 || side == 2 || side == 4 ? side : 0;
}

int32 Exponent(uint32 side)
{
    // The side is 1 << exponent; callers pass only 1, 2 or 4, and anything else would come out as
    // 2.
    return side == 1 ? 0 : side == 2 ? 1 : 2;
}

bool FitsLayout(uint32 width, uint32 height)
{
    return width > 0 && height > 0 && width <= kVQMLargestRegionLayoutSide &&
           height <= kVQMLargestRegionLayoutSide;
}

// The size the picture's header states, read before any pixel is decoded so
// that a huge picture costs nothing.
bool HeaderFitsLayout(const cJXString& path)
{
    cJXAutoRefCount<cJXFile> file(new cJXFile(path));
    if (!file->Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1))
        return false;
    cJXAutoRefCount<cIHBPictavoReader> reader =
        HBPersistCreate<cIHBPictavoReader, cHBPictavoReader>(cHBPictavoReader::kCLSID);
    uint32 frames = 0;
    bool fits = false;
    if (reader && reader->SetInput(file) && reader->BeginRead(nPictavoFileType::kByContent, frames))
    {
        // Only the first frame counts, and a picture without frames does not fit. The info goes
        // back to the reader that gave it before reading ends.
        if (cHBPictavoInfo* info = frames > 0 ? reader->GetFrameInfo(0) : nullptr)
        {
            // The stated sizes are signed, so they are tested before the conversion to unsigned.
            fits =
                info->width > 0 && info->height > 0 && FitsLayout(uint32(info->width), uint32(info->height));
            reader->FreeGInfo(info);
        }
        reader->EndRead();
    }
    file->Close();
    return fits;
}

bool ParseBuffer(cWLBuffer& picture, std::vector<cIVQMRegion::cLocation>& out)
{
    if (!picture.Load())
        return false;
    const cIHBBuffer* buffer = picture.GetBuffer();
    // Checked again on the decoded picture, because one loaded by key has had no header check.
    if (!buffer || !FitsLayout(buffer->Width(), buffer->Height()))
        return false;
    out = VQMParseCityLocations(buffer->Width(), buffer->Height(),
                                [buffer](uint32 x, uint32 y) { return buffer->GetPixel(x, y); });
    return true;
}
} // namespace

std::vector<cIVQMRegion::cLocation> VQMParseCityLocations(uint32 width, uint32 height,
                                                          const std::function<uint32(uint32, uint32)>& pixel)
{
    std::vector<cIVQMRegion::cLocation> locations;
    // One flag per unit, row after row, set for units that an accepted tile already occupies.
    std::vector<bool> covered(size_t(width) * height, false);
    for (uint32 y = 0; y < height; ++y)
        for (uint32 x = 0; x < width; ++x)
        {
            if (covered[size_t(y) * width + x])
                continue;
            const uint32 side = TileSide(pixel(x, y));
            // The sum is taken in 64 bits so it cannot wrap. A tile that would stick out past the
            // edge is dropped without marking its units, so they can still start tiles of their
            // own.
            if (side == 0 || uint64(x) + side > width || uint64(y) + side > height)
                continue;
            // A green pixel at (3, 2) marks columns 3 to 4 of rows 2 to 3 and is stored as {3, 2,
            // 1}.
            for (uint32 j = 0; j < side; ++j)
                for (uint32 i = 0; i < side; ++i)
                    covered[size_t(y + j) * width + x + i] = true;
            locations.push_back({int32(x), int32(y), Exponent(side)});
        }
    return locations;
}

VQMRect<int> VQMCityLocationsBoundingRect(const std::vector<cIVQMRegion::cLocation>& locations)
{
    // Starts inside out so that the first tile replaces all four limits.
    VQMRect<int> rect{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const cIVQMRegion::cLocation& location : locations)
        rect.UnionRect(rect, {location.x, location.y, location.x, location.y});
    // Tiles at (3, 0) and (3, 4) share one column, so x1 equals x2 and the answer is all zeros; a
    // single tile ends the same way.
    if (locations.empty() || rect.x2 <= rect.x1 || rect.z2 <= rect.z1)
        return {};
    return rect;
}

bool VQMLoadCityLocations(const cJXString& path, std::vector<cIVQMRegion::cLocation>& out)
{
    // The order matters: the header test has to pass before the picture object below is loaded and
    // its pixels decoded.
    if (!cJXFile::FileExists(path) || !HeaderFitsLayout(path))
        return false;
    cWLBuffer picture(path, cHBBufferColorType::kColorType8888, true);
    return ParseBuffer(picture, out);
}

bool VQMLoadCityLocations(const cHBPersistResourceKey& key, std::vector<cIVQMRegion::cLocation>& out)
{
    cWLBuffer picture(key, cHBBufferColorType::kColorType8888, true);
    return ParseBuffer(picture, out);
}
