#include "HBFrame/Persist/cHBDBWriteRecordPackedFile.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Persist/cHBDBKeptBuffers.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"

#include <algorithm>
#include <cstring>

namespace
{
// A copy of the few bytes of a field or two, without a call to the library's
// copy, which costs more than the copy itself at these sizes.
void CopyFew(uint8* to, const uint8* from, uint32 size)
{
    if (size >= 8 && size <= 16)
    {
        // Two copies of eight that overlap in the middle.
        std::memcpy(to, from, 8);
        std::memcpy(to + size - 8, from + size - 8, 8);
    }
    else if (size < 8)
        for (uint32 k = 0; k < size; ++k)
            to[k] = from[k];
    else
        std::memcpy(to, from, size);
}
} // namespace

cHBDBWriteRecordPackedFile::cHBDBWriteRecordPackedFile(const cHBPersistResourceKey& key,
                                                       cHBDBSegmentPackedFile* segment)
    : cHBDBRecordPackedFile(kKindWrite, key, segment, kAccessRead | kAccessWrite)
{
    mContent.reserve(128);
}

cHBDBWriteRecordPackedFile::~cHBDBWriteRecordPackedFile()
{
    DropTemporaryFile();
    ReleaseContent();
}

bool cHBDBWriteRecordPackedFile::Load(uint32 position, uint32 size)
{
    FlushTail();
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
                    !mpTemporaryFile->WriteAt(piece.data(), done, count))
                {
                    DropTemporaryFile();
                    break;
                }
                done += count;
            }
            if (mpTemporaryFile)
            {
                mFileSize = size;
                return true;
            }
        }
    }
    ReserveContent(size);
    mContent.resize(size);
    return PackedFile()->ReadFileSpan(mContent.data(), position, size);
}

void cHBDBWriteRecordPackedFile::Load(const uint8* bytes, uint32 size)
{
    FlushTail();
    ReserveContent(size);
    mContent.assign(bytes, bytes + size);
}

bool cHBDBWriteRecordPackedFile::GetFieldVoid(void* bytes, uint32 size)
{
    FlushTail();
    if (IsClosed())
        return false;
    if (mpTemporaryFile)
        return ReadSpilled(bytes, size);
    if (uint64(mPosition) + size > mContent.size())
        return false;
    if (size != 0)
        std::memcpy(bytes, mContent.data() + mPosition, size);
    mPosition += size;
    return true;
}

bool cHBDBWriteRecordPackedFile::SetFieldVoid(const void* bytes, uint32 size)
{
    if (AppendsToTail(size))
    {
        CopyFew(mTail + mTailUsed, static_cast<const uint8*>(bytes), size);
        mTailUsed += size;
        mPosition += size;
        return true;
    }
    FlushTail();
    if (IsClosed())
        return false;
    const uint64 end = uint64(mPosition) + size;
    if (end > 0xFFFFFFFF)
        return false;
    if (TimeToSpill(end))
    {
        mbSpillTried = true;
        SpillContent();
    }
    if (mpTemporaryFile)
        return WriteSpilled(bytes, size);
    PutInContent(mPosition, bytes, size);
    mPosition = uint32(end);
    return true;
}

bool cHBDBWriteRecordPackedFile::TimeToSpill(uint64 end)
{
    if (mpTemporaryFile || mbSpillTried || end < mSpillPoint)
        return false;
    // Asked once per opening: the package's answer takes its lock.
    if (mSpillPoint == kSpillSize && PackedFile()->CompressesRecordsOf(GetKey()))
        mSpillPoint = cHBDBSegmentPackedFile::kLargestCompressedRecord + 1;
    return end >= mSpillPoint;
}

void cHBDBWriteRecordPackedFile::FlushTail()
{
    if (mTailUsed == 0)
        return;
    const uint32 used = mTailUsed;
    mTailUsed = 0;
    PutInContent(mContent.size(), mTail, used);
}

