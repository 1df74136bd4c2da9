/*
 * Hands out the comma-separated fields of a file one at a time, reading a new line only when the
 * current one is used up. Init must succeed before GetToken can deliver anything. The returned
 * pointer refers to mLastToken, so a later call that reads another field overwrites its text.
 */
#include "VQMNetworks/Rules/cVQMFileTokenizer.h"

#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Utility/VQMUtility.h"

#include <algorithm>

namespace
{
// Size of one read, not a limit: longer lines are joined from several chunks.
constexpr uint32 kLineChunk = 128;

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// Leaves the file after the line end at offset, taking the other character
// of a CR LF or LF CR pair with it.
void SkipLineEnd(cIHBFile* file, uint32 offset, char lineEnd)
{
    file->SeekToPosition(offset + 1);
    if (file->Position() >= file->Length())
        return;
    char next;
    if (!file->Read(&next, 1))
        return;
    // Two equal characters are two line ends, so the second is put back, as is the first character
    // of an ordinary line.
    if (!IsLineEnd(next) || next == lineEnd)
        file->SeekToRelativePosition(-1);
}
} // namespace

// The text is emptied first, so it stays empty on failure. A blank line returns true with empty
// text; only a failed open or read, or the end of the file, returns false.
bool ReadLine(cIHBFile* file, cIHBString& text)
{
    text.FromChar("");
    if (!file->IsOpen() && !file->Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 0))
        return false;
    const uint32 length = file->Length();
    uint32 position = file->Position();
    if (position == cIHBFile::kFailure || length == cIHBFile::kFailure || position >= length)
        return false;
    std::string line;
    char chunk[kLineChunk];
    while (position < length)
    {
        const uint32 count = std::min(kLineChunk, length - position);
        if (!file->Read(chunk, count))
            return false;
        const char* end = std::find_if(chunk, chunk + count, IsLineEnd);
        line.append(chunk, size_t(end - chunk));
        if (end != chunk + count)
        {
            // The chunk has usually been read past the line end, so the position is set anew: a
            // chunk from 100 with its line end at index 5 continues at 106.
            SkipLineEnd(file, position + uint32(end - chunk), *end);
            break;
        }
        position += count;
    }
    // Also reached when the last line has no line end.
    text.FromChar(line.data(), uint32(line.size()));
    return true;
}

cVQMFileTokenizer::~cVQMFileTokenizer()
{
    if (mFile)
        mFile->Close();
}

bool cVQMFileTokenizer::Init(const cHBPersistResourceKey& key)
{
    if (mbOpen)
        return false;
    cIHBFile* file = nullptr;
    if (!VQMGetResourceAsFile(key, &file, false))
        return false;
    const bool opened = Init(file);
    // Gives back the reference obtained above, whether or not Init accepted the file.
    file->Release();
    return opened;
}

bool cVQMFileTokenizer::Init(cIHBFile* file)
{
    // A tokenizer takes one file only; a second Init is refused.
    if (mbOpen || !file)
        return false;
    mFile = file;
    mbOpen = true;
    mbEndOfInput = false;
    mbPushBack = false;
    return true;
}

const char* cVQMFileTokenizer::GetToken()
{
    // Repeats the last token without moving on in the line.
    if (mbPushBack)
    {
        mbPushBack = false;
        return mLastToken.c_str();
    }
    while (!mbEndOfInput)
    {
        if (mLineOffset >= mLine.size() && !ReadNextLine())
            return nullptr;
        // The comma is always found, because ReadNextLine appends one. Empty fields are skipped,
        // so "a,,b" gives "a" and "b"; blanks around a field are kept.
        const size_t comma = mLine.find(',', mLineOffset);
        mLastToken.assign(mLine, mLineOffset, comma - mLineOffset);
        mLineOffset = comma + 1;
        if (!mLastToken.empty())
            return mLastToken.c_str();
    }
    return nullptr;
}

bool cVQMFileTokenizer::ReadNextLine()
{
    cJXString line;
    do
    {
        if (!mbOpen || !ReadLine(mFile, line))
        {
            // The end is remembered, so later calls do not touch the file again.
            mbEndOfInput = true;
            return false;
        }
    } while (line.Strlen() == 0 || line.ToChar()[0] == ';');
    // The closing comma ends the line's last token like any other.
    mLine.assign(line.Data(), line.Strlen());
    mLine += ',';
    mLineOffset = 0;
    return true;
}
