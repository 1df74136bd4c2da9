/*
 * Feeds input files to the command parser: DoParseFile filters each line, then either follows an
 * include, coming back to itself through ParseIncludeLine, or passes the line on. SetParser has to
 * come first, or ParseFiles fails with "Not ready to parse". The inputs of one ParseFiles call
 * form a single parse, so a macro defined in one file can be created in a later one. Errors travel
 * up as cParseError, gaining a file and line at each level, until ParseFiles stores the text in
 * mResult.
 */
#include "VQMRes/Parser/cFileParser.h"

#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTextFile.h"
#include "VQMRes/Parser/KZResArguments.h"
#include "VQMRes/Parser/KZResFilePath.h"
#include "VQMRes/Parser/cParseError.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>

namespace nKZRes
{
namespace
{
std::string_view Text(const cJXString& text)
{
    return {text.Data(), text.Strlen()};
}

// The block-comment state of a file between its lines.
class cBlockComments
{
public:
    // The part of the line outside block comments, or false when all of it
    // lies inside one.
    bool Filter(cJXString& line)
    {
        if (!mbInside)
        {
            const size_t open = Text(line).find("#<");
            if (open == std::string_view::npos)
                return true;
            line.Resize(uint32(open));
            mbInside = true;
        }
        const size_t close = Text(line).find("#>");
        if (close == std::string_view::npos)
            return false;
        line.Erase(0, uint32(close + 2));
        mbInside = false;
        return true;
    }

private:
    bool mbInside = false;
};

bool IsAbsolutePath(const cJXString& path)
{
    const char* text = path.ToChar();
    const bool drive = path.Strlen() >= 2 && text[1] == ':' && std::isalpha(uint8(text[0]));
    return drive || text[0] == '\\' || text[0] == '/';
}

// The path after its last separator.
const char* FileNameOf(const cJXString& path)
{
    const std::string_view text(path.ToChar());
    const size_t separator = text.find_last_of("/\\");
    return path.ToChar() + (separator == std::string_view::npos ? 0 : separator + 1);
}
} // namespace

cFileParser::cFileParser() : mResult("none") {}

cFileParser::~cFileParser()
{
    if (mParser)
        mParser->Shutdown();
}

bool cFileParser::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIFileParser::kIID)
        return cJXUnknown::QueryInterface(iid, out);
    *out = static_cast<cIFileParser*>(this);
    AddRef();
    return true;
}

uint32 cFileParser::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cFileParser::Release()
{
    return cJXUnknown::Release();
}

bool cFileParser::Init()
{
    return true;
}

bool cFileParser::Shutdown()
{
    mWatched.clear();
    return true;
}

// The old parser is shut down while it is still held. The new one is held before Init, because a
// fresh parser has no references yet and a passing AddRef and Release would delete it. Null leaves
// no parser, and parsing then fails.
bool cFileParser::SetParser(cICommandParser* parser)
{
    if (mParser)
        mParser->Shutdown();
    mParser = parser;
    if (mParser)
        mParser->Init();
    return true;
}

bool cFileParser::AddInputFilePath(const cJXString& path, uint16 flags)
{
    mInputs.push_back({FindParentDir(path), path, (flags & kRequired) != 0, (flags & kWatchFolder) != 0});
    mbModified = true;
    return true;
}

bool cFileParser::ParseFiles()
{
    return ParseFiles(0, NumInputFiles());
}

bool cFileParser::ParseFiles(uint32 first, uint32 count)
{
    if (!mParser || !mParser->ReadyToParse())
    {
        mResult = "Not ready to parse";
        return false;
    }
    // Cleared before reading, so that a change reported during the parse is kept for the next
    // check.
    mbModified = false;
    mParser->ParseBegin();
    // Added in 64 bits so that a first of 1 with the largest count is cut to the inputs there are
    // instead of wrapping to 0. A first past the end parses nothing and succeeds.
    const size_t end = std::min<uint64>(uint64(first) + count, mInputs.size());
    bool failed = false;
    int32 lines = 0;
    for (size_t i = first; i < end; ++i)
    {
        const cInputFileSpec& input = mInputs[i];
        try
        {
            lines += DoParseFile(input.path, input.folder, 0, input.watched);
        }
        catch (const cParseError& error)
        {
            // An optional input that cannot be opened leaves the message alone. A failure does not
            // stop the loop: later inputs are still parsed, and their errors may replace the
            // message.
            if (input.required || error.Code() != cParseError::kFileNotOpened)
                mResult = error.What();
            failed = failed || input.required;
        }
        catch (const std::bad_alloc&)
        {
            // A file that asks for more than there is fails its parse, whatever its flags.
            mResult.Sprintf("Out of memory parsing '%s'", input.path.ToChar());
            failed = true;
        }
    }
    if (!failed)
    {
        mParser->ParseEndSuccess();
        mResult.Sprintf("Successfully parsed %d lines", lines);
    }
    // Runs after a failure too, so that the parser drops a macro the failed file left unfinished.
    mParser->ParseEnd();
    return !failed;
}