void cHBDBWriteRecordPackedFile::PutInContent(uint64 offset, const void* bytes, uint32 size)
{
    ReserveContent(offset + size);
    const auto* from = static_cast<const uint8*>(bytes);
    // Appending, the usual case, copies straight in: no zero fill first of
    // the bytes about to be written.
    if (offset == mContent.size())
    {
        mContent.insert(mContent.end(), from, from + size);
        return;
    }
    if (offset + size > mContent.size())
        mContent.resize(offset + size);
    if (size != 0)
        std::memcpy(mContent.data() + offset, from, size);
}

void cHBDBWriteRecordPackedFile::ReserveContent(uint64 size)
{
    if (size <= mContent.capacity() || size < cHBDBKeptBuffers::kSmallest)
        return;
    cHBDBKeptBuffers& kept = cHBDBKeptBuffers::Shared();
    std::vector<uint8> larger = kept.Take(size);
    if (larger.capacity() < size)
        larger.reserve(std::max<uint64>(size, 2 * uint64(mContent.capacity())));
    larger.assign(mContent.begin(), mContent.end());
    mContent.swap(larger);
    kept.Give(std::move(larger));
}

void cHBDBWriteRecordPackedFile::ReleaseContent()
{
    cHBDBKeptBuffers::Shared().Give(std::move(mContent));
    mContent = {};
}

uint32 cHBDBWriteRecordPackedFile::GetSize()
{
    FlushTail();
    if (IsClosed())
        return 0;
    if (!mpTemporaryFile)
        return uint32(mContent.size());
    // An empty window stands for no bytes, wherever it last began.
    return mContent.empty() ? mFileSize : std::max(mFileSize, mWindowStart + uint32(mContent.size()));
}

bool cHBDBWriteRecordPackedFile::SetSize(uint32 size)
{
    FlushTail();
    if (IsClosed())
        return false;
    if (!mpTemporaryFile)
    {
        ReserveContent(size);
        mContent.resize(size);
        return true;
    }
    if (!FlushWindow() || !mpTemporaryFile->SetLength(size))
        return false;
    mFileSize = size;
    return true;
}

uint32 cHBDBWriteRecordPackedFile::GetPosition()
{
    return IsClosed() ? 0 : mPosition;
}

bool cHBDBWriteRecordPackedFile::SeekAbsolute(uint32 position)
{
    if (IsClosed())
        return false;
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
    mTailUsed = 0;
    DropTemporaryFile();
    ReleaseContent();
    mPosition = 0;
    mbSpillTried = false;
    mSpillPoint = kSpillSize;
}

const uint8* cHBDBWriteRecordPackedFile::HeldBytes()
{
    FlushTail();
    return mpTemporaryFile ? nullptr : mContent.data();
}

bool cHBDBWriteRecordPackedFile::CopyContent(uint8* bytes, uint32 size)
{
    FlushTail();
    if (IsClosed() || size > GetSize())
        return false;
    if (!mpTemporaryFile)
    {
        if (size != 0)
            std::memcpy(bytes, mContent.data(), size);
        return true;
    }
    const uint32 fileEnd = std::min(mFileSize, size);
    const uint32 windowStart = std::min(mWindowStart, size);
    const uint32 windowEnd = std::min(mWindowStart + uint32(mContent.size()), size);
    if (windowEnd <= windowStart)
        return ReadFileRange(bytes, 0, fileEnd);
    // The window stands over the file's bytes: those it covers are not read,
    // and a gap between the file's end and the window reads as zeros.
    std::memcpy(bytes + windowStart, mContent.data() + (windowStart - mWindowStart), windowEnd - windowStart);
    if (fileEnd < windowStart)
        std::memset(bytes + fileEnd, 0, windowStart - fileEnd);
    return ReadFileRange(bytes, 0, std::min(windowStart, fileEnd)) &&
           ReadFileRange(bytes, windowEnd, fileEnd);
}

