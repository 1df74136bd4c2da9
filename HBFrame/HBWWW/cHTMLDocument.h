#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWWW/cHTMLInlineElement.h"
#include "HBFrame/HBWWW/cIHBWWWSystem.h"
#include "HBFrame/HBWWW/cIHTMLDocument.h"
#include "HBFrame/HBWWW/tFontAttributes.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

class cHTMLContainerElement;
class cHTMLImageRequester;
class cHTMLLink;
class cHTMLList;
class cHTMLMAP;
class cHTMLMETA;
class cHTMLSELECT;
class cHTMLTABLE;
class cHTMLTD;
class cHTMLTR;
class cIHBBuffer;
class cIHBGraphicSystem;

// The document behind an HTML window: the page's text, the element tree
// parsed from it, and the vocabulary and images all pages share.
class cHTMLDocument : public cIHTMLDocument
{
public:
    // Sums the key's bytes as signed values: tag names are short and
    // upper-case, so this spreads them well enough.
    struct cJXStringHash
    {
        uint32 operator()(const cJXString& key) const;
    };
    struct cJXStringEqual
    {
        bool operator()(const cJXString& a, const cJXString& b) const { return a.IsEqual(b, true); }
    };
    struct cJXStringLess
    {
        bool operator()(const cJXString& a, const cJXString& b) const { return a.CompareTo(b, true) < 0; }
    };

    enum tBulletStyle : uint32
    {
        kBulletDisc = 0,
        kBulletCircle = 1,
        kBulletSquare = 2,
    };

    // One cached bullet image; the cache holds one reference to it.
    struct tBulletInfo
    {
        uint32 mnDiameter = 0;
        tBulletStyle mStyle = kBulletDisc;
        uint32 mnColor = 0;
        cIHBBuffer* mpBuffer = nullptr;
    };

    // One image address of the page: its image once loaded, the elements
    // still waiting for it and the load that brings it.
    struct tURLToImageMapItem
    {
        cJXAutoRefCount<cIHBBuffer> mpBitmap;
        std::vector<cHTMLImageRequester*> mRequesters;
        uint32 mnJobID = 0;
        // Travels with the load as its custom data: a result may arrive
        // before its job number is known.
        uint32 mnRequest = 0;
    };
    using tImageMap = std::map<cJXString, tURLToImageMapItem, cJXStringLess>;

    using tTagList = std::unordered_map<cJXString, uint32, cJXStringHash, cJXStringEqual>;
    using tFirstSet = std::set<int>;

    using tOutputStyle = cHTMLInlineElement::tOutputStyle;

    static constexpr uint32 kFontSizeCount = 7;
    // No token has this number.
    static constexpr uint32 kNoToken = ~uint32(0);
    // Open elements deeper than this are not opened: their content goes
    // into the innermost open one, so no page can exhaust the stack.
    static constexpr uint32 kMaxNesting = 256;
    // A table lays out each of its cells several times, and so every table
    // inside them: tables nested deeper than this are dropped with their
    // content, so that no page takes exponential time to lay out.
    static constexpr uint32 kMaxTableNesting = 6;
    // A tag keeps this many attributes and skips the rest.
    static constexpr size_t kMaxAttributes = 256;
    // What a character reference the reader does not know becomes.
    static constexpr char kUnknownEscape[] = "?";
    static constexpr uint32 kDefaultFontSizes[kFontSizeCount] = {8, 10, 12, 14, 18, 24, 36};
    // The image factory's class; its interface is cIHBPictavoFactory's.
    static constexpr uint32 kImageFactoryClassID = 0xA2FFB5D3;
    // The image reader's class, whose interface is cIHBPictavoReader's: it
    // tells an image's size before any of it is decoded.
    static constexpr uint32 kImageReaderClassID = 0x2A316C02;
    // A page's image larger than this a side is refused and shows as a box.
    static constexpr uint32 kMaxPageImageSide = 4096;
    // Positions in a page are 32-bit: a larger page is refused whole.
    static constexpr uint32 kMaxPageSize = 16 * 1024 * 1024;

