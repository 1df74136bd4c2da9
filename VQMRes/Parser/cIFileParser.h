#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

namespace nKZRes
{
class cICommandParser;

// Feeds a command parser with the lines of a list of text files. Parse
// errors stay inside: ParseFiles answers false and ErrorString says why.
class cIFileParser : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x1CF94583;
    static constexpr uint32 kCLSID = 0x5CF9459A;

    // AddInputFilePath flags.
    static constexpr uint16 kRequired = 1;
    // Watches the file and the files it includes: a change to any of them
    // on disk marks the inputs modified.
    static constexpr uint16 kWatchFolder = 2;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Shuts the current parser down, holds the new one and initialises it.
    virtual bool SetParser(cICommandParser* parser) = 0;
    virtual bool AddInputFilePath(const cJXString& path, uint16 flags) = 0;
    virtual bool ParseFiles() = 0;
    // The inputs first to first + count - 1 (those that exist); true when
    // every required one parsed.
    virtual bool ParseFiles(uint32 first, uint32 count) = 0;
    virtual void SetParseFilesModified(bool modified) = 0;
    // "none", the last error, "Not ready to parse" or "Successfully parsed
    // N lines".
    virtual const cJXString& ErrorString() const = 0;
    virtual cICommandParser* Parser() const = 0;
    virtual uint32 NumInputFiles() const = 0;
    // Null past the last input.
    virtual const char* InputFilePath(uint32 index) const = 0;
    // True once inputs were added, a change was reported or a watched file
    // changed since the last parse.
    virtual bool ParseFilesModified() const = 0;
};
} // namespace nKZRes
