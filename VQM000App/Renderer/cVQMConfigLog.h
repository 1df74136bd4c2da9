#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTextFile.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

// The graphics configuration log: a text file written line by line while it
// is open. A log that could not be opened takes every line and writes none.
class cVQMConfigLog
{
public:
    // Creates the file or empties it.
    bool Open(const cJXString& path);
    void Close();
    bool IsOpen() const { return mbOpen; }

    // One printf-style line.
    template <class... tArgs> void Line(const char* format, tArgs... args)
    {
        if (!mbOpen)
            return;
        mLine.Sprintf(format, args...);
        WriteLine();
    }
    void EmptyLine() { Line("%s", ""); }
    // A heading and its underline.
    void Heading(const char* title, const char* underline);
    void BoolLine(const char* name, bool value) { Line("%s = %s", name, value ? "true" : "false"); }

private:
    void WriteLine();

    cJXTextFile mFile;
    cJXString mPath;
    cJXString mLine;
    bool mbOpen = false;
};