    cHTMLDocument();
    ~cHTMLDocument() override;

    // Counts by hand: its count is mnRefCount, which the document's helpers read.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool DoMessage(cIHBMessage2* message) override;

    const cJXString& GetDocument() const override { return msDocument; }
    void SetDocument(const cJXString& text) override;
    int32 GetFontSizeTable(uint32* sizes, int32 count) const override;
    void SetFontSizeTable(const uint32* sizes, int32 count) override;
    bool ParseSGMLElements(const cJXString& text) override;
    bool ParseSGMLDocumentType() override;
    bool ParseHTMLDocument() override;
    bool ParseTextDocument() override;
    cHTMLBODY* Body() override { return mpBody.get(); }
    cHTMLAnchor* FindAnchor(const cIHBString& name) override;
    bool IsPageLayoutDone() const override { return mbPageLayoutDone; }
    void MarkPageLayoutStatus(bool done) override { mbPageLayoutDone = done; }
    bool InvalidateVisual() override;
    uint32 GetActiveLinkColor() const override { return sActiveLinkColor; }
    uint32 GetVisitedLinkColor() const override { return sVisitedLinkColor; }
    bool IsBlinkingPresent() const override { return mbBlinkingPresent; }
    bool GetBaseURL(cJXString& out) const override;
    void GetDefaultVariableWidthFontInfo(cJXString& face, uint32& size) const override;
    void GetDefaultFixedWidthFontInfo(cJXString& face, uint32& size) const override;
    bool Init(cHBWinHTML* window, cIHBWWWSystem* web, const cJXString& baseURL) override;
    bool Shutdown() override;

    void SetBaseURL(const cJXString& url);
    const tFontAttributes& GetCurrentFont() const { return mFont; }

    // The tokenizer.
    // Reads the next token; with skipText, runs of text are dropped.
    void GetToken(bool skipText);
    // Makes the next GetToken give the current token again.
    void PushBackToken() { mbReuseToken = true; }
    uint32 GetCurrentToken() const { return mCurrentToken; }
    const cJXString& GetText() const { return msText; }
    // Text up to the next tag, comments dropped; true when there is some.
    bool ParseCDATA();
    // The tag's text as an upper-case name and the rest.
    static void SplitTag(cJXString& tag, cJXString& rest);
    void ParseAttributeList();
    // name must be upper-case. With remove the attribute is taken.
    bool FindAttribute(const char* name, cJXString& value, bool remove);
    static void StripWhiteSpace(cJXString& text);
    // Drops tokens up to and including token; false at the end of the page.
    bool SkipUntilToken(uint32 token);
    void SkipDocumentWhitespace();
    // The text of a named character reference; "?" for an unknown name.
    cJXString GetStringForEscape(const cJXString& name);
    // One Latin-1 character as framework text.
    static cJXString Latin1Character(uint8 code);

