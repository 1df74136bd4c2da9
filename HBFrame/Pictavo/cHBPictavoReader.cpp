/*
 * Reads images by choosing a codec for the current stream and passing frame requests on to it.
 * SetInput supplies the stream, BeginRead settles on a codec and opens it, the frame calls work on
 * that instance, and EndRead closes it. The table has one current codec shared by all its users,
 * so a call on a chosen codec must follow PICTAVO_set under the same lock; otherwise another
 * thread could switch codecs in between.
 */
#include "HBFrame/Pictavo/cHBPictavoReader.h"

#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoTable.h"
#include "HBFrame/Persist/HBRecordAsFile.h"
#include "HBFrame/Pictavo/PictavoCodecLock.h"
#include "HBFrame/Pictavo/PictavoFileTypes.h"
#include "HBFrame/Pictavo/PictavoStreamInput.h"

using nPictavoFileType::kByContent;
using nPictavoFileType::kByExtension;
using nPictavoFileType::kByExtensionThenContent;

cHBPictavoReader::~cHBPictavoReader()
{
    // The codec instance was opened on this stream, so it is closed before the stream.
    EndRead();
    if (mpStream && mpStream->IsOpen())
        mpStream->Close();
}

bool cHBPictavoReader::SetInput(cIHBFile* file)
{
    // A read in progress belongs to the old stream and ends before that stream is replaced.
    EndRead();
    mpStream = PictavoAcceptStream(file, cIHBFile::kAccessRead);
    return mpStream;
}

bool cHBPictavoReader::SetInput(cIHBPersistDBSerialRecord* record)
{
    cJXAutoRefCount<cIHBFile> file = HBRecordAsFile(record);
    if (!file)
    {
        // The file overload is not reached on this path, so the old read and stream are dropped
        // here.
        EndRead();
        mpStream = nullptr;
        return false;
    }
    return SetInput(file);
}

int cHBPictavoReader::FindByContent()
{
    int best = 0;
    int bestScore = 0;
    for (int codec = 1; codec < kPictavoSlots; ++codec)
    {
        // Held for one codec at a time, so other threads can use the table between probes.
        cJXAutoLock lock(sPictavoCurModuleCriticalSection());
        PICTAVO_set(codec);
        const int score = PICTAVO_is(mpStream);
        if (score > bestScore)
        {
            bestScore = score;
            best = codec;
        }
    }
    return best;
}

bool cHBPictavoReader::BeginRead(uint32 fileType, uint32& frameCount)
{
    if (mReading || !mpStream)
        return false;
    int codec = 0;
    if (fileType == kByExtension || fileType == kByExtensionThenContent)
    {
        const cJXString extension = PictavoStreamExtension(mpStream);
        if (!(extension.Strlen() == 0))
        {
            cJXAutoLock lock(sPictavoCurModuleCriticalSection());
            codec = PICTAVO_find(extension.ToChar());
        }
    }
    // Content is tried only when the extension gave no codec. The lock above is released by then,
    // and FindByContent takes it again itself.
    if (codec == 0 && (fileType == kByContent || fileType == kByExtensionThenContent))
        codec = FindByContent();
    // Any other value is used as the index, and Open refuses it if it is out of range.
    if (fileType < kByContent || fileType > kByExtensionThenContent)
        codec = int(fileType);
    return Open(codec, frameCount);
}

bool cHBPictavoReader::BeginRead(const char* extension, uint32& frameCount)
{
    if (mReading || !mpStream || extension == nullptr)
        return false;
    int codec = 0;
    {
        cJXAutoLock lock(sPictavoCurModuleCriticalSection());
        codec = PICTAVO_find(extension);
    }
    return Open(codec, frameCount);
}

// Success means that the codec was called, not that it found frames: frameCount may be 0, so
// callers check it as well, and EndRead is still due.
bool cHBPictavoReader::Open(int codec, uint32& frameCount)
{
    if (codec <= 0 || codec >= kPictavoSlots)
        return false;
    cJXAutoLock lock(sPictavoCurModuleCriticalSection());
    PICTAVO_set(codec);
    const int frames = PICTAVO_open(&mpInstance, mpStream, nullptr, true);
    frameCount = frames > 0 ? uint32(frames) : 0;
    mCodec = uint32(codec);
    mReading = true;
    return true;
}

cHBPictavoInfo* cHBPictavoReader::GetFrameInfo(uint32 frame)
{
    // The table takes the frame number as an int, so larger values are refused before the cast.
    if (!mReading || mpInstance == nullptr || frame > uint32(INT32_MAX))
        return nullptr;
    cJXAutoLock lock(sPictavoCurModuleCriticalSection());
    PICTAVO_set(int(mCodec));
    return PICTAVO_info(mpInstance, int(frame));
}

bool cHBPictavoReader::GetFramePixels(cHBPictavoInfo* info, void* pixels, uint32 pitch)
{
    if (!mReading || mpInstance == nullptr || pitch > uint32(INT32_MAX))
        return false;
    cJXAutoLock lock(sPictavoCurModuleCriticalSection());
    PICTAVO_set(int(mCodec));
    return PICTAVO_read(mpInstance, info, static_cast<char*>(pixels), int(pitch));
}

// Takes no codec lock and needs no read in progress.
bool cHBPictavoReader::FreeGInfo(cHBPictavoInfo* info)
{
    return gfree(info);
}

// Returns false when idle, so a second call does nothing. The stream stays set, and the reader
// becomes idle even if the codec's close fails.
bool cHBPictavoReader::EndRead()
{
    if (!mReading)
        return false;
    bool closed = true;
    if (mpInstance != nullptr)
    {
        cJXAutoLock lock(sPictavoCurModuleCriticalSection());
        PICTAVO_set(int(mCodec));
        closed = PICTAVO_close(mpInstance);
    }
    mpInstance = nullptr;
    mCodec = 0;
    mReading = false;
    return closed;
}

cIHBUnknown* ZADID_CreatecHBPictavoReader()
{
    return static_cast<cIHBPictavoReader*>(new cHBPictavoReader());
}
