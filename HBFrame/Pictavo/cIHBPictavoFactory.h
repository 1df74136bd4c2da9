/*
 * Sets out the calls through which images get into and out of pixel buffers, whatever the source
 * or target. The forms that take a path have no file type parameter, while those for open files,
 * resources and records do. Only pointers and references to other types appear, so forward
 * declarations are enough here.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBFile;
class cIHBPersistDBSegment;
class cIHBPersistDBSerialRecord;
class cIHBString;
struct cHBPersistResourceKey;
struct cJXRect;

// The image codec factory: loads images from files, package resources and
// records into pixel buffers, and saves buffers as images. File types: 48 by
// content, 49 by the path's extension, 50 by extension and then content, any
// other value the codec's index (1 shape file, 2 JPEG, 3 PNG, 4 BMP, 5 TGA,
// 6 GIF).
class cIHBPictavoFactory : public cIHBUnknown
{
public:
    // Identifies this interface in QueryInterface; a class has its own separate kCLSID.
    static constexpr uint32 kIID = 0x02FFBB60;

    // This form fills a buffer the caller already has. The next one differs only in taking the
    // address of a pointer, through which a new buffer comes back, so one & changes which is
    // called.
    virtual bool LoadFromFile(const cIHBString& path, cIHBBuffer* buffer, int colorType) = 0;
    virtual bool LoadFromFile(const cIHBString& path, cIHBBuffer** out, int colorType) = 0;
    // area is a non-const reference, so the caller needs a named rectangle and cannot pass a
    // temporary.
    virtual bool SaveToFile(const cIHBString& path, cIHBBuffer* buffer, cJXRect& area, uint32 quality) = 0;
    virtual bool SaveToFile(const cIHBString& path, cIHBBuffer* buffer, uint32 quality) = 0;
    virtual bool LoadFromFile(cIHBFile* file, uint32 fileType, cIHBBuffer* buffer, int colorType) = 0;
    virtual bool CreateFromFile(cIHBFile* file, uint32 fileType, cIHBBuffer** out, int colorType) = 0;
    virtual bool LoadFromResource(cHBPersistResourceKey& key, uint32 fileType, cIHBBuffer* buffer,
                                  int colorType) = 0;
    virtual bool CreateFromResource(cHBPersistResourceKey& key, uint32 fileType, cIHBBuffer** out,
                                    int colorType) = 0;
    virtual bool LoadFromSerialRecord(cIHBPersistDBSerialRecord* record, uint32 fileType, cIHBBuffer* buffer,
                                      int colorType) = 0;
    virtual bool CreateFromSerialRecord(cIHBPersistDBSerialRecord* record, uint32 fileType, cIHBBuffer** out,
                                        int colorType) = 0;
    // cHBPictavoWriter refuses file type 48, so choosing by content is of use for loading only.
    virtual bool SaveToFile(cIHBFile* file, uint32 fileType, cIHBBuffer* buffer, cJXRect& area,
                            uint32 quality) = 0;
    virtual bool SaveToFile(cIHBFile* file, uint32 fileType, cIHBBuffer* buffer, uint32 quality) = 0;
    virtual bool SaveToResource(cHBPersistResourceKey& key, cIHBPersistDBSegment* segment, uint32 fileType,
                                cIHBBuffer* buffer, cJXRect& area, uint32 quality) = 0;
    virtual bool SaveToResource(cHBPersistResourceKey& key, cIHBPersistDBSegment* segment, uint32 fileType,
                                cIHBBuffer* buffer, uint32 quality) = 0;
    virtual bool SaveToSerialRecord(cIHBPersistDBSerialRecord* record, uint32 fileType, cIHBBuffer* buffer,
                                    cJXRect& area, uint32 quality) = 0;
    virtual bool SaveToSerialRecord(cIHBPersistDBSerialRecord* record, uint32 fileType, cIHBBuffer* buffer,
                                    uint32 quality) = 0;
};