    // The structure of a page.
    bool ParseHTMLElements();
    bool ParseHEAD();
    bool ParseTITLE();
    bool ParseBASE();
    bool ParseMETA();
    bool ParseLINK();
    bool ParseBODY();
    bool ParseINLINE(cHTMLContainerElement& parent);
    bool ParseBLOCK(cHTMLContainerElement& parent);
    bool ParseFLOW(cHTMLContainerElement& parent);
    void InsertTextSegment(cJXString& text, cHTMLContainerElement& parent);
    void PushFont();
    void PopFont();
    // "LEFT", "CENTER", "RIGHT" as 0, 1, 2; anything else 0.
    static tOutputStyle MakeOutputStyle(cJXString& text);
    // "LEFT", "RIGHT", "TOP", "MIDDLE", "BOTTOM" as 0 to 4; anything else 4.
    static uint32 MakeRelativeToTextAlignmentStyle(cJXString& text);
    const cJXString& GetTitle() const { return msTitle; }
    const cJXString& GetHTMLVersion() const { return msHTMLVersion; }
    const cJXString& GetDTDLanguage() const { return msDTDLanguage; }
    size_t GetMETACount() const { return mMETAList.size(); }
    size_t GetLINKCount() const { return mLINKList.size(); }
    const cHTMLLink& GetLINK(size_t index) const { return *mLINKList[index]; }
    // The image at the address for the element: at once when it is loaded,
    // else when its one load for this page arrives.
    void RequestImage(cHTMLImageRequester* requester, const cJXString& address);
    // Hands a downloaded image to the elements waiting for it.
    void ResourceHasBeenDownloaded(const cIHBWWWSystem::Job* job);
    // Decodes an image file; false for a file the factory cannot read or an
    // image larger than kMaxPageImageSide a side.
    bool LoadFromImageFile(const cJXString& path, cJXAutoRefCount<cIHBBuffer>& out);
    size_t GetImageRequestCount() const { return mImageMap.size(); }

    // The image of a list bullet in the current font's colour, half its size
    // across; shared by every page. One reference for the caller; null when
    // no image could be made.
    cIHBBuffer* CreateBullet(tBulletStyle style);
    // The element parsers keep their anchors here for FindAnchor.
    void AddAnchor(cHTMLAnchor* anchor) { mAnchors.push_back(anchor); }
    bool IsInitialized() const { return mbInitialized; }

    // The block and inline element rules. Each starts at its tag, inserts
    // what it builds into parent and answers false where its end tag could
    // not be found; in the body a false answer ends the page.
    bool ParseP(cHTMLContainerElement& parent);
    bool ParsePRE(cHTMLContainerElement& parent);
    bool ParseDIV(cHTMLContainerElement& parent);
    bool ParseDIVActual(cHTMLContainerElement& parent, uint32 endToken, tOutputStyle alignment);
    bool ParseBLOCKQUOTE(cHTMLContainerElement& parent);
    bool ParseHn(cHTMLContainerElement& parent);
    bool ParseHR(cHTMLContainerElement& parent);
    bool ParseBR(cHTMLContainerElement& parent);
    bool ParseFONTSTYLE(cHTMLContainerElement& parent);
    bool ParsePHRASE(cHTMLContainerElement& parent);
    bool ParseSPECIAL(cHTMLContainerElement& parent);
    bool ParseA(cHTMLContainerElement& parent);
    bool ParseSPAN(cHTMLContainerElement& parent);
    bool ParseBLINK(cHTMLContainerElement& parent);

    // Lists, tables, forms, images and image maps.
    bool ParseLIST(cHTMLContainerElement& parent);
    bool ParseUL(cHTMLContainerElement& parent);
    bool ParseOL(cHTMLContainerElement& parent);
    // A negative number gives the item a bullet.
    bool ParseLI(cHTMLList& list, int32 number);
    bool ParseDL(cHTMLContainerElement& parent);
    bool ParseDT(cHTMLContainerElement& parent);
    bool ParseDD(cHTMLContainerElement& parent);
    bool ParseTABLE(cHTMLContainerElement& parent);
    bool ParseCOLGROUP(cHTMLTABLE& table);
    bool ParseTHEAD(cHTMLTABLE& table);
    bool ParseTFOOT(cHTMLTABLE& table);
    bool ParseTBODY(cHTMLTABLE& table);
    bool ParseTR(cHTMLTABLE& table);
    bool ParseTD(cHTMLTR& row);
    bool ParseTH(cHTMLTR& row);
    bool ParseFORM(cHTMLContainerElement& parent);
    bool ParseFORMCTRL(cHTMLContainerElement& parent);
    bool ParseINPUT(cHTMLContainerElement& parent);
    bool ParseSELECT(cHTMLContainerElement& parent);
    bool ParseOPTION(cHTMLSELECT& select);
    bool ParseIMG(cHTMLContainerElement& parent);
    bool ParseMAP(cHTMLContainerElement& parent);
    bool ParseAREA(cHTMLMAP& map);
    // An item's number as it shows: right-aligned in three places, a point
    // and a blank.
    static cJXString ListNumber(int32 number);

