/*
 * Buffers reads and writes over one POSIX descriptor and adds path-based helpers for copying,
 * attributes, times and temporary names. Open sets the logical position and the tracked descriptor
 * offset equal; buffered reads then run the descriptor ahead, buffered writes the logical
 * position. The two buffers never hold bytes at the same time: reading writes pending data out
 * first, and writing drops what was read. A write-out that fails inside another call is remembered
 * and reported by the next Flush or Close. The static helpers work on paths alone, and the static
 * Copy hands the cause of a failure back in errno.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"

#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/JaxellUnix/JXFileIO.h"
#include "HBFrame/Jaxell/JaxellUnix/JXSystemPath.h"
#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr mode_t kFileMode = 0600;
constexpr uint32 kCopyBlockSize = 262144;
constexpr uint32 kTempPrefixBytes = 244;
constexpr int kTempAttempts = 10000;

int AccessFlags(int access)
{
    switch (access)
    {
    case cIHBFile::kAccessWrite:
        return O_WRONLY;
    case cIHBFile::kAccessReadWrite:
        return O_RDWR;
    default:
        return O_RDONLY;
    }
}

int CreationFlags(int creation)
{
    switch (creation)
    {
    case cIHBFile::kCreateNew:
        return O_CREAT | O_EXCL;
    case cIHBFile::kCreateAlways:
        return O_CREAT | O_TRUNC;
    case cIHBFile::kOpenAlways:
        return O_CREAT;
    case cIHBFile::kTruncateExisting:
        return O_TRUNC;
    default:
        return 0;
    }
}

int OpenPath(const cIHBString& path, int flags)
{
    // O_CLOEXEC keeps the descriptor out of programs started by exec. The mode counts only when
    // the call creates a file, and the process's umask may take further bits away.
    return ::open(JXSystemPath(path).c_str(), flags | O_CLOEXEC, kFileMode);
}

bool StatPath(const cIHBString& path, struct stat& info)
{
    return ::stat(JXSystemPath(path).c_str(), &info) == 0;
}

// An error on closing may mean written data never reached the file.
bool CloseDescriptor(int descriptor)
{
    // An interrupted close counts as done. It must not be repeated, because the number may already
    // be released and reused by another thread's open.
    return ::close(descriptor) == 0 || errno == EINTR;
}

// Turns a requested size into a usable one: kFailure picks the default, the rest is rounded down
// to an even number and capped. So 1 becomes 0, which means unbuffered, 7 becomes 6, and both 2
// and 3 end as 4.
uint32 MapBufferSize(uint32 size)
{
    if (size == cIHBFile::kFailure)
        return cJXFile::kDefaultBufferSize;
    size &= ~1u;
    if (size == 2)
        return 4;
    return std::min(size, cJXFile::kLargestBufferSize);
}

void SetPathText(cJXString& path, const char* text, uint32 length)
{
    path.FromChar(text, length);
    // Backslashes are separators in paths written on other systems.
    for (uint32 i = 0; i < length; ++i)
        if (text[i] == '\\')
            path.Replace(i, "/", 1);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    // An inode number is unique only within its device, so both must match. Two hard links to one
    // file compare as the same file.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool CopyData(int from, int to)
{
    const std::unique_ptr<uint8[]> block(new uint8[kCopyBlockSize]);
    while (true)
    {
        const ssize_t read = JXReadDescriptor(from, block.get(), kCopyBlockSize);
        if (read <= 0)
            return read == 0;
        uint32 written;
        if (!JXWriteDescriptor(to, block.get(), uint32(read), written))
            return false;
    }
}
} // namespace

cJXFile::cJXFile() = default;

cJXFile::cJXFile(const cIHBString& path)
{
    SetPath(path);
}

cJXFile::cJXFile(const char* path)
{
    SetPath(path);
}

cJXFile::~cJXFile()
{
    if (mIsOpen)
        Close();
}

bool cJXFile::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBFile::kIID)
        return false;
    *out = static_cast<cIHBFile*>(this);
    AddRef();
    return true;
}

uint32 cJXFile::AddRef()
{
    // The count starts at zero, so a file made with new belongs to nobody until the first AddRef.
    // Files on the stack, as in GetLength, do without it.
    return ++mRefCount;
}

uint32 cJXFile::Release()
{
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
        delete this;
    return remaining;
}

bool cJXFile::Open(int access, int creation, int share)
{
    // An open file stays as it is, even when other modes are asked for; it must be closed first to
    // change them.
    if (mIsOpen)
        return true;
    const int descriptor = OpenPath(mPath, AccessFlags(access) | CreationFlags(creation));
    if (descriptor < 0)
    {
        if (errno == EACCES || errno == EPERM)
            mLastError = kErrorAccessDenied;
        else if (errno == EEXIST)
            mLastError = kErrorExists;
        else
            RecordError(errno);
        return false;
    }
    mDescriptor = descriptor;
    mIsOpen = true;
    mAccess = access;
    mCreation = creation;
    // The share value has no effect on the descriptor; it is kept for GetOpenModes to report.
    mShare = share;
    mDescriptorPosition = DescriptorOffset();
    mPosition = mDescriptorPosition;
    mReadBuffer.count = 0;
    mWriteBuffer.count = 0;
    mDataLost = false;
    return true;
}

bool cJXFile::Close()
{
    if (!mIsOpen)
        return false;
    // Pending bytes must go out while the descriptor is still open. A failure sets mDataLost,
    // which also carries losses from earlier calls into the result below.
    WriteOutBuffer();
    mReadBuffer.count = 0;
    mWriteBuffer.count = 0;
    if (!CloseDescriptor(mDescriptor))
    {
        RecordError(errno);
        mDataLost = true;
    }
    mDescriptorPosition = 0;
    mDescriptor = -1;
    mAccess = mCreation = mShare = 0;
    mIsOpen = false;
    const bool ok = !mDataLost;
    mDataLost = false;
    return ok;
}

uint32 cJXFile::Position()
{
    return mIsOpen ? mPosition : kFailure;
}

uint32 cJXFile::Length()
{
    if (!mIsOpen)
        return kFailure;
    // The size is found by seeking to the end and back. The descriptor must return to where it
    // was, or mDescriptorPosition would no longer match it.
    const off_t current = ::lseek(mDescriptor, 0, SEEK_CUR);
    const off_t end = current < 0 ? -1 : ::lseek(mDescriptor, 0, SEEK_END);
    if (end < 0 || ::lseek(mDescriptor, current, SEEK_SET) < 0)
    {
        RecordError(errno);
        return kFailure;
    }
    if (end >= off_t(kFailure))
        return kFailure;
    // Pending bytes are not in the file yet, but they end at mPosition. With 100 bytes on disk and
    // 20 appended ones waiting, end is 100, mPosition is 120, and 120 is returned.
    if (mWriteBuffer.count != 0)
        return std::max(mPosition, uint32(end));
    return uint32(end);
}

bool cJXFile::SetLength(uint32 length)
{
    if (!mIsOpen)
        return false;
    mReadBuffer.count = 0;
    // Written out before the cut, since bytes sent later could make the file longer again. The
    // position then moves to the new end; a file that grows reads as zeros in the added part.
    WriteOutBuffer();
    bool ok = ::ftruncate(mDescriptor, off_t(length)) == 0;
    if (ok)
        ::lseek(mDescriptor, off_t(length), SEEK_SET);
    else
        RecordError(errno);
    mDescriptorPosition = DescriptorOffset();
    mPosition = mDescriptorPosition;
    return ok;
}

uint32 cJXFile::SeekToBegin()
{
    return Seek(0, kSeekBegin);
}

uint32 cJXFile::SeekToEnd()
{
    return Seek(0, kSeekEnd);
}

uint32 cJXFile::SeekToRelativePosition(int32 offset)
{
    return Seek(offset, kSeekCurrent);
}

uint32 cJXFile::SeekToPosition(uint32 position)
{
    // The cast only carries the bits: 3000000000 becomes negative here, and Seek turns it back
    // into the same unsigned value for kSeekBegin.
    return Seek(int32(position), kSeekBegin);
}

uint32 cJXFile::Seek(int32 offset, int origin)
{
    if (!mIsOpen)
        return kFailure;
    if (origin != kSeekBegin && origin != kSeekCurrent && origin != kSeekEnd)
        return Position();
    // Within the bytes already read the descriptor need not move.
    if (mWriteBuffer.count == 0 && origin != kSeekEnd)
    {
        // Computed in 64 bits so that neither a position past 2 GiB nor a negative result wraps. A
        // negative one turns into a huge unsigned value in IsInReadBuffer and is rejected there.
        const int64 inBuffer = origin == kSeekBegin ? int64(uint32(offset)) : int64(mPosition) + offset;
        if (IsInReadBuffer(inBuffer))
        {
            mPosition = uint32(inBuffer);
            return mPosition;
        }
    }
    WriteOutBuffer();
    off_t target = offset;
    int whence = origin == kSeekEnd ? SEEK_END : SEEK_SET;
    // After buffered reading the descriptor stands ahead of the caller, so a relative seek must
    // start from mPosition. With the descriptor at 512, mPosition at 100 and an offset of 500, the
    // target is 600, not 1012.
    if (origin == kSeekBegin)
        target = off_t(uint32(offset)); // positions run to 4 GiB
    else if (origin == kSeekCurrent && mPosition == mDescriptorPosition)
        whence = SEEK_CUR;
    else if (origin == kSeekCurrent)
        target = off_t(mPosition) + offset;
    const off_t reached = ::lseek(mDescriptor, target, whence);
    if (reached < 0)
    {
        RecordError(errno);
        mDescriptorPosition = DescriptorOffset();
        mPosition = mDescriptorPosition;
        return kFailure;
    }
    mDescriptorPosition = uint32(reached);
    mPosition = mDescriptorPosition;
    return mPosition;
}

bool cJXFile::Read(void* buffer, uint32 count)
{
    uint32 delivered = count;
    // A short read counts as failure: with 4 bytes left, asking for 10 returns false although
    // those 4 were copied and the position moved.
    return ReadWithCount(buffer, delivered) && delivered == count;
}

bool cJXFile::ReadWithCount(void* buffer, uint32& count)
{
    if (!mIsOpen)
        return false;
    if (count == 0)
        return true;
    WriteOutBuffer();
    if (mReadBuffer.size == 0)
        return ReadUnbuffered(buffer, count);

    auto* out = static_cast<uint8*>(buffer);
    uint32 delivered = 0;
    bool ok = true;
    CopyFromReadBuffer(out, count, delivered);
    // Each round refills from mPosition. Reading 700 bytes from the start with a 512-byte buffer
    // copies 512, refills, and copies 188; mPosition is then 700, while the descriptor has reached
    // 1024 in a long enough file.
    while (delivered < count)
    {
        mReadBuffer.count = 0;
        if (!MoveDescriptorToPosition() || !FillReadBuffer())
        {
            ok = false;
            break;
        }
        // An empty refill is the end of the file. The result stays true and count tells how much
        // came; after an error count still holds what was delivered before it.
        if (mReadBuffer.count == 0)
            break;
        CopyFromReadBuffer(out, count, delivered);
    }
    count = delivered;
    return ok;
}

bool cJXFile::Write(const void* data, uint32 count)
{
    uint32 accepted = count;
    return WriteWithCount(data, accepted) && accepted == count;
}

bool cJXFile::WriteWithCount(const void* data, uint32& count)
{
    if (!mIsOpen)
        return false;
    // Dropped because the write may change the bytes it holds. Once bytes are pending, the
    // descriptor must stay at the first of them, which is why it is moved only for an empty write
    // buffer.
    mReadBuffer.count = 0;
    // Reads or a smaller buffer can leave the descriptor ahead of the caller.
    if (mWriteBuffer.count == 0 && !MoveDescriptorToPosition())
    {
        count = 0;
        return false;
    }
    if (mWriteBuffer.size == 0)
        return WriteUnbuffered(data, count);
    bool ok = true;
    BufferWrite(static_cast<const uint8*>(data), count, ok);
    mPosition += count;
    return ok;
}

bool cJXFile::ReadAt(void* buffer, uint32 position, uint32& count)
{
    const uint32 wanted = count;
    count = 0;
    if (!mIsOpen)
        return false;
    WriteOutBuffer();
    if (JXReadDescriptorAt(mDescriptor, buffer, wanted, position, count))
        return true;
    RecordError(errno);
    return false;
}

bool cJXFile::WriteAt(const void* data, uint32 position, uint32 count)
{
    if (!mIsOpen)
        return false;
    // The read buffer may hold the bytes being replaced.
    mReadBuffer.count = 0;
    WriteOutBuffer();
    uint32 written;
    if (JXWriteDescriptorAt(mDescriptor, data, count, position, written))
        return true;
    RecordError(errno);
    return false;
}

bool cJXFile::Flush()
{
    if (!mIsOpen)
        return false;
    // The result comes from mDataLost rather than from this one write-out, so a loss during an
    // earlier Seek or Read is reported too. Reporting clears it. Nothing here forces the system's
    // own cache to disk.
    WriteOutBuffer();
    const bool ok = !mDataLost;
    mDataLost = false;
    return ok;
}

bool cJXFile::Remove()
{
    if (mIsOpen)
        Close();
    if (::unlink(JXSystemPath(mPath).c_str()) == 0)
        return true;
    RecordError(errno);
    return false;
}

bool cJXFile::Rename(const cIHBString& newPath)
{
    if (mIsOpen)
        Close();
    if (::rename(JXSystemPath(mPath).c_str(), JXSystemPath(newPath).c_str()) != 0)
    {
        RecordError(errno);
        return false;
    }
    SetPath(newPath);
    return true;
}

bool cJXFile::Exists()
{
    return FileExists(mPath);
}

bool cJXFile::Copy(const cIHBString& path, bool overwrite)
{
    // The argument is the source and this object's own path is the destination.
    if (Copy(cJXString(path), mPath, overwrite))
        return true;
    RecordError(errno);
    return false;
}

bool cJXFile::Copy(const cIHBFile& other, bool overwrite)
{
    return Copy(other.GetPath(), overwrite);
}

bool cJXFile::GetPath(cIHBString& out) const
{
    out.Copy(mPath);
    return true;
}

bool cJXFile::SetPath(const cIHBString& path)
{
    SetPathText(mPath, path.Data(), path.Strlen());
    return true;
}

bool cJXFile::SetPath(const char* path)
{
    SetPathText(mPath, path ? path : "", path ? uint32(std::strlen(path)) : 0);
    return true;
}

bool cJXFile::GetOpenModes(int& access, int& creation, int& share) const
{
    if (!mIsOpen)
        return false;
    access = mAccess;
    creation = mCreation;
    share = mShare;
    return true;
}

bool cJXFile::GetBuffering(uint32& readSize, uint32& writeSize) const
{
    readSize = mReadBuffer.size;
    writeSize = mWriteBuffer.size;
    return true;
}

bool cJXFile::SetBuffering(uint32 readSize, uint32 writeSize)
{
    readSize = MapBufferSize(readSize);
    writeSize = MapBufferSize(writeSize);
    // Shrinking must not leave more bytes than the buffer can hold. Read bytes are dropped, and
    // the next access moves the descriptor back; pending ones are written out, otherwise the free
    // space computed in BufferWrite would wrap below zero.
    if (readSize < mReadBuffer.size)
        mReadBuffer.count = 0;
    if (writeSize < mWriteBuffer.size)
        WriteOutBuffer();
    mReadBuffer.size = readSize;
    mWriteBuffer.size = writeSize;
    for (Buffer* buffer : {&mReadBuffer, &mWriteBuffer})
        if (!buffer->storage.empty())
            buffer->storage.resize(buffer->size);
    return true;
}

uint32 cJXFile::DescriptorOffset() const
{
    const off_t offset = ::lseek(mDescriptor, 0, SEEK_CUR);
    return offset < 0 ? kFailure : uint32(offset);
}

bool cJXFile::MoveDescriptorToPosition()
{
    if (mPosition == mDescriptorPosition)
        return true;
    const off_t reached = ::lseek(mDescriptor, off_t(mPosition), SEEK_SET);
    if (reached < 0)
        RecordError(errno);
    mDescriptorPosition = DescriptorOffset();
    return reached == off_t(mPosition);
}

bool cJXFile::WriteOutBuffer()
{
    if (mWriteBuffer.count == 0)
        return true;
    uint32 written;
    // The descriptor already stands at the first pending byte, because WriteWithCount moved it
    // there before buffering and later calls write out before they move it.
    const bool ok = JXWriteDescriptor(mDescriptor, mWriteBuffer.storage.data(), mWriteBuffer.count, written);
    if (ok)
        mDescriptorPosition += written;
    else
    {
        RecordError(errno);
        mDescriptorPosition = DescriptorOffset();
        mDataLost = true;
    }
    mWriteBuffer.offset = mDescriptorPosition;
    mWriteBuffer.count = 0;
    return ok;
}

bool cJXFile::FillReadBuffer()
{
    // Scanning in place needs a buffer even when reads are unbuffered.
    const uint32 size = mReadBuffer.size != 0 ? mReadBuffer.size : kDefaultBufferSize;
    if (mReadBuffer.storage.size() < size)
        mReadBuffer.storage.resize(size);
    mReadBuffer.offset = mDescriptorPosition;
    const ssize_t read = JXReadDescriptor(mDescriptor, mReadBuffer.storage.data(), size);
    if (read < 0)
    {
        RecordError(errno);
        mReadBuffer.count = 0;
        mDescriptorPosition = DescriptorOffset();
        return false;
    }
    mReadBuffer.count = uint32(read);
    mDescriptorPosition += uint32(read);
    return true;
}

bool cJXFile::IsInReadBuffer(uint64 position) const
{
    // The end counts as inside: for bytes 0 to 511, position 512 is accepted, so seeking there
    // costs no system call. The sum is taken in 64 bits because it may pass 4 GiB.
    return mReadBuffer.count != 0 && position >= mReadBuffer.offset &&
           position <= uint64(mReadBuffer.offset) + mReadBuffer.count;
}

bool cJXFile::PeekBuffered(const uint8*& data, uint32& count)
{
    data = nullptr;
    count = 0;
    if (!mIsOpen)
        return false;
    WriteOutBuffer();
    // At the buffer's end nothing is left to show, so it is refilled as well. The returned pointer
    // leads into the buffer and holds only until the next refill or resize.
    if (!IsInReadBuffer(mPosition) || mPosition == mReadBuffer.offset + mReadBuffer.count)
    {
        mReadBuffer.count = 0;
        if (!MoveDescriptorToPosition() || !FillReadBuffer())
            return false;
    }
    const uint32 skipped = mPosition - mReadBuffer.offset;
    data = mReadBuffer.storage.data() + skipped;
    count = mReadBuffer.count - skipped;
    return true;
}

void cJXFile::CopyFromReadBuffer(uint8* out, uint32 wanted, uint32& delivered)
{
    const uint32 end = mReadBuffer.offset + mReadBuffer.count;
    if (mReadBuffer.count == 0 || mPosition < mReadBuffer.offset || mPosition >= end)
        return;
    const uint32 n = std::min(wanted - delivered, end - mPosition);
    std::memcpy(out + delivered, mReadBuffer.storage.data() + (mPosition - mReadBuffer.offset), n);
    mPosition += n;
    delivered += n;
}

bool cJXFile::ReadUnbuffered(void* buffer, uint32& count)
{
    bool ok = MoveDescriptorToPosition();
    const ssize_t read = ok ? JXReadDescriptor(mDescriptor, buffer, count) : -1;
    if (read < 0)
    {
        if (ok)
            RecordError(errno);
        mDescriptorPosition = DescriptorOffset();
        count = 0;
        ok = false;
    }
    else
    {
        mDescriptorPosition += uint32(read);
        count = uint32(read);
    }
    mPosition = mDescriptorPosition;
    return ok;
}

bool cJXFile::WriteUnbuffered(const void* data, uint32& count)
{
    uint32 written;
    const bool ok = JXWriteDescriptor(mDescriptor, data, count, written);
    if (ok)
        mDescriptorPosition += written;
    else
    {
        RecordError(errno);
        mDescriptorPosition = DescriptorOffset();
    }
    count = written;
    mPosition = mDescriptorPosition;
    return ok;
}

void cJXFile::BufferWrite(const uint8* data, uint32 count, bool& ok)
{
    if (mWriteBuffer.count == 0)
        mWriteBuffer.offset = mDescriptorPosition;
    if (mWriteBuffer.storage.size() < mWriteBuffer.size)
        mWriteBuffer.storage.resize(mWriteBuffer.size);
    uint32 copied = 0;
    while (copied < count)
    {
        // Fills the buffer completely before writing it out: with 500 of 512 bytes pending, 30 new
        // ones are split into 12, a write-out, and 18 that wait.
        const uint32 n = std::min(count - copied, mWriteBuffer.size - mWriteBuffer.count);
        std::memcpy(mWriteBuffer.storage.data() + mWriteBuffer.count, data + copied, n);
        mWriteBuffer.count += n;
        copied += n;
        if (mWriteBuffer.count == mWriteBuffer.size && !WriteOutBuffer())
        {
            ok = false;
            return;
        }
    }
}

bool cJXFile::FileCreate(const cJXString& path, bool truncate)
{
    const int descriptor = OpenPath(path, O_RDWR | O_CREAT | (truncate ? O_TRUNC : 0));
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

bool cJXFile::FileExists(const cJXString& path)
{
    struct stat info;
    return StatPath(path, info);
}

bool cJXFile::Copy(const cJXString& source, const cJXString& destination, bool overwrite)
{
    // Folder metadata of another system is never carried along.
    if (source.RFind(".DS_Store", cIHBString::kNotFound, true) != cIHBString::kNotFound)
        return true;
    struct stat sourceInfo;
    struct stat destinationInfo;
    const bool destinationExists = StatPath(destination, destinationInfo);
    if (destinationExists && !overwrite)
    {
        errno = EEXIST;
        return false;
    }
    // Truncating the destination would empty the source.
    if (destinationExists && StatPath(source, sourceInfo) && SameFile(sourceInfo, destinationInfo))
    {
        errno = EINVAL;
        return false;
    }
    // The source is opened first, so a missing one fails before the destination is created or
    // emptied.
    const int from = OpenPath(source, O_RDONLY);
    if (from < 0)
        return false;
    const int to = OpenPath(destination, O_WRONLY | O_CREAT | O_TRUNC);
    if (to < 0)
    {
        ::close(from);
        return false;
    }
    bool ok = CopyData(from, to);
    // Saved because closing may overwrite errno, which callers read as the reason.
    const int error = errno;
    ::close(from);
    // CloseDescriptor stands on the left so that it runs even when the copy has failed.
    ok = CloseDescriptor(to) && ok;
    if (!ok && error != 0)
        errno = error;
    return ok;
}

bool cJXFile::GetAttribute(const cJXString& path, uint32 mask)
{
    struct stat info;
    if (!StatPath(path, info))
        return false;
    if (mask & kAttributeUnusedMask)
        return false;
    const bool ownerWrite = info.st_mode & S_IWUSR;
    const std::pair<uint32, bool> holds[] = {
        {kAttributeOwnerRead, bool(info.st_mode & S_IRUSR)},
        {kAttributeOwnerWrite, ownerWrite},
        {kAttributeOwnerExecute, bool(info.st_mode & S_IXUSR)},
        {kAttributeDirectory, S_ISDIR(info.st_mode)},
        {kAttributeNormal, !S_ISDIR(info.st_mode) && !S_ISFIFO(info.st_mode)},
        {kAttributeReadOnly, !ownerWrite},
    };
    // Every bit asked for must hold. For a regular file with mode 0400, owner read plus read-only
    // (0x1001) gives true, and adding owner write gives false; an empty mask is true for whatever
    // exists.
    for (const auto& [bit, held] : holds)
        if ((mask & bit) && !held)
            return false;
    return true;
}

bool cJXFile::SetAttribute(const cJXString& path, uint32 mask, bool set)
{
    if (!FileExists(path) || (mask & (kAttributeDirectory | kAttributeNormal | kAttributeUnusedMask)))
        return false;
    // The mode is built from zero, not from the file's present bits, and owner read stays on
    // unless it is named and cleared. Setting owner write gives 0600 and setting read-only 0400;
    // group and other bits end up off.
    mode_t mode = 0;
    if (!(mask & kAttributeOwnerRead) || set)
        mode |= S_IRUSR;
    if ((mask & kAttributeOwnerWrite) && set)
        mode |= S_IWUSR;
    if ((mask & kAttributeOwnerExecute) && set)
        mode |= S_IXUSR;
    if (mask & kAttributeReadOnly)
        mode = set ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
    return ::chmod(JXSystemPath(path).c_str(), mode) == 0;
}

uint32 cJXFile::GetTime(const cJXString& path, int kind)
{
    struct stat info;
    if (!StatPath(path, info))
        return 0;
    switch (kind)
    {
    case kTimeStatusChange:
        return uint32(info.st_ctime);
    case kTimeModification:
        return uint32(info.st_mtime);
    case kTimeAccess:
        return uint32(info.st_atime);
    default:
        return 0;
    }
}

bool cJXFile::IsFileWritable(const cJXString& path)
{
    // An existing file is opened without truncation and closed by the destructor, so its contents
    // stay. A missing one is really created and removed again, which tests the folder.
    if (FileExists(path))
    {
        cJXFile file(path);
        return file.Open(kAccessWrite, kOpenExisting, 1);
    }
    return FileCreate(path, false) && Remove(path);
}

bool cJXFile::Remove(const cJXString& path)
{
    return ::unlink(JXSystemPath(path).c_str()) == 0;
}

bool cJXFile::Rename(const cJXString& from, const cJXString& to)
{
    return ::rename(JXSystemPath(from).c_str(), JXSystemPath(to).c_str()) == 0;
}

uint32 cJXFile::GetLength(const cJXString& path)
{
    cJXFile file(path);
    if (!file.Open(kAccessRead, kOpenExisting, 1))
        return kFailure;
    return file.Length();
}

bool cJXFile::GetTempDirectory(cIHBString& out)
{
    const char* folder = std::getenv("TMPDIR");
    std::string text = folder && *folder ? folder : "/tmp";
    // Leaves exactly one slash at the end, which MakeTempFileName needs since it joins folder and
    // name directly. "/var/tmp//" becomes "/var/tmp/"; the size check keeps a lone "/" from
    // becoming empty.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    if (text != "/")
        text += '/';
    out.FromChar(text.data(), uint32(text.size()));
    return true;
}

bool cJXFile::MakeTempPathName(cIHBString& ioName, const char* extension)
{
    cJXString folder;
    GetTempDirectory(folder);
    return MakeTempFileName(folder, ioName, extension);
}

bool cJXFile::MakeTempFileName(const cJXString& folder, cIHBString& ioName, const char* extension)
{
    cJXString prefix(ioName);
    if (prefix.Strlen() > kTempPrefixBytes)
        prefix.Resize(kTempPrefixBytes);
    if (prefix.Strlen() == 0)
        prefix.FromChar("JX_");
    const char* suffix = extension && *extension ? extension : ".tmp";
    int32 number = int32(std::time(nullptr));
    for (int attempt = 0; attempt < kTempAttempts; ++attempt, --number)
    {
        cJXString candidate;
        candidate.Sprintf("%s%s%d%s", folder.ToChar(), prefix.ToChar(), number, suffix);
        // O_EXCL lets the system test and take the name in one step, so two processes cannot both
        // get it.
        const int descriptor = OpenPath(candidate, O_RDWR | O_CREAT | O_EXCL);
        if (descriptor >= 0)
        {
            ::close(descriptor);
            ioName.Copy(candidate);
            return true;
        }
        // Only a taken name is worth another number.
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool cJXFile::GetPathExtension(const cJXString& path, cIHBString& out)
{
    // The part goes into a local first, so out may be the same string as path. The result is false
    // when the path has no such part.
    cJXString extension;
    Splitpath(path, nullptr, nullptr, nullptr, &extension);
    out.Copy(extension);
    return out.Strlen() != 0;
}

bool cJXFile::GetPathDirectory(const cJXString& path, cIHBString& out)
{
    cJXString folder;
    Splitpath(path, nullptr, &folder, nullptr, nullptr);
    out.Copy(folder);
    return out.Strlen() != 0;
}

bool cJXFile::GetPathName(const cJXString& path, cIHBString& out, bool withExtension)
{
    cJXString name;
    cJXString extension;
    Splitpath(path, nullptr, nullptr, &name, &extension);
    if (withExtension)
        name.Append(extension);
    out.Copy(name);
    return out.Strlen() != 0;
}

bool cJXFile::GetVolumeName(const cJXString&, cIHBString& out)
{
    // The volume is reported as an empty text for whatever path, and the result is still true,
    // unlike in the getters above.
    out.Resize(0);
    return true;
}
