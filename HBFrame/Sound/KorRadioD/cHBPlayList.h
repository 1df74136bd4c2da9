#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Sound/KorRadioD/cHBPlayListEntry.h"

#include <vector>

class cIHBString;

// Reads a playlist in plain M3U, extended M3U ("#EXTM3U") or PLS
// ("[playlist]") form. Relative entries are resolved against the playlist's
// own folder with backslash path rules: drive letters, a leading backslash
// and runs of dots.
class cHBPlayList
{
public:
    // Playlists are small texts; a larger file is refused rather than read whole.
    static constexpr uint32 kMaxFileSize = 1024 * 1024;

    // False when the file cannot be read or its form is broken; entries read
    // before a failure stay appended.
    bool Open(cIHBString& path);

    std::vector<cHBPlayListEntry> mEntries;

    // The path algebra, open for its tests.
    static bool _MakeAbsolutePath(const cJXString& base, const cJXString& in, cJXString& out);
    static bool _IsSpec(cJXString& rest, cJXString& segment);
    static bool _GrabSegment(cJXString& rest, cJXString& segment, uint32 start);
    static void _AddNextPathSegment(cJXString& rest, cJXString& out);
    static void _StripEndSegment(cJXString& path);

private:
    bool ReadText();
    bool _GetLine(cJXString& text, cJXString& line);
    bool _GetLine(cJXString& line) { return _GetLine(mText, line); }
    bool _ParseExtM3UFormat();
    bool _ParsePLSFormat();
    bool _ParseM3UFormat();
    void Append(const cJXString& title, const cJXString& entry, uint32 length);
    static bool _FindNotOneOf(const cJXString& string, const char* set, uint32& position);
    static bool _FindOneOf(const cJXString& string, const char* set, uint32& position);

    cJXString mPath;
    cJXString mFolder;
    cJXString mText;
};
