#include "HBFrame/Persist/cHBDBSDFRecord.h"

#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/JaxellUnix/JXReplaceFile.h"

namespace
{
// Names a rewrite's temporary file so that no extension map maps it.
constexpr const char* kRewritePrefix = "~qm";
constexpr const char* kRewriteExtension = ".~tmp";

bool GiveString(const cJXString& text, cIHBString** out)
{
    if (!out)
        return false;
    auto* copy = new cJXString(text);
    copy->AddRef();
    *out = copy;
    return true;
}
} // namespace

cHBDBSDFRecord::cHBDBSDFRecord(cIHBPersistDBSegment* segment) : cJXAddedFaces(segment, true) {}

cHBDBSDFRecord::~cHBDBSDFRecord()
{
    if (mbOpen)
        AbortInternal();
}

bool cHBDBSDFRecord::Init(const cHBPersistResourceKey& key, const cIHBString& path, dbsdfFlags mode)
{
    // An open record keeps its mode and rights.
    if (mbOpen)
        return false;
    mMode = mode;
    SetAccessFlags(mode == kModeRead ? kAccessRead : mode == kModeNone ? 0 : kAccessWrite);
    mPath = path;
    mFile.SetPath(mPath);
    mFile.SetBuffering(kBufferSize, kBufferSize);
    if (!OpenFile())
    {
        DiscardRewrite();
        SetAccessFlags(0);
        return false;
    }
    SetKey(key);
    mbOpen = true;
    return true;
}

bool cHBDBSDFRecord::OpenFile()
{
    switch (mMode)
    {
    case kModeRead:
        return mFile.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1);
    case kModeCreate:
        return mFile.Open(cIHBFile::kAccessReadWrite, cIHBFile::kCreateNew, 1);
    case kModeWrite:
        return StartRewrite() && mFile.Open(cIHBFile::kAccessReadWrite, cIHBFile::kTruncateExisting, 1);
    default:
        return false;
    }
}

bool cHBDBSDFRecord::StartRewrite()
{
    // Only an existing file is rewritten; its content stays untouched until Close.
    if (!cJXFile::FileExists(mPath))
        return false;
    cJXString folder;
    Splitpath(mPath, nullptr, &folder, nullptr, nullptr);
    cJXString name(kRewritePrefix);
    if (!cJXFile::MakeTempFileName(folder, name, kRewriteExtension))
        return false;
    mRewritePath = name;
    return mFile.SetPath(mRewritePath);
}

void cHBDBSDFRecord::DiscardRewrite()
{
    if (mFile.IsOpen())
        mFile.Close();
    if (mRewritePath.Strlen() != 0)
        cJXFile::Remove(mRewritePath);
    mRewritePath.Resize(0);
}

bool cHBDBSDFRecord::CloseInternal()
{
    if (!mbOpen)
        return false;
    mbOpen = false;
    SetAccessFlags(0);
    bool kept = mFile.Close();
    if (mMode == kModeRead)
        return true;
    if (mMode == kModeWrite)
    {
        kept = kept && JXReplaceFileWith(mPath, mRewritePath);
        if (kept)
            mRewritePath.Resize(0);
        DiscardRewrite();
        mMode = kModeNone;
    }
    return kept;
}

bool cHBDBSDFRecord::AbortInternal()
{
    if (!mbOpen)
        return false;
    mbOpen = false;
    SetAccessFlags(0);
    mFile.Close();
    if (mMode != kModeWrite)
        // A file being created stays as written so far.
        return false;
    DiscardRewrite();
    mMode = kModeNone;
    return true;
}

uint32 cHBDBSDFRecord::GetSize()
{
    return mbOpen ? mFile.Length() : kNotOpen;
}

bool cHBDBSDFRecord::GetFieldVoid(void* buffer, uint32 length)
{
    return IsReading() && mFile.Read(buffer, length);
}

bool cHBDBSDFRecord::SetFieldVoid(const void* buffer, uint32 length)
{
    return IsWriting() && mFile.Write(buffer, length);
}

uint32 cHBDBSDFRecord::Read(void* buffer, uint32 length)
{
    if (!IsReading() || !mFile.ReadWithCount(buffer, length))
        return 0;
    return length;
}

uint32 cHBDBSDFRecord::Write(const void* buffer, uint32 length)
{
    if (!IsWriting() || !mFile.WriteWithCount(buffer, length))
        return 0;
    return length;
}

bool cHBDBSDFRecord::Tell(uint32& position)
{
    position = mbOpen ? mFile.Position() : 0;
    return mbOpen;
}

bool cHBDBSDFRecord::Seek(uint32 offset, eSeekMethod method)
{
    if (!mbOpen || offset > mFile.Length() || offset > uint32(INT32_MAX))
        return false;
    return mFile.Seek(int32(offset), method) != cIHBFile::kFailure;
}

void cHBDBSDFRecord::Flush()
{
    if (IsWriting())
        mFile.Flush();
}

bool cHBDBSDFRecord::GetPath(cIHBString** path)
{
    return mbOpen && GiveString(mPath, path);
}

bool cHBDBSDFRecord::GetName(cIHBString** name)
{
    cJXString part;
    Splitpath(mPath, nullptr, nullptr, &part, nullptr);
    return GiveString(part, name);
}

bool cHBDBSDFRecord::GetExtension(cIHBString** extension)
{
    cJXString part;
    Splitpath(mPath, nullptr, nullptr, nullptr, &part);
    return GiveString(part, extension);
}

uint32 cHBDBSDFRecord::GetPosition()
{
    return mbOpen ? mFile.Position() : kNotOpen;
}

bool cHBDBSDFRecord::SeekAbsolute(uint32 position)
{
    return IsReading() && mFile.SeekToPosition(position) == position;
}

bool cHBDBSDFRecord::SeekRelative(int32 offset)
{
    return IsReading() && mFile.SeekToRelativePosition(offset) != cIHBFile::kFailure;
}
