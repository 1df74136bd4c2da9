// The top of a page: HTML or plain text, the head, the body, and the text
// state the element rules share.
#include "HBFrame/HBWWW/HTMLText.h"
#include "HBFrame/HBWWW/cHTMLBODY.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/cHTMLLink.h"
#include "HBFrame/HBWWW/cHTMLMETA.h"
#include "HBFrame/HBWWW/cHTMLShared.h"
#include "HBFrame/HBWWW/cHTMLTextSegment.h"
#include "HBFrame/HBWWW/eHTMLToken.h"
#include "HBFrame/Jaxell/Files/cJXURL.h"

#include <iterator>
#include <string_view>

namespace
{
// Tokens the structure tests by name.
uint32 Token(const char* name)
{
    return cHTMLDocument::TagToken(name);
}

bool IsIn(const cHTMLDocument::tFirstSet& set, uint32 token)
{
    return cHTMLDocument::IsInSet(set, token);
}

cJXString FromView(std::string_view text)
{
    cJXString result;
    result.FromChar(text.data(), uint32(text.size()));
    return result;
}

// No token has this number: the body's content runs to the end.
constexpr uint32 kHTMLNoEndToken = ~uint32(0);

} // namespace

void cHTMLDocument::ClearParse()
{
    mpBody.reset();
    mAnchors.clear();
    mMETAList.clear();
    mLINKList.clear();
    msTitle.Resize(0);
    mbReuseToken = false;
    mCurrentToken = kHTMLTokenNone;
    mnNoTagEndFrom = ~uint64(0);
    mnNestingDepth = 0;
    mAttributes.clear();
}

bool cHTMLDocument::ParseSGMLElements(const cJXString& text)
{
    if (text.Strlen() > kMaxPageSize)
        return false;
    SetDocument(text);
    ClearParse();
    ParseCDATA();
    GetToken(false);
    if (mCurrentToken == Token("HTML"))
    {
        ParseHTMLElements();
        return true;
    }
    if (mCurrentToken == kHTMLTokenDocType)
        return ParseSGMLDocumentType();
    msText.Resize(0);
    MoveTo(0);
    return ParseTextDocument();
}

bool cHTMLDocument::ParseSGMLDocumentType()
{
    cJXString kind = msTagAttributes.Left(4);
    kind.MakeUpper();
    if (HTMLView(kind) != "HTML")
        return false;
    ReadHTMLVersion();
    return ParseHTMLDocument();
}

void cHTMLDocument::ReadHTMLVersion()
{
    // "HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN"": 4.01 and EN.
    const std::string_view text = HTMLView(msTagAttributes);
    const size_t open = text.find('"');
    const size_t close = open == std::string_view::npos ? open : text.find('"', open + 1);
    if (close == std::string_view::npos)
        return;
    const std::string_view identifier = text.substr(open + 1, close - open - 1);
    const size_t language = identifier.rfind("//");
    if (language != std::string_view::npos)
        msDTDLanguage = FromView(identifier.substr(language + 2));
    constexpr std::string_view kDTD = "DTD HTML ";
    const size_t version = identifier.find(kDTD);
    if (version == std::string_view::npos)
        return;
    const std::string_view rest = identifier.substr(version + kDTD.size());
    msHTMLVersion = FromView(rest.substr(0, rest.find_first_of(" /")));
}

bool cHTMLDocument::ParseHTMLDocument()
{
    SkipDocumentWhitespace();
    ParseCDATA();
    GetToken(false);
    if (mCurrentToken != Token("HTML"))
        return false;
    ParseHTMLElements();
    return true;
}

void cHTMLDocument::MakeBody()
{
    mAnchors.clear();
    mpBody = std::make_unique<cHTMLBODY>(sUnvisitedLinkColor, sVisitedLinkColor, sActiveLinkColor);
}

