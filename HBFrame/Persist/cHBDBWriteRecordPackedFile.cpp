#include "HBFrame/Persist/cHBDBWriteRecordPackedFile.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"

#include <algorithm>
#include <cstring>

cHBDBWriteRecordPackedFile::cHBDBWriteRecordPackedFile(const cHBPersistResourceKey& key,
                                                       cHBDBSegmentPackedFile* segment)
    : cHBDBRecordPackedFile(kKindWrite, key, segment, kAccessRead | kAccessWrite)
{
    mContent.reserve(128);
}

cHBDBWriteRecordPackedFile::~cHBDBWriteRecordPackedFile()
{
    DropTemporaryFile();
}

bool cHBDBWriteRecordPackedFile::Load(uint32 position, uint32 size)
{
    if (size == 0)
        return true;
    if (size > kSpillSize)
    {
        mbSpillTried = true;
        if (StartSpill())
        {
            std::vector<uint8> piece(kPieceSize);
            for (uint32 done = 0; done < size;)
            {
                const uint32 count = std::min(kPieceSize, size - done);
                if (!PackedFile()->ReadFileSpan(piece.data(), position + done, count) ||
                    !mpTemporaryFile->Write(piece.data(), count))
                {
                    DropTemporaryFile();
                    break;
                }
                done += count;
            }
            if (mpTemporaryFile)
                return mpTemporaryFile->SeekToBegin() == 0;
        }
    }
    mContent.resize(size);
    return PackedFile()->ReadFileSpan(mContent.data(), position, size);
}

void cHBDBWriteRecordPackedFile::Load(const uint8* bytes, uint32 size)
{
    mContent.assign(bytes, bytes + size);
}

bool cHBDBWriteRecordPackedFile::GetFieldVoid(void* bytes, uint32 size)
{
    if (IsClosed())
        return false;
    if (mpTemporaryFile)
        return mpTemporaryFile->Read(bytes, size);
    if (uint64(mPosition) + size > mContent.size())
        return false;
    if (size != 0)
        std::memcpy(bytes, mContent.data() + mPosition, size);
    mPosition += size;
    return true;
}

bool cHBDBWriteRecordPackedFile::SetFieldVoid(const void* bytes, uint32 size)
{
    if (IsClosed())
        return false;
    if (mpTemporaryFile)
        return mpTemporaryFile->Write(bytes, size);
    const uint64 end = uint64(mPosition) + size;
    if (end > 0xFFFFFFFF)
        return false;
    if (end >= kSpillSize && !mbSpillTried)
    {
        mbSpillTried = true;
        if (StartSpill())
        {
            if (mpTemporaryFile->Write(mContent.data(), uint32(mContent.size())) &&
                mpTemporaryFile->SeekToPosition(mPosition) == mPosition &&
                mpTemporaryFile->Write(bytes, size))
            {
                mContent = {};
                mPosition = 0;
                return true;
            }
            DropTemporaryFile();
        }
    }
    if (end > mContent.size())
        mContent.resize(end);
    if (size != 0)
        std::memcpy(mContent.data() + mPosition, bytes, size);
    mPosition = uint32(end);
    return true;
}

uint32 cHBDBWriteRecordPackedFile::GetSize()
{
    if (IsClosed())
        return 0;
    return mpTemporaryFile ? mpTemporaryFile->Length() : uint32(mContent.size());
}

bool cHBDBWriteRecordPackedFile::SetSize(uint32 size)
{
    if (IsClosed())
        return false;
    if (mpTemporaryFile)
        return mpTemporaryFile->SetLength(size);
    mContent.resize(size);
    return true;
}

uint32 cHBDBWriteRecordPackedFile::GetPosition()
{
    if (IsClosed())
        return 0;
    return mpTemporaryFile ? mpTemporaryFile->Position() : mPosition;
}

bool cHBDBWriteRecordPackedFile::SeekAbsolute(uint32 position)
{
    if (IsClosed())
        return false;
    if (mpTemporaryFile)
        return mpTemporaryFile->SeekToPosition(position) == position;
    mPosition = position;
    return true;
}

bool cHBDBWriteRecordPackedFile::SeekRelative(int32 offset)
{
    const int64 target = int64(GetPosition()) + offset;
    return target >= 0 && SeekAbsolute(uint32(target));
}

void cHBDBWriteRecordPackedFile::DoPostClose()
{
    cHBDBRecordPackedFile::DoPostClose();
    DropTemporaryFile();
    mContent = {};
    mPosition = 0;
    mbSpillTried = false;
}

bool cHBDBWriteRecordPackedFile::WriteRecordToParent(uint32 position, uint32 size)
{
    if (IsClosed())
        return false;
    if (!mpTemporaryFile)
        return PackedFile()->WriteFileSpan(mContent.data(), position,
                                           std::min(uint32(mContent.size()), size));
    const uint32 restore = mpTemporaryFile->Position();
    bool written = mpTemporaryFile->SeekToBegin() == 0;
    std::vector<uint8> piece(kPieceSize);
    for (uint32 done = 0; written && done < size;)
    {
        const uint32 count = std::min(kPieceSize, size - done);
        written = mpTemporaryFile->Read(piece.data(), count) &&
                  PackedFile()->WriteFileSpan(piece.data(), position + done, count);
        done += count;
    }
    mpTemporaryFile->SeekToPosition(restore);
    return written;
}

bool cHBDBWriteRecordPackedFile::StartSpill()
{
    cJXString name;
    name.Sprintf("Record_%08x_", GetKey().type);
    if (!cJXFile::MakeTempPathName(name))
        return false;
    mpTemporaryFile = std::make_unique<cJXFile>(name);
    if (mpTemporaryFile->Open(cIHBFile::kAccessReadWrite, cIHBFile::kOpenAlways, 0) &&
        mpTemporaryFile->SetLength(0))
        return true;
    DropTemporaryFile();
    return false;
}

void cHBDBWriteRecordPackedFile::DropTemporaryFile()
{
    if (!mpTemporaryFile)
        return;
    mpTemporaryFile->Close();
    mpTemporaryFile->Remove();
    mpTemporaryFile.reset();
}
