/*
 * Walks a text record line by line, handing out one name and value per call and remembering where
 * the next line starts. The views returned point into the reader's own text, so they must not
 * outlive it.
 */
#include "VQMRes/Exemplars/cExemplarReader.h"

#include <algorithm>

namespace
{
constexpr std::string_view kBlanks = " \t\r\n\v\f";

} // namespace

std::string_view cExemplarReader::Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

cExemplarReader::Entry cExemplarReader::GetDataEntry(std::string_view& name, std::string_view& value)
{
    const std::string_view text(mText);
    while (mPosition < text.size())
    {
        // A last line without LF ends at the end of the text.
        const size_t end = std::min(text.find('\n', mPosition), text.size());
        std::string_view line = text.substr(mPosition, end - mPosition);
        mPosition = end + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (Trim(line).empty())
            continue;
        // The first '=' splits the line, so "a=b=c" gives the name "a" and the value "b=c".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return Entry::kMalformed;
        name = Trim(line.substr(0, equals));
        value = Trim(line.substr(equals + 1));
        return Entry::kFound;
    }
    return Entry::kEnd;
}
