#pragma once
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

class cIHBString;
struct cHBPersistResourceKey;

// One line of the file into text, without its line end. A line ends at a
// carriage return or a line feed; CR LF and LF CR count as one line end.
// False at the end of the file or when it cannot be opened or read.
bool ReadLine(cIHBFile* file, cIHBString& text);

// Comma-separated tokens of a text resource, line by line. Empty lines,
// lines starting with ';' and empty tokens are skipped; tokens are not
// trimmed.
class cVQMFileTokenizer
{
public:
    cVQMFileTokenizer() = default;
    ~cVQMFileTokenizer();
    cVQMFileTokenizer(const cVQMFileTokenizer&) = delete;
    cVQMFileTokenizer& operator=(const cVQMFileTokenizer&) = delete;

    // Fails when already open or when the resource cannot be opened.
    bool Init(const cHBPersistResourceKey& key);
    // The same over a file object, which the tokenizer keeps a reference to.
    bool Init(cIHBFile* file);

    // The next token, valid until the next call; null at the end of input.
    const char* GetToken();
    // The next GetToken gives the last token again.
    void PushBack() { mbPushBack = true; }

private:
    // Fills the current line from the next line that is neither empty nor a
    // comment; false at the end of input.
    bool ReadNextLine();

    bool mbOpen = false;
    cJXAutoRefCount<cIHBFile> mFile;
    std::string mLine;
    size_t mLineOffset = 0;
    std::string mLastToken;
    bool mbEndOfInput = false;
    bool mbPushBack = false;
};
