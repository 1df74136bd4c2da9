// Reading a page's text into tokens: runs of text, tags with their
// attributes, the end; and named character references.
#include "HBFrame/HBWWW/HTMLText.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/eHTMLToken.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"

#include <cctype>
#include <string_view>

namespace
{
constexpr std::string_view kHTMLCommentOpen = "<!--";
constexpr std::string_view kHTMLCommentClose = "-->";
constexpr int32 kHTMLCodePageLatin1 = 28591;

// The Latin-1 names HTML 4.01 gives the characters from 160 up, in order.
constexpr const char* kHTMLLatin1Entities[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};
constexpr uint32 kHTMLFirstLatin1Entity = 160;

struct tHTMLAsciiEntity
{
    const char* name;
    uint32 code;
};
constexpr tHTMLAsciiEntity kHTMLAsciiEntities[] = {{"quot", 34}, {"amp", 38}, {"lt", 60}, {"gt", 62}};

bool IsAttributeNameChar(char c)
{
    return std::isalpha(uint8(c)) != 0 || c == '-' || c == '/';
}

int32 SkipSpaces(const cJXString& text, int32 pos)
{
    while (pos < int32(text.Strlen()) && HTMLIsSpace(text, pos))
        pos = HTMLAdvance(text, pos);
    return pos;
}

cJXString Slice(const cJXString& text, uint64 from, uint64 to)
{
    return text.Mid(from, to > from ? to - from : 0);
}
} // namespace

void cHTMLDocument::MoveTo(uint64 position)
{
    mpReader->SetPosition(std::min(position, DocumentEnd()));
}

bool cHTMLDocument::AtComment() const
{
    return HTMLView(msDocument).substr(ReadPos()).starts_with(kHTMLCommentOpen);
}

void cHTMLDocument::SkipComment()
{
    const uint64 close = HTMLView(msDocument).find(kHTMLCommentClose, ReadPos() + kHTMLCommentOpen.size());
    MoveTo(close == std::string_view::npos ? DocumentEnd() : close + kHTMLCommentClose.size());
}

bool cHTMLDocument::ParseCDATA()
{
    msText.Resize(0);
    while (!AtDocumentEnd())
    {
        const uint64 open = HTMLView(msDocument).find('<', ReadPos());
        if (open == std::string_view::npos)
        {
            msText.Append(Slice(msDocument, ReadPos(), DocumentEnd()));
            MoveTo(DocumentEnd());
            break;
        }
        if (open == ReadPos())
        {
            if (!AtComment())
                break;
            SkipComment();
            continue;
        }
        msText.Append(Slice(msDocument, ReadPos(), open));
        MoveTo(open);
    }
    return msText.Strlen() != 0;
}

uint64 cHTMLDocument::FindTagEnd()
{
    if (ReadPos() >= mnNoTagEndFrom)
        return DocumentEnd();
    const uint64 close = HTMLView(msDocument).find('>', ReadPos());
    if (close != std::string_view::npos)
        return close;
    mnNoTagEndFrom = ReadPos();
    return DocumentEnd();
}

void cHTMLDocument::GetToken(bool skipText)
{
    if (mbReuseToken)
    {
        mbReuseToken = false;
        if (!skipText || mCurrentToken != kHTMLTokenText)
            return;
    }
    mCurrentToken = kHTMLTokenNone;
    for (;;)
    {
        const bool text = ParseCDATA();
        if (text && !skipText)
        {
            mCurrentToken = kHTMLTokenText;
            return;
        }
        if (AtDocumentEnd())
        {
            mCurrentToken = kHTMLTokenEndOfDocument;
            return;
        }
        if (AtComment())
        {
            SkipComment();
            continue;
        }
        // ParseCDATA stopped at a "<" that opens no comment.
        MoveTo(ReadPos() + 1);
        if (AtDocumentEnd())
            return;
        const uint64 close = FindTagEnd();
        if (close >= DocumentEnd())
            return;
        cJXString rest, tag = Slice(msDocument, ReadPos(), close);
        MoveTo(close + 1);
        SplitTag(tag, rest);
        msTagName = tag;
        msTagAttributes = rest;
        mCurrentToken = LookUpTag(msTagName);
        ParseAttributeList();
        return;
    }
}

void cHTMLDocument::SplitTag(cJXString& tag, cJXString& rest)
{
    int32 space = 0;
    while (space < int32(tag.Strlen()) && !HTMLIsSpace(tag, space))
        space = HTMLAdvance(tag, space);
    if (space < int32(tag.Strlen()))
    {
        rest = tag.Mid(uint64(space) + 1, tag.Strlen());
        tag.Resize(uint32(space));
    }
    else
        rest.Resize(0);
    StripWhiteSpace(tag);
    tag.MakeUpper();
    StripWhiteSpace(rest);
}