    // The token of an upper-case tag name.
    static uint32 TagToken(const char* name) { return LookUpTag(cJXString(name)); }
    static bool IsInSet(const tFirstSet& set, uint32 token) { return set.count(int(token)) != 0; }

    // The token of an upper-case tag name, kHTMLTokenNone when unknown.
    static uint32 LookUpTag(const cJXString& name);
    static void InitTagList();
    static void BuildFirstSets();
    static void AppendSet(tFirstSet& to, const tFirstSet& from);

    // Native colours of text and links; 0 until a screen format is known.
    static std::atomic<uint32> sColorDefault;
    static std::atomic<uint32> sVisitedLinkColor;
    static std::atomic<uint32> sUnvisitedLinkColor;
    static std::atomic<uint32> sActiveLinkColor;
    static bool sbStaticInited;
    static tTagList sTagList;
    static tFirstSet sFirstFONTSTYLE;
    static tFirstSet sFirstPHRASE;
    static tFirstSet sFirstSPECIAL;
    static tFirstSet sFirstFORMCTRL;
    static tFirstSet sFirstINLINE;
    static tFirstSet sFirstHeading;
    static tFirstSet sFirstList;
    static tFirstSet sFirstBLOCK;
    static tFirstSet sFirstFLOW;
    static std::vector<tBulletInfo> sBulletBuffers;

private:
    static void SetUpSharedState(cIHBGraphicSystem* graphics);
    static void ResolveColors(cIHBGraphicSystem* graphics);
    cIHBBuffer* DrawBullet(tBulletStyle style, uint32 diameter, uint32 color);
    void ReleaseBindings();
    // Drops every image and cancels the loads still running.
    void ReleaseImages();
    // Decodes bytes delivered in memory through a private temporary file.
    bool LoadFromImageBytes(const std::string& bytes, cJXAutoRefCount<cIHBBuffer>& out);
    tImageMap::iterator FindImageRequest(uint32 request);
    void ClearParse();

    // Reading position.
    uint64 ReadPos() const { return mpReader->GetPosition(); }
    uint64 DocumentEnd() const { return msDocument.Strlen(); }
    bool AtDocumentEnd() const { return ReadPos() >= DocumentEnd(); }
    void MoveTo(uint64 position);
    bool AtComment() const;
    void SkipComment();
    // The position of the next ">", or the end when there is none.
    uint64 FindTagEnd();
    void ReadAttribute(const cJXString& text, int32& pos);
    void ReadHTMLVersion();
    void MakeBody();
    cJXString Resolved(const cJXString& href) const;
    void ApplyBODYAttributes();
    // Content of parent up to endToken (never, for the body); false when a
    // rule failed.
    bool ParseFlowContent(cHTMLContainerElement& parent, uint32 endToken);
    // An element rule, inside the nesting limit.
    bool ParseNested(bool (cHTMLDocument::*rule)(cHTMLContainerElement&), cHTMLContainerElement& parent);
    bool ParseBlockElement(cHTMLContainerElement& parent);
    bool ParseInlineElement(cHTMLContainerElement& parent);
    // Content of a rule: tokens of set go to their rule (ParseINLINE for
    // the inline set, ParseFLOW otherwise) with into as the parent. The first
    // other token is consumed when it is endToken; otherwise it is handed
    // back, or with skipToEnd everything up to endToken is dropped. True when
    // endToken was found or handed back.
    bool ParseContent(cHTMLContainerElement& into, const tFirstSet& set, uint32 endToken, bool skipToEnd);
    // Blocks and inline content into into, up to the first other token;
    // SCRIPT and droppedToken go with their content.
    void ParseBlocksAndInline(cHTMLContainerElement& into, uint32 droppedToken);
    // Consumes the current token when it is endToken, else hands it back.
    void ConsumeOrPushBack(uint32 endToken);
    // Consumes the current token when it is endToken, else skips to it; false
    // when the page ended first.
    bool ConsumeOrSkipTo(uint32 endToken);
    // Inserts element into parent when it has children, else drops it.
    static void InsertUnlessEmpty(std::unique_ptr<cHTMLContainerElement> element,
                                  cHTMLContainerElement& parent);
    void ApplySPANStyle(const cJXString& style);
    void ApplySPANDeclaration(cJXString property, cJXString value);
    void ApplyFONTAttributes();
    uint32 FontSizeFromIndex(const cJXString& text) const;
    bool ParseListItems(cHTMLContainerElement& parent, bool ordered);
    bool ParseDefinitionPart(std::unique_ptr<cHTMLContainerElement> part, cHTMLContainerElement& parent,
                             uint32 endToken);
    // A table too deeply nested, up to its own end tag; false when the
    // page ends first.
    bool SkipTable();
    bool ParseTableParts(cHTMLContainerElement& parent);
    // THEAD and TFOOT: rows up to endToken.
    bool ParseRowGroup(cHTMLTABLE& table, uint32 endToken);
    void ApplyTDAttributes(cHTMLTD& cell);
    // The anchor list keeps only anchors the finished tree holds: a rule
    // that drops an element drops the anchors inside it too.
    void KeepAnchorsInTree();

