#pragma once
#include "HBFrame/Persist/cWLTokenSerialRecordIO.h"

#include <string>

// The text form of a token record: after the cookie, each token is a line
// "name[ id, kind, count ]= " followed by its elements, each ending in ", ".
// A ';' starts a comment that runs to the next carriage return. A name or
// text the reader could not give back is refused: the write answers false.
class cWLTokenSerialRecordIO_Text : public cWLTokenSerialRecordIO
{
public:
    using cWLTokenSerialRecordIO::cWLTokenSerialRecordIO;

    bool ReadTokenDef(cHBPersistTokenDef& def) override;
#define WL_TOKEN_DECLARE_TEXT(Name, Element, Access, Kind)                                                   \
    bool Read(Element& value) override;                                                                      \
    bool Write(const Element& value) override;
    WL_TOKEN_ELEMENT_TYPES(WL_TOKEN_DECLARE_TEXT)
#undef WL_TOKEN_DECLARE_TEXT
    bool WriteTokenDef(const cJXString& name, const cHBPersistTokenDef& def) override;

    // Every element ends in at least its delimiter.
    uint32 MinimumElementBytes(uint16) const override
    {
        return 1;
    }

    // Whether the reader gets the name or the text back as written.
    static bool IsReadableName(std::string_view name);
    static bool IsReadableText(std::string_view text);

protected:
    virtual bool WriteText(std::string_view text);

private:
    // The text up to the delimiter, trimmed of blanks and tabs; false when
    // the record ends first.
    bool GetToken(std::string& text, char delimiter);
    // The next element read as tWide (uint64, int64 or double) and kept in
    // value's type; false (and 0) when the element holds no number.
    template <typename tWide, typename T> bool ReadNumber(T& value);
    // Writes the numbers as the format says.
    template <typename... T> bool WriteFormatted(const char* format, T... values);
};