void cHTMLDocument::StripWhiteSpace(cJXString& text)
{
    int32 end = int32(text.Strlen());
    while (end > 0 && HTMLIsSpace(text, end - 1))
        --end;
    text.Resize(uint32(end));
    text.Erase(0, uint32(SkipSpaces(text, 0)));
}

void cHTMLDocument::ParseAttributeList()
{
    if (mCurrentToken == kHTMLTokenDocType)
        return;
    mAttributes.clear();
    StripWhiteSpace(msTagAttributes);
    int32 pos = 0;
    while (pos < int32(msTagAttributes.Strlen()) && mAttributes.size() < kMaxAttributes)
    {
        if (HTMLIsSpace(msTagAttributes, pos))
            pos = HTMLAdvance(msTagAttributes, pos);
        else
            ReadAttribute(msTagAttributes, pos);
    }
    msTagAttributes.Resize(0);
}

void cHTMLDocument::ReadAttribute(const cJXString& text, int32& pos)
{
    const int32 length = int32(text.Strlen());
    const int32 start = pos;
    pos = HTMLAdvance(text, pos);
    while (pos < length && IsAttributeNameChar(text.Data()[pos]))
        ++pos;
    cJXString name = Slice(text, uint64(start), uint64(pos)), value;
    pos = SkipSpaces(text, pos);
    if (pos < length && text.Data()[pos] == '=')
    {
        ++pos;
        const char quote = pos < length ? text.Data()[pos] : 0;
        if (quote == '"' || quote == '\'')
        {
            const uint64 close = HTMLView(text).find(quote, uint64(pos) + 1);
            const uint64 end = close == std::string_view::npos ? uint64(length) : close;
            value = Slice(text, uint64(pos) + 1, end);
            pos = int32(std::min<uint64>(end + 1, uint64(length)));
        }
        else
        {
            // The value's first character is taken whatever it is, so a
            // blank right after "=" begins the value.
            const int32 valueStart = pos;
            if (pos < length)
                pos = HTMLAdvance(text, pos);
            while (pos < length && !HTMLIsSpace(text, pos))
                pos = HTMLAdvance(text, pos);
            value = Slice(text, uint64(valueStart), uint64(pos));
        }
    }
    if (name.BeginsWith("\"", 1) && name.EndsWith("\"", 1))
        name = Slice(name, 1, name.Strlen() - 1);
    name.MakeUpper();
    if (name.Strlen() != 0)
        mAttributes.emplace(name, value);
}

bool cHTMLDocument::FindAttribute(const char* name, cJXString& value, bool remove)
{
    const auto found = mAttributes.find(cJXString(name));
    if (found == mAttributes.end())
    {
        value.Resize(0);
        return false;
    }
    value = found->second;
    if (remove)
        mAttributes.erase(found);
    return true;
}

bool cHTMLDocument::SkipUntilToken(uint32 token)
{
    for (;;)
    {
        if (AtDocumentEnd() && !mbReuseToken)
            return false;
        GetToken(false);
        if (mCurrentToken == token)
            return true;
        if (mCurrentToken == kHTMLTokenEndOfDocument)
            return false;
    }
}

void cHTMLDocument::SkipDocumentWhitespace()
{
    uint64 pos = ReadPos();
    while (pos < DocumentEnd() && HTMLIsSpace(msDocument, int(pos)))
        pos = uint64(HTMLAdvance(msDocument, int(pos)));
    MoveTo(pos);
}

cJXString cHTMLDocument::Latin1Character(uint8 code)
{
    cJXString text;
    ConvertStringEncoding(&code, 1, kHTMLCodePageLatin1, text);
    return text;
}

cJXString cHTMLDocument::GetStringForEscape(const cJXString& name)
{
    if (mEscapeMap.empty())
    {
        uint32 code = kHTMLFirstLatin1Entity;
        for (const char* entity : kHTMLLatin1Entities)
            mEscapeMap.emplace(cJXString(entity), code++);
        for (const tHTMLAsciiEntity& entity : kHTMLAsciiEntities)
            mEscapeMap.emplace(cJXString(entity.name), entity.code);
    }
    const auto found = mEscapeMap.find(name);
    if (found == mEscapeMap.end())
        return cJXString(kUnknownEscape);
    return Latin1Character(uint8(found->second));
}