    std::map<cJXString, uint32, cJXStringLess> mEscapeMap;
    std::unique_ptr<cHTMLBODY> mpBody;
    bool mbInitialized = false;
    uint32 mnRefCount = 0;
    bool mbReuseToken = false;
    bool mbPageLayoutDone = false;
    bool mbBlinkingPresent = false;
    cHBWinHTML* mpWin = nullptr;
    cIHBWWWSystem* mpWWWSystem = nullptr;
    cJXCriticalSection mImageLock;
    tImageMap mImageMap;
    uint32 mnLastImageRequest = 0;
    cJXAutoRefCount<cIHBPictavoFactory> mpImageFactory;
    cIHBGraphicSystem* mpGraphicSystem = nullptr;
    cJXString msVariableWidthFontFace;
    uint32 mnVariableWidthFontSize = 0;
    cJXString msFixedWidthFontFace;
    uint32 mnFixedWidthFontSize = 0;
    cJXString msHTMLVersion;
    cJXString msDTDLanguage;
    cJXString msTitle;
    std::vector<std::unique_ptr<cHTMLMETA>> mMETAList;
    std::vector<std::unique_ptr<cHTMLLink>> mLINKList;
    std::unique_ptr<cJXString> mpBaseURL;
    std::vector<cHTMLAnchor*> mAnchors;
    cJXString msTagName;
    uint32 mCurrentToken = 0;
    cJXString msTagAttributes;
    cJXString msText;
    std::unordered_map<cJXString, cJXString, cJXStringHash, cJXStringEqual> mAttributes;
    int32 mnOLDepth = 0;
    int32 mnULDepth = 0;
    tFontAttributes mFont;
    tOutputStyle mOutputStyle = cHTMLInlineElement::kOutputLeft;
    std::vector<tFontAttributes> mFontStack;
    std::vector<tOutputStyle> mOutputStyleStack;
    cJXString msDocument;
    // Bounded to the document text; the parse position.
    std::unique_ptr<cJXMemIStream> mpReader;
    // No ">" at or after here: an unclosed "<" is not searched past twice.
    uint64 mnNoTagEndFrom = ~uint64(0);
    uint32 mnNestingDepth = 0;
    // Tables open around the reading position.
    uint32 mnTableDepth = 0;
    uint32 mFontSizeTable[kFontSizeCount] = {};
};
