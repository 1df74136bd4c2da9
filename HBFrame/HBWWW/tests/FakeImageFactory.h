/*
 * Replaces image decoding with a one-line text format, so that tests can write image files by hand
 * and know the size and colour that come out. Once the director is in use, code asking for the
 * class IDs held in cHTMLDocument gets these fakes. The reader takes only the size from a file,
 * while the factory turns the whole line into a buffer. The factory is one shared object whose
 * notes last until Reset, whereas each request for a reader makes a new one.
 */
#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWin/tests/CountedTestObject.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "HBFrame/Pictavo/cIHBPictavoReader.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// An image factory whose "image files" are text: "IMAGE <width> <height>
// <0xRRGGBB>" decodes to a 16-bit image of that size in that colour;
// anything else fails. With mbFailEverySecond every second load fails. It
// notes the paths it was given and whether each file was private to the
// user while it read it.
class cFakeImageFactory : public cCountedTestObject<cIHBPictavoFactory>
{
public:
    static cFakeImageFactory& The()
    {
        // This reference keeps the factory alive for the whole run, however many callers take and
        // release their own.
        static cJXAutoRefCount<cFakeImageFactory> sFactory(new cFakeImageFactory);
        return *sFactory;
    }
    static bool Make(uint32 iid, void** out) { return The().QueryInterface(iid, out); }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != kIID && iid != cIHBUnknown::kIID)
            return false;
        *out = static_cast<cIHBPictavoFactory*>(this);
        // The reference belongs to the caller, who has to release it.
        AddRef();
        return true;
    }

    bool LoadFromFile(const cIHBString& path, cIHBBuffer** out, int) override
    {
        *out = nullptr;
        // Noted before anything can fail, so loads that fail are listed too. mPaths and mPrivate
        // grow together: the same index in both means the same load.
        mPaths.push_back(path.ToChar());
        struct stat info
        {
        };
        // Private means permission bits of exactly 0600; the mask drops the file type. A file with
        // 0644 gives false, and so does one that stat cannot find.
        mPrivate.push_back(::stat(path.ToChar(), &info) == 0 && (info.st_mode & 0777) == 0600);
        // The count moves only while the switch is on: loads 1 and 3 go on to decoding, 2 and 4
        // fail even if the file is good.
        if (mbFailEverySecond && (++mnLoads % 2) == 0)
            return false;
        std::ifstream file(path.ToChar());
        std::string word;
        uint32 width = 0, height = 0, rgb = 0;
        // The sizes are read as decimal numbers and only the colour as hexadecimal: "IMAGE 4 2
        // 0xFF0000" is 4 wide, 2 high and red.
        if (!(file >> word >> width >> height >> std::hex >> rgb) || word != "IMAGE")
            return false;
        cJXAutoRefCount<cHBBuffer> image(new cHBBuffer);
        if (!image->Init(width, height, {cHBBufferColorType::kColorType565, 16}))
            return false;
        // Each cast keeps the low byte after the shift, so 0x123456 splits into 0x12, 0x34 and
        // 0x56 before the conversion to the 16-bit format.
        image->Fill(image->ConvertRGBValueToNative(uint8(rgb >> 16), uint8(rgb >> 8), uint8(rgb)), nullptr);
        *out = image;
        // The local holder lets go of its reference on return; without this one the caller would
        // receive a destroyed buffer.
        image->AddRef();
        return true;
    }

    // Only the overload above, which makes a buffer from a path, decodes anything. The others
    // refuse, so code that takes another route sees a failed load.
    bool LoadFromFile(const cIHBString&, cIHBBuffer*, int) override { return false; }
    bool SaveToFile(const cIHBString&, cIHBBuffer*, cJXRect&, uint32) override { return false; }
    bool SaveToFile(const cIHBString&, cIHBBuffer*, uint32) override { return false; }
    bool LoadFromFile(cIHBFile*, uint32, cIHBBuffer*, int) override { return false; }
    bool CreateFromFile(cIHBFile*, uint32, cIHBBuffer**, int) override { return false; }
    bool LoadFromResource(cHBPersistResourceKey&, uint32, cIHBBuffer*, int) override { return false; }
    bool CreateFromResource(cHBPersistResourceKey&, uint32, cIHBBuffer**, int) override { return false; }
    bool LoadFromSerialRecord(cIHBPersistDBSerialRecord*, uint32, cIHBBuffer*, int) override { return false; }
    bool CreateFromSerialRecord(cIHBPersistDBSerialRecord*, uint32, cIHBBuffer**, int) override
    {
        return false;
    }
    bool SaveToFile(cIHBFile*, uint32, cIHBBuffer*, cJXRect&, uint32) override { return false; }
    bool SaveToFile(cIHBFile*, uint32, cIHBBuffer*, uint32) override { return false; }
    bool SaveToResource(cHBPersistResourceKey&, cIHBPersistDBSegment*, uint32, cIHBBuffer*, cJXRect&,
                        uint32) override
    {
        return false;
    }
    bool SaveToResource(cHBPersistResourceKey&, cIHBPersistDBSegment*, uint32, cIHBBuffer*, uint32) override
    {
        return false;
    }
    bool SaveToSerialRecord(cIHBPersistDBSerialRecord*, uint32, cIHBBuffer*, cJXRect&, uint32) override
    {
        return false;
    }
    bool SaveToSerialRecord(cIHBPersistDBSerialRecord*, uint32, cIHBBuffer*, uint32) override
    {
        return false;
    }

    // Needed between tests, since The hands out the same object each time. It does not touch the
    // reader's snHeadersRead.
    void Reset()
    {
        mPaths.clear();
        mPrivate.clear();
        mnLoads = 0;
        mbFailEverySecond = false;
    }

    std::vector<std::string> mPaths;
    std::vector<bool> mPrivate;
    bool mbFailEverySecond = false;
    uint32 mnLoads = 0;
};