const char* cFileParser::InputFilePath(uint32 index) const
{
    return index < mInputs.size() ? mInputs[index].path.ToChar() : nullptr;
}

bool cFileParser::ParseFilesModified() const
{
    return mbModified || std::any_of(mWatched.begin(), mWatched.end(),
                                     [](const cWatchedFile& file) { return file.Changed(); });
}

// One entry per path: a file included twice, or read again by the next parse, only has its note
// renewed.
void cFileParser::NoteWatched(const cJXString& path)
{
    const auto watched =
        std::find_if(mWatched.begin(), mWatched.end(),
                     [&](const cWatchedFile& file) { return file.Path().IsEqual(path, true); });
    (watched != mWatched.end() ? *watched : mWatched.emplace_back(path)).Note();
}

bool cFileParser::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != kFilesChangedMessage)
        return false;
    mbModified = true;
    return true;
}

cJXString cFileParser::FindParentDir(const cJXString& path)
{
    const std::string_view text(path.ToChar());
    const size_t separator = text.find_last_of("/\\");
    if (separator == std::string_view::npos)
        return "./";
    return cJXString(path, 0, separator + 1);
}

int32 cFileParser::DoParseFile(const cJXString& path, const cJXString& folder, int32 depth, bool watched)
{
    // The input itself is depth 0, so 31 levels of includes below it are read and the 32nd throws.
    if (depth >= kMaxIncludeDepth)
        throw cParseError("Files included deeper than %d levels", kMaxIncludeDepth);
    // Noted before it is read: a file missing now is a change once it appears.
    if (watched)
        NoteWatched(path);
    cJXTextFile file(SystemFilePath(path).ToChar());
    if (!file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1))
        throw cParseError(cParseError::kFileNotOpened, "Couldn't open file '%s'\n", path.ToChar());
    // One state per file: a comment left open ends with its file and does not reach into the
    // including one.
    cBlockComments comments;
    int32 lineNumber = 0;
    int32 includedLines = 0;
    cJXString line;
    while (file.ReadLine(line))
    {
        // Counted before filtering, so that lines inside comments keep error positions in step
        // with the file.
        ++lineNumber;
        if (!comments.Filter(line))
            continue;
        try
        {
            // Only an include line is split here; the parser splits the others.
            if (FirstArgumentIsOneOf(line, {"include", "sinclude"}))
            {
                tArgumentList arguments;
                SplitIntoArguments(arguments, line);
                includedLines += ParseIncludeLine(arguments, folder, depth, watched);
            }
            else
                mParser->ParseCommand(line);
        }
        catch (const cParseError& error)
        {
            // The code is passed on because callers decide by it. Places add up from the inside
            // out, as in "... at b.txt:3 at a.txt:7".
            throw cParseError(error.Code(), "%s at %s:%d", error.What(), FileNameOf(path), lineNumber);
        }
    }
    return lineNumber + includedLines;
}

int32 cFileParser::ParseIncludeLine(const tArgumentList& arguments, const cJXString& folder, int32 depth,
                                    bool watched)
{
    if (arguments.size() != 2)
        throw cParseError("\"%s\" takes a single argument", arguments[0].ToChar());
    // From a/b.txt, an include of c/d.txt opens a/c/d.txt, whose own includes then start from
    // a/c/.
    cJXString path(arguments[1]);
    if (!IsAbsolutePath(path))
        path.Insert(0, folder);
    try
    {
        return DoParseFile(path, FindParentDir(path), depth + 1, watched);
    }
    catch (const cParseError& error)
    {
        // Errors from inside the file pass through unchanged, so sinclude forgives only the
        // absence of the file itself.
        if (error.Code() != cParseError::kFileNotOpened)
            throw;
        if (std::strcmp(arguments[0].ToChar(), "sinclude") == 0)
            return 0;
        // A code of its own, since a missing include must not look as if the including file were
        // missing: an outer sinclude or an optional input would then pass over it in silence.
        throw cParseError(cParseError::kIncludeNotOpened, "%s", error.What());
    }
}
} // namespace nKZRes