bool cHTMLDocument::ParseHTMLElements()
{
    MakeBody();
    SkipDocumentWhitespace();
    if (mCurrentToken == Token("HTML"))
        GetToken(false);
    ParseHEAD();
    SkipDocumentWhitespace();
    GetToken(false);
    ParseBODY();
    KeepAnchorsInTree();
    GetToken(true);
    if (mCurrentToken != Token("/HTML"))
        PushBackToken();
    return true;
}

bool cHTMLDocument::ParseHEAD()
{
    if (mCurrentToken == Token("HEAD"))
        GetToken(true);
    for (;; GetToken(true))
    {
        const uint32 token = mCurrentToken;
        if (token == Token("/HEAD"))
            return true;
        if (token == Token("TITLE"))
            ParseTITLE();
        else if (token == Token("BASE"))
            ParseBASE();
        else if (token == Token("META"))
            ParseMETA();
        else if (token == Token("LINK"))
            ParseLINK();
        else if (token == Token("STYLE") || token == Token("OBJECT") || token == Token("SCRIPT"))
            SkipUntilToken(token + 1);
        else if (token != Token("ISINDEX"))
        {
            PushBackToken();
            return true;
        }
    }
}

bool cHTMLDocument::ParseTITLE()
{
    GetToken(false);
    if (mCurrentToken == kHTMLTokenText)
    {
        msTitle = msText;
        GetToken(true);
    }
    if (mCurrentToken == Token("/TITLE"))
        return true;
    PushBackToken();
    return false;
}

bool cHTMLDocument::ParseBASE()
{
    cJXString href;
    if (FindAttribute("HREF", href, true))
        SetBaseURL(href);
    return true;
}

bool cHTMLDocument::ParseMETA()
{
    auto meta = std::make_unique<cHTMLMETA>();
    cJXString value;
    if (FindAttribute("NAME", value, true))
        meta->mNAME = value;
    if (FindAttribute("HTTP-EQUIV", value, true))
        meta->mHTTPEQUIV = value;
    if (!FindAttribute("CONTENT", value, true))
        return true;
    meta->mCONTENT = value;
    mMETAList.push_back(std::move(meta));
    return true;
}

cJXString cHTMLDocument::Resolved(const cJXString& href) const
{
    cJXURL url{cJXString()};
    url.ChangeURL(href, mpBaseURL.get());
    return url.GetFullURL();
}

bool cHTMLDocument::ParseLINK()
{
    cJXString value;
    if (!FindAttribute("HREF", value, true))
        return true;
    auto link = std::make_unique<cHTMLLink>();
    link->msHREF = value;
    if (mpBaseURL)
        link->mAbsoluteHREF = Resolved(value);
    link->mbForward = !FindAttribute("REV", value, true);
    if (FindAttribute("TITLE", value, true))
        link->mTITLE = value;
    mLINKList.push_back(std::move(link));
    return true;
}

void cHTMLDocument::ApplyBODYAttributes()
{
    cJXString value;
    if (FindAttribute("BACKGROUND", value, true) && mpBaseURL)
        RequestImage(mpBody.get(), Resolved(value));
    if (FindAttribute("BGCOLOR", value, true))
    {
        cJXColor colour(cHTMLShared::kOpaque);
        cHTMLShared::SetColor(value, colour);
        mpBody->mBackgroundColor = colour;
    }
    if (FindAttribute("LINK", value, true))
        mpBody->SetLINK(value);
    if (FindAttribute("ALINK", value, true))
        mpBody->SetALINK(value);
    if (FindAttribute("VLINK", value, true))
        mpBody->SetVLINK(value);
    if (FindAttribute("TEXT", value, true))
    {
        mFont.mnColor = cHTMLShared::NativeColor(value);
        mFont.mbLinkText = false;
    }
    if (FindAttribute("BGPROPERTIES", value, true))
        mpBody->mbFixedBackground = true;
}

bool cHTMLDocument::ParseBODY()
{
    ApplyBODYAttributes();
    if (mCurrentToken == Token("BODY"))
        GetToken(false);
    return ParseFlowContent(*mpBody, kHTMLNoEndToken);
}

