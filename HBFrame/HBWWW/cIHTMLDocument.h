#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"

class cHBWinHTML;
class cHTMLAnchor;
class cHTMLBODY;
class cIHBString;
class cIHBWWWSystem;
class cJXString;

// A parsed page as its window sees it.
class cIHTMLDocument : public cIHBMessageTarget2
{
public:
    static constexpr uint32 kIID = 0xE0ECA23A;

    virtual ~cIHTMLDocument() = default;
    // The source text.
    virtual const cJXString& GetDocument() const = 0;
    virtual void SetDocument(const cJXString& text) = 0;
    // Copies min(count, 7) sizes, zeroes the rest of count; the number copied.
    virtual int32 GetFontSizeTable(uint32* sizes, int32 count) const = 0;
    virtual void SetFontSizeTable(const uint32* sizes, int32 count) = 0;
    // False when the text does not parse.
    virtual bool ParseSGMLElements(const cJXString& text) = 0;
    virtual bool ParseSGMLDocumentType() = 0;
    virtual bool ParseHTMLDocument() = 0;
    virtual bool ParseTextDocument() = 0;
    virtual cHTMLBODY* Body() = 0;
    // The anchor of that name (compared case-sensitively), or null.
    virtual cHTMLAnchor* FindAnchor(const cIHBString& name) = 0;
    virtual bool IsPageLayoutDone() const = 0;
    virtual void MarkPageLayoutStatus(bool done) = 0;
    virtual bool InvalidateVisual() = 0;
    virtual uint32 GetActiveLinkColor() const = 0;
    virtual uint32 GetVisitedLinkColor() const = 0;
    virtual bool IsBlinkingPresent() const = 0;
    virtual bool GetBaseURL(cJXString& out) const = 0;
    virtual void GetDefaultVariableWidthFontInfo(cJXString& face, uint32& size) const = 0;
    virtual void GetDefaultFixedWidthFontInfo(cJXString& face, uint32& size) const = 0;
    // Binds the document to its window and web system, with a reference to
    // each, until Shutdown.
    virtual bool Init(cHBWinHTML* window, cIHBWWWSystem* web, const cJXString& baseURL) = 0;
    virtual bool Shutdown() = 0;
};
