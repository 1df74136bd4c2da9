/*
 * Keeps a command line both as one text and as a list of arguments, and looks up switches in the
 * list. Split turns the text into arguments at construction; InsertArgument and EraseArgument
 * change the list and then call Join, which rewrites the text. The searches hand a predicate to
 * FirstArgumentFrom and get the first matching index or -1. A letter switch carries its value
 * directly after the letter, as in -r800, while a named switch puts a colon between them, as in
 * /res:800.
 */
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"

#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "HBFrame/Jaxell/Text/JXFieldSplitter.h"

#include <algorithm>

namespace
{
// Carriage returns are ordinary characters in a command line.
bool IsWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool IsLeadCharacter(char c)
{
    return c == '-' || c == '/' || c == '\\';
}

// Changes ASCII letters only, so the result does not depend on the locale and other bytes pass
// through as they are.
char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

struct WhitespaceRules
{
    static bool IsBlank(char c) { return IsWhitespace(c); }
    static bool IsDelimiter(char c) { return IsWhitespace(c); }
    static bool TrimsFieldEnd() { return false; }
};

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

// The value's enclosing quotes of either kind, not necessarily matching.
void StripValueQuotes(const char*& value, uint32& length)
{
    // The length must be at least 1, because value[length - 1] is read; GetIndexOfValueSwitch
    // ensures it by refusing an empty value.
    if (!IsQuote(value[0]) || !IsQuote(value[length - 1]))
        return;
    // A lone quote is both the first and the last character. Taking 2 from a length of 1 would
    // wrap around, so the value becomes empty here.
    if (length == 1)
    {
        length = 0;
        return;
    }
    ++value;
    length -= 2;
}

// arg is a lead character followed by name, compared without regard to case.
bool NamesSwitch(const cJXString& arg, const cIHBString& name)
{
    // The length test comes first: it guarantees that a lead character exists to be read, and it
    // keeps -resize from matching the name res.
    return arg.Strlen() == name.Strlen() + 1 && IsLeadCharacter(arg.Data()[0]) &&
           name.IsEqual(arg.Data() + 1, name.Strlen(), false);
}
} // namespace

cJXCmdLine::cJXCmdLine(const char* text) : mText(text ? text : "")
{
    Split();
}

cJXCmdLine::cJXCmdLine(const cIHBCmdLine& other)
{
    // The text and the arguments are taken separately, so the other's own division into arguments
    // is kept rather than split anew.
    other.GetCommandLineText(mText);
    // A negative argc() would turn into an enormous size_t, hence the floor of 0.
    mArguments.reserve(size_t(std::max(other.argc(), 0)));
    for (int32 i = 0; i < other.argc(); ++i)
        mArguments.emplace_back(other.argv(i));
}

// The reference count is not copied: the new object starts at 0, whatever the other holds.
cJXCmdLine::cJXCmdLine(const cJXCmdLine& other)
    : cIHBCmdLine(), mArguments(other.mArguments), mText(other.mText)
{
}

cJXCmdLine& cJXCmdLine::operator=(const cJXCmdLine& other)
{
    mArguments = other.mArguments;
    mText = other.mText;
    return *this;
}

bool cJXCmdLine::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBCmdLine::kIID)
        return false;
    *out = static_cast<cIHBCmdLine*>(this);
    AddRef();
    return true;
}

uint32 cJXCmdLine::AddRef()
{
    return ++mRefCount;
}

uint32 cJXCmdLine::Release()
{
    // The result is kept in a local because no member may be read after the delete.
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
        delete this;
    return remaining;
}

int32 cJXCmdLine::argc() const
{
    return int32(mArguments.size());
}

const char* cJXCmdLine::argv(int32 index) const
{
    // An index out of range gives the text of mEmpty, through operator[].
    return (*this)[index].ToChar();
}

const cJXString& cJXCmdLine::operator[](int32 index) const
{
    // The reference returned below points into mArguments, so inserting or erasing an argument can
    // invalidate it.
    if (index < 0 || index >= argc())
        return mEmpty;
    return mArguments[size_t(index)];
}

bool cJXCmdLine::GetCommandLineText(cIHBString& out) const
{
    out.Copy(mText);
    return true;
}

template <class Matches> int32 cJXCmdLine::FirstArgumentFrom(int32 first, Matches&& matches) const
{
    // A negative start counts as 0, and a start past the end finds nothing. To find repeated
    // switches, pass the previous index plus 1.
    for (int32 i = std::max(first, 0); i < argc(); ++i)
    {
        if (matches(mArguments[size_t(i)]))
            return i;
    }
    return -1;
}

int32 cJXCmdLine::Find(const cIHBString& s, bool caseSensitive) const
{
    return FirstArgumentFrom(0, [&](const cJXString& arg) { return arg.IsEqual(s, caseSensitive); });
}

int32 cJXCmdLine::FindSubString(const cIHBString& s, bool caseSensitive) const
{
    // An empty argument does not match, whatever s is.
    return FirstArgumentFrom(
        0, [&](const cJXString& arg)
        { return arg.Strlen() > 0 && arg.Find(s, 0, caseSensitive) != cIHBString::kNotFound; });
}

