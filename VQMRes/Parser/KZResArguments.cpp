#include "VQMRes/Parser/KZResArguments.h"

#include "VQMRes/Parser/cParseError.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace nKZRes
{
const char kComment[] = "#";
const char kWhiteSpace[] = " \t\n\r";
const char kQuotes[] = "'\"";
const char kOpenBrackets[] = "[({";
const char kCloseBrackets[] = "])}";
const char kSwitchChars[] = "-+";
const char kUnprocessedSwitchChars[] = "-";
const char kVariableStart[] = "$";

namespace
{
constexpr std::string_view kStopCharsPlusQuotes = " \t\n\r[({'\"";
constexpr size_t kNone = std::string_view::npos;

// Membership of each byte in a set of characters, for scans that test every
// byte of a line.
class cCharSet
{
public:
    constexpr explicit cCharSet(std::string_view members)
    {
        for (char c : members)
            mMembers[uint8(c)] = true;
    }
    constexpr bool Has(char c) const { return mMembers[uint8(c)]; }

    // The first position from start whose byte is (or is not) in the set.
    size_t FindFirstIn(std::string_view text, size_t start, bool in) const
    {
        for (size_t i = start; i < text.size(); ++i)
            if (Has(text[i]) == in)
                return i;
        return kNone;
    }

private:
    bool mMembers[256] = {};
};

constexpr cCharSet kStopSet(kStopCharsPlusQuotes);
constexpr cCharSet kWhiteSpaceSet(" \t\n\r");

// The sets are a few characters: a loop the compiler can see beats a call.
bool IsOneOf(char c, const char* set)
{
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

bool IsSwitch(const cJXString& argument)
{
    const char* text = argument.ToChar();
    return argument.Strlen() >= 2 && IsOneOf(text[0], kSwitchChars) && std::isalpha(uint8(text[1]));
}

bool IsUnhandledSwitch(const cJXString& argument)
{
    return IsSwitch(argument) && IsOneOf(argument.ToChar()[0], kUnprocessedSwitchChars);
}

// The closing partner of the bracket at open, past nested pairs of the same
// kind; kNone when it is missing.
size_t FindEndBracket(std::string_view line, size_t open)
{
    const size_t kind = std::string_view(kOpenBrackets).find(line[open]);
    size_t close = line.find(kCloseBrackets[kind], open + 1);
    size_t nested = line.find(line[open], open + 1);
    while (nested < close && close != kNone)
    {
        close = line.find(kCloseBrackets[kind], close + 1);
        nested = line.find(line[open], nested + 1);
    }
    return close;
}

// Reads the word starting at position into argument, replacing what it
// held; answers where scanning goes on, or kNone when the split is over.
size_t ReadWord(std::string_view line, size_t position, size_t comment, cJXString& argument)
{
    for (bool first = true;; first = false)
    {
        const size_t stop = kStopSet.FindFirstIn(line, position, true);
        const size_t end = stop == kNone ? line.size() : stop;
        if (first)
            argument.FromChar(line.data() + position, uint32(end - position));
        else
            argument.Append(line.data() + position, uint32(end - position));
        if (stop == kNone || stop >= comment)
            return kNone;
        if (!IsOneOf(line[stop], kQuotes))
            return stop;
        const size_t closing = line.find(line[stop], stop + 1);
        if (closing == kNone || closing >= comment)
            throw cParseError(cParseError::kMissingEndQuote, "Missing end quote");
        argument.Append(line.data() + stop + 1, uint32(closing - stop - 1));
        position = closing + 1;
    }
}
} // namespace

namespace
{
// Where the next argument starts, or kNone when the line has no more.
size_t SkipBlanks(std::string_view text, size_t position, size_t comment)
{
    position = kWhiteSpaceSet.FindFirstIn(text, position, false);
    return position < comment ? position : kNone;
}

// Reads the bracketed group or word starting at position into argument,
// replacing what it held; answers where scanning goes on.
size_t ReadArgument(std::string_view text, size_t position, size_t comment, cJXString& argument)
{
    if (!IsOneOf(text[position], kOpenBrackets))
        return ReadWord(text, position, comment, argument);
    const size_t close = FindEndBracket(text, position);
    if (close == kNone || close >= comment)
        throw cParseError(cParseError::kMissingEndBracket, "Missing end bracket");
    argument.FromChar(text.data() + position + 1, uint32(close - position - 1));
    return close + 1;
}

size_t CommentStart(std::string_view text)
{
    return std::min(text.find(kComment[0]), text.size());
}
} // namespace

int32 SplitIntoArguments(tArgumentList& out, const cJXString& line)
{
    const std::string_view text(line.Data(), line.Strlen());
    const size_t comment = CommentStart(text);
    // The strings out holds already are refilled, so that a list kept from
    // line to line keeps their storage too. Most lines have a handful of
    // arguments: one allocation for all of them.
    out.reserve(8);
    size_t count = 0;
    for (size_t position = 0; position < comment; ++count)
    {
        position = SkipBlanks(text, position, comment);
        if (position == kNone)
            break;
        if (count == out.size())
            out.emplace_back();
        position = ReadArgument(text, position, comment, out[count]);
    }
    out.resize(count);
    return int32(count);
}

cJXString FirstArgument(const cJXString& line)
{
    const std::string_view text(line.Data(), line.Strlen());
    const size_t comment = CommentStart(text);
    cJXString argument;
    if (const size_t position = SkipBlanks(text, 0, comment); position != kNone)
        ReadArgument(text, position, comment, argument);
    return argument;
}

bool FirstArgumentIsOneOf(const cJXString& line, std::initializer_list<std::string_view> names)
{
    const std::string_view text(line.Data(), line.Strlen());
    const size_t start = std::min(kWhiteSpaceSet.FindFirstIn(text, 0, false), text.size());
    const size_t stop = kStopSet.FindFirstIn(text, start, true);
    cJXString argument;
    std::string_view first;
    // A word that ends at a blank or the line's end, with no quote or bracket
    // in it, is the argument as it stands (a comment starting inside it
    // included, as ReadWord takes it); a blank line or a leading '#' has none.
    if (start == text.size() || text[start] == kComment[0])
        first = {};
    else if (stop == kNone || kWhiteSpaceSet.Has(text[stop]))
        first = text.substr(start, std::min(stop, text.size()) - start);
    else
    {
        argument = FirstArgument(line);
        first = std::string_view(argument.Data(), argument.Strlen());
    }
    // Compared as C texts, up to a NUL.
    first = first.substr(0, first.find('\0'));
    for (std::string_view name : names)
        if (first == name)
            return true;
    return false;
}

int32 CountArguments(const cJXString& line)
{
    tArgumentList arguments;
    return SplitIntoArguments(arguments, line);
}

int32 FindSwitchIndex(const tArgumentList& arguments, const char* name)
{
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const cJXString& argument = arguments[i];
        if (argument.Strlen() >= 1 && argument.ToChar()[0] == '-' &&
            std::strcmp(argument.ToChar() + 1, name) == 0)
            return int32(i);
    }
    return -1;
}

int32 FindNonSwitchIndices(tIndexList& out, const tArgumentList& arguments, int32 minimum)
{
    out.clear();
    for (size_t i = 1; i < arguments.size() && !IsSwitch(arguments[i]); ++i)
        out.push_back(int32(i));
    if (int32(out.size()) < minimum)
        throw cParseError("Expecting at least %d arguments", minimum);
    return int32(out.size());
}

namespace
{
// Marks the switch handled and answers how many arguments follow it up to
// the next switch; fewer than minimum throws.
int32 TakeSwitch(tArgumentList& arguments, int32 found, const char* name, int32 minimum)
{
    arguments[found].Replace(0, "+", 1);
    size_t end = size_t(found) + 1;
    while (end < arguments.size() && !IsSwitch(arguments[end]))
        ++end;
    const int32 count = int32(end - size_t(found) - 1);
    if (count < minimum)
        throw cParseError("Expecting at least %d arguments for -%s", minimum, name);
    return count;
}
} // namespace

bool FindSwitchArgumentIndices(tIndexList& out, tArgumentList& arguments, const char* name, int32 minimum)
{
    out.clear();
    const int32 found = FindSwitchIndex(arguments, name);
    if (found < 0)
        return false;
    const int32 count = TakeSwitch(arguments, found, name, minimum);
    for (int32 i = 1; i <= count; ++i)
        out.push_back(found + i);
    return true;
}

int32 FindSwitchArgument(tArgumentList& arguments, const char* name)
{
    return TakeSwitchArgument(arguments, FindSwitchIndex(arguments, name), name);
}

int32 TakeSwitchArgument(tArgumentList& arguments, int32 found, const char* name)
{
    if (found < 0)
        return -1;
    TakeSwitch(arguments, found, name, 1);
    return found + 1;
}

bool UnhandledSwitchesArePresent(const tArgumentList& arguments)
{
    for (size_t i = 1; i < arguments.size(); ++i)
        if (IsUnhandledSwitch(arguments[i]))
            return true;
    return false;
}

bool FindUnhandledSwitchIndices(tIndexList& out, const tArgumentList& arguments)
{
    out.clear();
    for (size_t i = 1; i < arguments.size(); ++i)
        if (IsUnhandledSwitch(arguments[i]))
            out.push_back(int32(i));
    return !out.empty();
}

cJXString NextToken(cJXString& text, const char* delimiters)
{
    const std::string_view whole(text.Data(), text.Strlen());
    const size_t found = delimiters && *delimiters ? whole.find_first_of(delimiters) : kNone;
    cJXString token;
    if (found == kNone)
    {
        token = text;
        text.Resize(0);
        return token;
    }
    token.FromChar(whole.data(), uint32(found));
    text = cJXString(text, found + 1, whole.size() - found - 1);
    return token;
}
} // namespace nKZRes
