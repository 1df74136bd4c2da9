#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBBuffer;
class cIHBPersistDBSegment;
class cIHBString;

// The region-view thumbnails of a saved city: four pictures (the city and its
// border mask, without and with the second view layer), each an image file
// in record (0x8A2482B9, 0x4A2482BB, 0, 2, 4, 6) named by a text record at
// the next instance. Pictures are 32-bit ARGB in memory.

constexpr uint32 kVQMThumbnailImageType = 0x8A2482B9;
constexpr uint32 kVQMThumbnailGroup = 0x4A2482BB;
constexpr uint32 kVQMThumbnailCount = 4;
// Larger image records are neither written nor read.
constexpr uint32 kVQMLargestThumbnailRecord = 4999999;
// Decoded pictures wider or taller are refused: the region view's span lists
// keep columns and rows in 16 bits, and nothing the camera takes is larger.
constexpr uint32 kVQMLargestThumbnailSide = 4096;

// Opens the saved city read-only and reads it; false when the file does not
// open or the reading fails.
bool VQMReadCityRegionViewThumbnails(const cIHBString& path, cIHBBuffer** image1, cIHBBuffer** image2,
                                     cIHBBuffer** image3, cIHBBuffer** image4);
// False without the first picture or when it does not decode. A later picture
// that is missing or too large stays null; one that does not decode fails the
// whole read. image3 and image4 may be null when not wanted. Every output is
// null on failure and holds one reference on success.
bool VQMReadCityRegionViewThumbnails(cIHBPersistDBSegment* segment, cIHBBuffer** image1, cIHBBuffer** image2,
                                     cIHBBuffer** image3, cIHBBuffer** image4);
// Encodes the pictures as PNG files and stores them with their name records;
// the last three may be null, and the first missing one ends the list. False
// when a picture cannot be encoded or stored.
bool VQMWriteCityRegionViewThumbnails(cIHBPersistDBSegment* segment, cIHBBuffer* image1, cIHBBuffer* image2,
                                      cIHBBuffer* image3, cIHBBuffer* image4);
// An image file decoded as 32-bit ARGB; false, out null, when it does not
// decode or is larger than kVQMLargestThumbnailSide a side.
bool VQMReadCityRegionViewThumbnailBitmapFile(const cIHBString& path, cIHBBuffer** out);
// A file's bytes as the image record of the instance; false when the file is
// missing, empty or larger than kVQMLargestThumbnailRecord.
bool VQMWriteCityRegionViewThumbnailBitmapFile(cIHBPersistDBSegment* segment, const cIHBString& path,
                                               uint32 instance);
// Whether the extension names an image file the thumbnails may be stored as
// (".png", ".bmp" or ".jpg", in any case).
bool VQMIsThumbnailImageExtension(const cIHBString& extension);

// The stock picture and mask of a city size (0 small, 1 medium, 2 large) on a
// region of a base terrain (0 land, 1 water), as 32-bit ARGB from the game's
// images (type 0x856DDBAC, group 0x6A1EED2C); false, outputs null, for other
// values or when either does not load.
constexpr uint32 kVQMStockThumbnailGroup = 0x6A1EED2C;
bool VQMLoadStockCityThumbnails(uint32 baseTerrain, uint32 sizeType, cIHBBuffer** image, cIHBBuffer** mask);