bool cJXCmdLine::IsSwitchPresent(char letter, cIHBString& value, bool stripQuotes) const
{
    // Only '-' leads here, and anything may follow the letter: for 'r', -r800 gives "800", -R
    // gives an empty value, and -run also matches, giving "un".
    const int32 index = FirstArgumentFrom(0,
                                          [&](const cJXString& arg) {
                                              return arg.Strlen() >= 2 && arg.Data()[0] == '-' &&
                                                     AsciiLower(arg.Data()[1]) == AsciiLower(letter);
                                          });
    if (index < 0)
        return false;
    const cJXString& arg = mArguments[size_t(index)];
    const char* rest = arg.Data() + 2;
    uint32 length = arg.Strlen() - 2;
    // Only a pair of double quotes is removed, unlike in StripValueQuotes. The length test keeps a
    // single quote from counting as both ends.
    if (stripQuotes && length >= 2 && rest[0] == '"' && rest[length - 1] == '"')
    {
        ++rest;
        length -= 2;
    }
    value.FromChar(rest, length);
    return true;
}

int32 cJXCmdLine::GetIndexOfSwitch(char letter, int32 first) const
{
    return FirstArgumentFrom(first,
                             [&](const cJXString& arg)
                             {
                                 // The argument must be exactly two characters, so /r is found
                                 // here but -r800 is not; the value form above does the opposite
                                 // for both.
                                 return arg.Strlen() == 2 && IsLeadCharacter(arg.Data()[0]) &&
                                        AsciiLower(arg.Data()[1]) == AsciiLower(letter);
                             });
}

bool cJXCmdLine::IsSwitchPresent(const cIHBString& name) const
{
    cJXString scratch;
    // Either form counts as present, /res or /res:800. The value is written to scratch and
    // dropped.
    return GetIndexOfSwitch(name, 0) >= 0 || IsSwitchPresent(name, scratch, true);
}

int32 cJXCmdLine::GetIndexOfValueSwitch(const cIHBString& name) const
{
    const uint32 nameLength = name.Strlen();
    // Without this an empty name could match an argument such as -:x.
    if (nameLength == 0)
        return -1;
    return FirstArgumentFrom(0,
                             [&](const cJXString& arg)
                             {
                                 // The 3 covers the lead character, the colon and at least one
                                 // character of value: for res, -res:8 has the required 6
                                 // characters, while -res: has 5 and is passed over.
                                 return arg.Strlen() >= nameLength + 3 && IsLeadCharacter(arg.Data()[0]) &&
                                        arg.Data()[nameLength + 1] == ':' &&
                                        name.IsEqual(arg.Data() + 1, nameLength, false);
                             });
}

bool cJXCmdLine::IsSwitchPresent(const cIHBString& name, cIHBString& value, bool stripQuotes) const
{
    const int32 index = GetIndexOfValueSwitch(name);
    if (index < 0)
        return false;
    const uint32 nameLength = name.Strlen();
    const cJXString& arg = mArguments[size_t(index)];
    // Skips the lead character, the name and the colon: in /res:800 the value starts at offset 5
    // and has 8 - 3 - 2 = 3 characters.
    const char* text = arg.Data() + nameLength + 2;
    uint32 length = arg.Strlen() - nameLength - 2;
    if (stripQuotes)
        StripValueQuotes(text, length);
    value.FromChar(text, length);
    return true;
}

int32 cJXCmdLine::GetIndexOfSwitch(const cIHBString& name, int32 first) const
{
    return FirstArgumentFrom(first, [&](const cJXString& arg) { return NamesSwitch(arg, name); });
}

bool cJXCmdLine::InsertArgument(const cIHBString& arg, int32 index)
{
    // A negative index inserts at the front and one past the end appends: with 3 arguments, index
    // 99 becomes 3.
    const int32 position = std::clamp(index, 0, argc());
    mArguments.emplace(mArguments.begin() + position, arg);
    Join();
    return true;
}

bool cJXCmdLine::EraseArgument(int32 index)
{
    if (index < 0 || mArguments.empty())
        return false;
    mArguments.erase(mArguments.begin() + std::min(index, argc() - 1));
    Join();
    return true;
}

void cJXCmdLine::Split()
{
    mArguments.clear();
    nJXFieldSplitter::Split(mText.Data(), mText.Strlen(), ~uint32(0), WhitespaceRules(),
                            [&](nJXFieldSplitter::Span field)
                            { mArguments.emplace_back().FromChar(field.bytes, field.length); });
}

void cJXCmdLine::Join()
{
    cJXString text;
    for (const cJXString& arg : mArguments)
    {
        // Compares addresses, not contents, so an argument equal to the first one still gets its
        // separating space.
        if (&arg != &mArguments.front())
            text.Append(" ", 1);
        // Only an argument containing whitespace is quoted: the arguments a b and c are joined as
        // "a b" c.
        const bool quoted = std::any_of(arg.Data(), arg.Data() + arg.Strlen(), IsWhitespace);
        if (quoted)
            text.Append("\"", 1);
        text.Append(arg);
        if (quoted)
            text.Append("\"", 1);
    }
    mText = text;
}
