/*
 * Declares a factory that is at once the image codec interface and a resource factory for the
 * persist system. Its loads and saves accept a path, an open file, a resource key or a serial
 * record, and LoadWithReader and SaveWithWriter take a codec reader or writer directly. Pixels
 * cross between codec layout and buffer layout in the Translate methods.
 * TranslatePictavoToHBBuffer is the way in for loading: it checks its arguments and then picks a
 * helper by the two pixel sizes. TranslateHBBufferToPictavo does the work of the opposite
 * direction alone.
 */
#pragma once
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Persist/cHBPersistResourceFactory.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "HBFrame/Pictavo/cIHBPictavoReader.h"
#include "HBFrame/Pictavo/cIHBPictavoWriter.h"

#include <vector>

class cIHBGraphicSystem;
class cIHBPersistResourceManager;

// Moves images between files, package records and pixel buffers through the
// codec table. One factory runs one load or save at a time: they share its
// scratch arrays, which keep their capacity between calls.
class cHBPictavoFactory : public cIHBPictavoFactory, public cHBPersistResourceFactory
{
public:
    static constexpr uint32 kCLSID = 0xA2FFB5D3;
    static constexpr uint32 kImageResourceType = 0x856DDBAC;

    cHBPictavoFactory() = default;
    ~cHBPictavoFactory() override = default;

    // Counts by hand: its identity and count build on its base cHBPersistResourceFactory.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool LoadFromFile(const cIHBString& path, cIHBBuffer* buffer, int colorType) override;
    bool LoadFromFile(const cIHBString& path, cIHBBuffer** out, int colorType) override;
    bool SaveToFile(const cIHBString& path, cIHBBuffer* buffer, cJXRect& area, uint32 quality) override;
    bool SaveToFile(const cIHBString& path, cIHBBuffer* buffer, uint32 quality) override;
    bool LoadFromFile(cIHBFile* file, uint32 fileType, cIHBBuffer* buffer, int colorType) override;
    bool CreateFromFile(cIHBFile* file, uint32 fileType, cIHBBuffer** out, int colorType) override;
    bool LoadFromResource(cHBPersistResourceKey& key, uint32 fileType, cIHBBuffer* buffer,
                          int colorType) override;
    bool CreateFromResource(cHBPersistResourceKey& key, uint32 fileType, cIHBBuffer** out,
                            int colorType) override;
    bool LoadFromSerialRecord(cIHBPersistDBSerialRecord* record, uint32 fileType, cIHBBuffer* buffer,
                              int colorType) override;
    bool CreateFromSerialRecord(cIHBPersistDBSerialRecord* record, uint32 fileType, cIHBBuffer** out,
                                int colorType) override;
    bool SaveToFile(cIHBFile* file, uint32 fileType, cIHBBuffer* buffer, cJXRect& area,
                    uint32 quality) override;
    bool SaveToFile(cIHBFile* file, uint32 fileType, cIHBBuffer* buffer, uint32 quality) override;
    bool SaveToResource(cHBPersistResourceKey& key, cIHBPersistDBSegment* segment, uint32 fileType,
                        cIHBBuffer* buffer, cJXRect& area, uint32 quality) override;
    bool SaveToResource(cHBPersistResourceKey& key, cIHBPersistDBSegment* segment, uint32 fileType,
                        cIHBBuffer* buffer, uint32 quality) override;
    bool SaveToSerialRecord(cIHBPersistDBSerialRecord* record, uint32 fileType, cIHBBuffer* buffer,
                            cJXRect& area, uint32 quality) override;
    bool SaveToSerialRecord(cIHBPersistDBSerialRecord* record, uint32 fileType, cIHBBuffer* buffer,
                            uint32 quality) override;

    using cHBPersistResourceFactory::CreateInstance;
    // Declaring these overloads would hide the base class's other CreateInstance forms, which the
    // using line above brings back into view.
    bool CreateInstance(uint32 type, uint32 iid, void** out) override;
    bool CreateInstance(uint32 type, uint32 iid, void** out, uint32 colorType, cIHBUnknown* outer) override;
    bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    bool SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;

    bool LoadWithReader(cIHBPictavoReader* reader, uint32 fileType, cIHBBuffer* buffer, int colorType);
    bool SaveWithWriter(cIHBPictavoWriter* writer, uint32 fileType, cIHBBuffer* buffer, cJXRect& area,
                        uint32 quality);
    // Call this rather than a helper: it refuses null arguments, a frame larger than the buffer
    // and pixel sizes without a translation, and the 8-bit helpers do none of those checks.
    bool TranslatePictavoToHBBuffer(cHBPictavoInfo* info, void* pixels, cIHBBuffer* buffer);
    // Fills pixels with area.Width() * area.Height() * 4 bytes and no row padding; the caller
    // provides that much room.
    bool TranslateHBBufferToPictavo(cIHBBuffer* buffer, cJXRect& area, cHBPictavoInfo* info, void* pixels);
    // Expects a buffer that is already locked and a frame that fits it. Its input has four bytes
    // per pixel, in spite of the 24 in the name.
    bool TranslatePictavo24ToHBBufferARGB4444Dither(cHBPictavoInfo* info, void* pixels, cIHBBuffer* buffer);
    // The three 8-bit helpers read one palette index per pixel, with rows packed end to end at
    // info->width bytes.
    bool TranslatePictavo8ToHBBuffer8(cHBPictavoInfo* info, void* pixels, cIHBBuffer* buffer);
    bool TranslatePictavo8ToHBBuffer16(cHBPictavoInfo* info, void* pixels, cIHBBuffer* buffer);
    bool TranslatePictavo8ToHBBuffer32(cHBPictavoInfo* info, void* pixels, cIHBBuffer* buffer);

    static bool CreateBuffer(cIHBBuffer** out);
    static cIHBPersistResourceManager* GetResMan();
    static cIHBGraphicSystem* GetGraphicSystem();

private:
    // Loads through a new buffer; on failure the buffer goes and *out is null.
    template <class tLoad> bool CreateAndLoad(cIHBBuffer** out, tLoad load);
    // Holds the buffer lock around both of its paths, the plain conversion and the dither.
    bool TranslatePictavo32ToHBBuffer(cHBPictavoInfo* info, void* pixels, cIHBBuffer* buffer);

    uint32 mRefCount = 0;
    // Dithering into a 4444 buffer happens only while this is kColorTypeScreen.
    uint32 mDefaultColorType = cHBBufferColorType::kColorTypeScreen;
    // Turns the 4444 dither on or off; other colour types are converted without dithering whatever
    // it says.
    bool mDither = true;
    std::vector<uint8> mPixelScratch;
    // Two rows of packed errors, each with a spare cell at both ends: a width of 64 takes 2 * 64 +
    // 4 = 132 words. It is refilled for each dithered image.
    std::vector<uint32> mDitherScratch;
};

cIHBUnknown* ZADID_CreatecHBPictavoFactory();
