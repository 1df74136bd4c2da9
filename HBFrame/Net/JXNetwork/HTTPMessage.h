#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <string>
#include <utility>
#include <vector>

// A received HTTP message: its header entries in the order they arrived and
// the address of the request. Its helpers read header fields by name or by
// the fixed field numbers, and split header values into their parts.
class HTTPMessage
{
public:
    static constexpr int kFirstField = 1;
    static constexpr int kLastField = 54;

    void AddMessageHeaderEntry(const std::string& name, const std::string& value);
    const cJXString& GetURL() const { return mURL; }
    void SetURL(const cJXString& url) { mURL = url; }

    // The index-th entry (from 0) whose name equals name without regard to
    // case. When there is none, value is emptied and the answer is false.
    bool GetMessageHeaderEntryCopy(const std::string& name, std::string* value, uint32 index) const;
    // The same by field number; a number outside 1 to 54 leaves value alone.
    bool GetMessageHeaderEntryCopy(int field, std::string* value, uint32 index) const;
    // The field's name, or null outside 1 to 54.
    static const char* MessageHeaderFieldToFieldString(int field);

    // Splits text at separator into at most maxCount parts. With handleQuotes
    // a double quote toggles quoting and is dropped; a quoted separator is
    // text. Empty parts between separators count, an empty last part does
    // not. When nothing counts although the text is not empty, the first part
    // is the whole text and the answer 0.
    static uint32 GetSeparatedStringList(const std::string& text, std::string* parts, uint32 maxCount,
                                         bool handleQuotes, char separator, bool trim);

private:
    std::vector<std::pair<std::string, std::string>> mHeaderEntries;
    cJXString mURL;
};
