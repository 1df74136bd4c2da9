/*
 * Writes images through a codec picked by index or file extension. SetOutput supplies the stream,
 * a BeginWrite picks the codec and opens it through DoBeginWrite, PutFramePixels sends pixels, and
 * EndWrite closes the codec. As the table's current codec is shared, each step selects its own
 * again under the lock.
 */
#include "HBFrame/Pictavo/cHBPictavoWriter.h"

#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoTable.h"
#include "HBFrame/Persist/HBRecordAsFile.h"
#include "HBFrame/Pictavo/PictavoCodecLock.h"
#include "HBFrame/Pictavo/PictavoStreamInput.h"

cHBPictavoWriter::~cHBPictavoWriter()
{
    // The result is lost here, so a caller who needs to know whether the codec closed properly
    // calls EndWrite first.
    EndWrite();
    if (mpStream && mpStream->IsOpen())
        mpStream->Close();
}

bool cHBPictavoWriter::SetOutput(cIHBFile* file)
{
    EndWrite();
    mpStream = PictavoAcceptStream(file, cIHBFile::kAccessWrite);
    return mpStream;
}

bool cHBPictavoWriter::SetOutput(cIHBPersistDBSerialRecord* record)
{
    cJXAutoRefCount<cIHBFile> file = HBRecordAsFile(record);
    if (!file)
    {
        EndWrite();
        mpStream = nullptr;
        return false;
    }
    return SetOutput(file);
}

bool cHBPictavoWriter::BeginWrite(uint32 fileType, uint32 frameCount)
{
    // 48 asks for a choice by content, and an image not yet written has none.
    if (mWriting || !mpStream || fileType == 48)
        return false;
    // 50 acts like 49 here, as there is no content to fall back on.
    if (fileType == 49 || fileType == 50)
    {
        const cJXString extension = PictavoStreamExtension(mpStream);
        if (extension.Strlen() == 0)
            return false;
        return BeginWrite(extension.ToChar(), frameCount);
    }
    // Slot 0 means no codec, so valid indices run from 1 to kPictavoSlots - 1.
    if (fileType == 0 || fileType >= uint32(kPictavoSlots))
        return false;
    mCodec = fileType;
    return DoBeginWrite(frameCount);
}

bool cHBPictavoWriter::BeginWrite(const char* extension, uint32 frameCount)
{
    if (mWriting || !mpStream || extension == nullptr)
        return false;
    {
        cJXAutoLock lock(sPictavoCurModuleCriticalSection());
        mCodec = uint32(PICTAVO_find(extension));
    }
    return mCodec != 0 && DoBeginWrite(frameCount);
}

bool cHBPictavoWriter::DoBeginWrite(uint32 frameCount)
{
    cJXAutoLock lock(sPictavoCurModuleCriticalSection());
    PICTAVO_set(int(mCodec));
    // A failed open leaves mWriting false, so PutFramePixels and EndWrite refuse to run.
    mWriting = PICTAVO_wopen(&mpInstance, mpStream, nullptr, int(frameCount)) != 0;
    return mWriting;
}

bool cHBPictavoWriter::PutFramePixels(cHBPictavoInfo* info, void* pixels, uint32 pitch)
{
    if (!mWriting || pitch > uint32(INT32_MAX))
        return false;
    cJXAutoLock lock(sPictavoCurModuleCriticalSection());
    PICTAVO_set(int(mCodec));
    return PICTAVO_write(mpInstance, info, static_cast<char*>(pixels), int(pitch));
}

// Reports the codec's own close result and goes idle either way; false also comes back when no
// write was open.
bool cHBPictavoWriter::EndWrite()
{
    if (!mWriting)
        return false;
    bool closed = true;
    if (mpInstance != nullptr)
    {
        cJXAutoLock lock(sPictavoCurModuleCriticalSection());
        PICTAVO_set(int(mCodec));
        closed = PICTAVO_wclose(mpInstance);
    }
    mpInstance = nullptr;
    mCodec = 0;
    mWriting = false;
    return closed;
}

cIHBUnknown* ZADID_CreatecHBPictavoWriter()
{
    return static_cast<cIHBPictavoWriter*>(new cHBPictavoWriter());
}
