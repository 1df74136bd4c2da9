#pragma once
#include <string>
#include <string_view>

// The entries of an exemplar text record, one "name=value" per line. Lines
// end in LF, with one CR before it dropped; blank lines are passed over.
class cExemplarReader
{
public:
    enum class Entry
    {
        kFound,
        kEnd,
        // A line without '=': the record is malformed.
        kMalformed,
    };

    explicit cExemplarReader(std::string text) : mText(std::move(text)) {}

    // The text without white space at either end.
    static std::string_view Trim(std::string_view text);

    // The next entry, name and value trimmed of white space.
    Entry GetDataEntry(std::string_view& name, std::string_view& value);

private:
    std::string mText;
    size_t mPosition = 0;
};