bool cHTMLDocument::ParseFlowContent(cHTMLContainerElement& parent, uint32 endToken)
{
    for (bool going = true; going; GetToken(false))
    {
        const uint32 token = mCurrentToken;
        if (token == endToken)
            return true;
        if (token == kHTMLTokenEndOfDocument)
        {
            PushBackToken();
            return true;
        }
        if (IsIn(sFirstBLOCK, token))
            going = ParseBLOCK(parent);
        else if (token == Token("SCRIPT"))
            going = SkipUntilToken(Token("/SCRIPT"));
        else if (IsIn(sFirstINLINE, token))
            going = ParseINLINE(parent);
        // Anything else here is ignored: stray end tags, unknown tags.
    }
    // A rule failed: what follows is not read.
    if (mCurrentToken != Token("/BODY"))
        PushBackToken();
    return false;
}

bool cHTMLDocument::ParseINLINE(cHTMLContainerElement& parent)
{
    if (mCurrentToken == kHTMLTokenText)
    {
        InsertTextSegment(msText, parent);
        return true;
    }
    if (!IsIn(sFirstINLINE, mCurrentToken))
        return false;
    return ParseNested(&cHTMLDocument::ParseInlineElement, parent);
}

bool cHTMLDocument::ParseBLOCK(cHTMLContainerElement& parent)
{
    const uint32 token = mCurrentToken;
    if (!IsIn(sFirstBLOCK, token))
        return false;
    // Their content is dropped.
    if (token == Token("NOSCRIPT") || token == Token("FIELDSET") || token == Token("ADDRESS"))
        return SkipUntilToken(token + 1);
    return ParseNested(&cHTMLDocument::ParseBlockElement, parent);
}

bool cHTMLDocument::ParseFLOW(cHTMLContainerElement& parent)
{
    if (IsIn(sFirstINLINE, mCurrentToken))
        return ParseINLINE(parent);
    return ParseBLOCK(parent);
}

bool cHTMLDocument::ParseNested(bool (cHTMLDocument::*rule)(cHTMLContainerElement&),
                                cHTMLContainerElement& parent)
{
    // Too deep: the tag is not opened and its content stays in parent.
    if (mnNestingDepth >= kMaxNesting)
        return true;
    ++mnNestingDepth;
    const bool result = (this->*rule)(parent);
    --mnNestingDepth;
    return result;
}

bool cHTMLDocument::ParseTextDocument()
{
    MakeBody();
    PushFont();
    mFont.mbPreformatted = true;
    InsertTextSegment(msDocument, *mpBody);
    MoveTo(DocumentEnd());
    PopFont();
    return true;
}

void cHTMLDocument::InsertTextSegment(cJXString& text, cHTMLContainerElement& parent)
{
    parent.Insert(new cHTMLTextSegment(this, text, mFont, mOutputStyle));
}

void cHTMLDocument::PushFont()
{
    mFontStack.push_back(mFont);
}

void cHTMLDocument::PopFont()
{
    if (mFontStack.empty())
        return;
    mFont = std::move(mFontStack.back());
    mFontStack.pop_back();
}

cHTMLDocument::tOutputStyle cHTMLDocument::MakeOutputStyle(cJXString& text)
{
    text.MakeUpper();
    if (HTMLView(text) == "CENTER")
        return cHTMLInlineElement::kOutputCentered;
    if (HTMLView(text) == "RIGHT")
        return cHTMLInlineElement::kOutputRight;
    return cHTMLInlineElement::kOutputLeft;
}

uint32 cHTMLDocument::MakeRelativeToTextAlignmentStyle(cJXString& text)
{
    text.MakeUpper();
    constexpr const char* kAlignments[] = {"LEFT", "RIGHT", "TOP", "MIDDLE"};
    for (uint32 index = 0; index < std::size(kAlignments); ++index)
        if (HTMLView(text) == kAlignments[index])
            return index;
    return 4;
}