// Reads the stated size of the fake factory's "image files": the words
// after "IMAGE"; anything else has no frame. Every header read is counted.
class cFakeImageReader : public cCountedTestObject<cIHBPictavoReader>
{
public:
    // Shared by all readers, so reads by readers already released still count. Nothing here sets
    // it back, so a test should compare it with a value taken beforehand.
    static inline uint32 snHeadersRead = 0;

    static bool Make(uint32 iid, void** out)
    {
        if (iid != kIID && iid != cIHBUnknown::kIID)
            return false;
        auto* reader = new cFakeImageReader;
        *out = static_cast<cIHBPictavoReader*>(reader);
        reader->AddRef();
        return true;
    }

    bool SetInput(cIHBFile* file) override
    {
        // Cleared first, so that a refused file does not leave the previous file's bytes for
        // BeginRead.
        msBytes.clear();
        if (!file || !file->IsOpen())
            return false;
        // The file may have been read from already; the whole length is wanted from the start.
        file->SeekToBegin();
        msBytes.assign(file->Length(), '\0');
        // An empty file is accepted without a read, and BeginRead then finds no frame in it.
        return msBytes.empty() || file->Read(msBytes.data(), uint32(msBytes.size()));
    }
    bool SetInput(cIHBPersistDBSerialRecord*) override { return false; }
    bool BeginRead(uint32, uint32& frames) override
    {
        ++snHeadersRead;
        std::istringstream words(msBytes);
        std::string word;
        // The whole chain before the question mark is the condition: the word and both sizes must
        // be read and the word must match. "IMAGE 40 30 0xFF0000" gives one frame of 40 x 30, and
        // the colour is not looked at. The return value is true either way, so callers have to
        // check frames.
        frames = words >> word >> mnWidth >> mnHeight && word == "IMAGE" ? 1 : 0;
        return true;
    }
    bool BeginRead(const char*, uint32& frames) override { return BeginRead(uint32(0), frames); }
    cHBPictavoInfo* GetFrameInfo(uint32 frame) override
    {
        if (frame != 0)
            return nullptr;
        // Each call allocates a new record, to be handed back through FreeGInfo. Its size comes
        // from the last BeginRead, which therefore has to come first.
        auto* info = new cHBPictavoInfo{};
        info->width = mnWidth;
        info->height = mnHeight;
        return info;
    }
    bool GetFramePixels(cHBPictavoInfo*, void*, uint32) override { return false; }
    bool FreeGInfo(cHBPictavoInfo* info) override
    {
        delete info;
        return true;
    }
    bool EndRead() override { return true; }

private:
    std::string msBytes;
    int32 mnWidth = 0;
    int32 mnHeight = 0;
};

// Offers the fake image factory and its reader under their class IDs.
class cFakeImageFactoryDirector : public cJXCOMDllDirector
{
public:
    cFakeImageFactoryDirector()
    {
        AddCls(cHTMLDocument::kImageFactoryClassID, &cFakeImageFactory::Make);
        AddCls(cHTMLDocument::kImageReaderClassID, &cFakeImageReader::Make);
    }
    uint32 GetDirectorID() const override { return 0x7E57F1C7; }
};