bool cHBDBWriteRecordPackedFile::ReadFileRange(uint8* bytes, uint32 start, uint32 end)
{
    if (end <= start)
        return true;
    uint32 count = end - start;
    return mpTemporaryFile->ReadAt(bytes + start, start, count) && count == end - start;
}

bool cHBDBWriteRecordPackedFile::WriteRecordToParent(uint32 position, uint32 size)
{
    FlushTail();
    if (IsClosed())
        return false;
    if (!mpTemporaryFile)
        return PackedFile()->WriteFileSpan(mContent.data(), position,
                                           std::min(uint32(mContent.size()), size));
    bool written = FlushWindow();
    std::vector<uint8> piece(kPieceSize);
    for (uint32 done = 0; written && done < size;)
    {
        uint32 count = std::min(kPieceSize, size - done);
        const uint32 wanted = count;
        written = mpTemporaryFile->ReadAt(piece.data(), done, count) && count == wanted &&
                  PackedFile()->WriteFileSpan(piece.data(), position + done, count);
        done += count;
    }
    return written;
}

bool cHBDBWriteRecordPackedFile::SpillContent()
{
    if (!StartSpill())
        return false;
    if (!mpTemporaryFile->WriteAt(mContent.data(), 0, uint32(mContent.size())))
    {
        DropTemporaryFile();
        return false;
    }
    mFileSize = uint32(mContent.size());
    // The window grows into the storage the content had instead of growing
    // a new block step by step.
    mContent.clear();
    mWindowStart = 0;
    return true;
}

bool cHBDBWriteRecordPackedFile::FlushWindow()
{
    if (mContent.empty())
        return true;
    if (!mpTemporaryFile->WriteAt(mContent.data(), mWindowStart, uint32(mContent.size())))
        return false;
    mFileSize = std::max(mFileSize, mWindowStart + uint32(mContent.size()));
    mContent.clear();
    return true;
}

bool cHBDBWriteRecordPackedFile::WindowHolds(uint64 start, uint64 end) const
{
    return mWindowStart <= start && end <= mWindowStart + uint64(mContent.size());
}

bool cHBDBWriteRecordPackedFile::WriteSpilled(const void* bytes, uint32 size)
{
    const uint64 end = uint64(mPosition) + size;
    if (mContent.empty())
        mWindowStart = mPosition;
    // The window grows at its end or is written over inside; it never gets
    // a gap, so it always stands for bytes the record holds.
    const bool inside = mWindowStart <= mPosition && mPosition <= mWindowStart + uint64(mContent.size()) &&
                        end - mWindowStart <= kWindowSize;
    if (!inside)
    {
        if (!FlushWindow())
            return false;
        if (size >= kWindowSize)
        {
            if (!mpTemporaryFile->WriteAt(bytes, mPosition, size))
                return false;
            mFileSize = std::max(mFileSize, uint32(end));
            mPosition = uint32(end);
            return true;
        }
        mWindowStart = mPosition;
    }
    PutInContent(mPosition - mWindowStart, bytes, size);
    mPosition = uint32(end);
    return true;
}

bool cHBDBWriteRecordPackedFile::ReadSpilled(void* bytes, uint32 size)
{
    const uint64 end = uint64(mPosition) + size;
    if (end > GetSize())
        return false;
    if (WindowHolds(mPosition, end))
    {
        if (size != 0)
            std::memcpy(bytes, mContent.data() + (mPosition - mWindowStart), size);
    }
    else
    {
        uint32 count = size;
        if (!FlushWindow() || !mpTemporaryFile->ReadAt(bytes, mPosition, count) || count != size)
            return false;
    }
    mPosition = uint32(end);
    return true;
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
    mWindowStart = 0;
    mFileSize = 0;
    if (!mpTemporaryFile)
        return;
    mpTemporaryFile->Close();
    mpTemporaryFile->Remove();
    mpTemporaryFile.reset();
}
