#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQMRes/Parser/KZResArguments.h"
#include "VQMRes/Parser/cICommandParser.h"
#include "VQMRes/Parser/cIFileParser.h"
#include "VQMRes/Parser/cWatchedFile.h"

#include <vector>

namespace nKZRes
{
// Reads command files line by line into a command parser: block comments
// (#< ... #>), "include" and "sinclude" relative to the including file, and
// errors that name each file and line on the way down. The files of a
// watched input, its includes with it, count as modified once one of them
// changes on disk.
class cFileParser : public cIFileParser, public cIHBMessageTarget2, public cJXUnknown
{
public:
    // The message that reports a change in a watched folder.
    static constexpr uint32 kFilesChangedMessage = 0x6AE76406;
    // Includes nested deeper than this (a file including itself) are an
    // error rather than a stack overflow.
    static constexpr int32 kMaxIncludeDepth = 32;

    struct cInputFileSpec
    {
        cJXString folder; // with its trailing separator
        cJXString path;
        bool required;
        bool watched;
    };

    cFileParser();
    ~cFileParser() override;

    // Counts by hand: the count is cJXUnknown's, which also offers RemoveRef and RefCount.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool SetParser(cICommandParser* parser) override;
    bool AddInputFilePath(const cJXString& path, uint16 flags) override;
    bool ParseFiles() override;
    bool ParseFiles(uint32 first, uint32 count) override;
    void SetParseFilesModified(bool modified) override { mbModified = modified; }
    const cJXString& ErrorString() const override { return mResult; }
    cICommandParser* Parser() const override { return mParser; }
    uint32 NumInputFiles() const override { return uint32(mInputs.size()); }
    const char* InputFilePath(uint32 index) const override;
    bool ParseFilesModified() const override;

    bool DoMessage(cIHBMessage2* message) override;

    // The path up to and including its last '/' or '\\'; "./" without one.
    static cJXString FindParentDir(const cJXString& path);

private:
    // The file's line count plus that of the files it includes. Throws
    // cParseError: code 2 when the file itself cannot be opened.
    int32 DoParseFile(const cJXString& path, const cJXString& folder, int32 depth, bool watched);
    // The lines of an "include" or "sinclude" line's file; 0 for a missing
    // optional one.
    int32 ParseIncludeLine(const tArgumentList& arguments, const cJXString& folder, int32 depth,
                           bool watched);
    // Notes the file as it is now, watching it from now on.
    void NoteWatched(const cJXString& path);

    std::vector<cInputFileSpec> mInputs;
    std::vector<cWatchedFile> mWatched;
    cJXAutoRefCount<cICommandParser> mParser;
    cJXString mResult;
    bool mbModified = false;
};
} // namespace nKZRes
