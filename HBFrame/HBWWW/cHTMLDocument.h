#pragma once
#include "HBFrame/HBWWW/cIHTMLDocument.h"
#include "HBFrame/HBWWW/tFontAttributes.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/cJXString.h"

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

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

    using tTagList = std::unordered_map<cJXString, uint32, cJXStringHash, cJXStringEqual>;
    using tFirstSet = std::set<int>;

    static constexpr uint32 kFontSizeCount = 7;
    static constexpr uint32 kDefaultFontSizes[kFontSizeCount] = {8, 10, 12, 14, 18, 24, 36};

    cHTMLDocument();
    ~cHTMLDocument() override;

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
    // The image of a list bullet in the current font's colour, half its size
    // across; shared by every page. One reference for the caller; null when
    // no image could be made.
    cIHBBuffer* CreateBullet(tBulletStyle style);
    // The element parsers keep their anchors here for FindAnchor.
    void AddAnchor(cHTMLAnchor* anchor) { mAnchors.push_back(anchor); }
    const tFontAttributes& CurrentFont() const { return mFont; }
    bool IsInitialized() const { return mbInitialized; }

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
    cIHBGraphicSystem* mpGraphicSystem = nullptr;
    cJXString msVariableWidthFontFace;
    uint32 mnVariableWidthFontSize = 0;
    cJXString msFixedWidthFontFace;
    uint32 mnFixedWidthFontSize = 0;
    cJXString msHTMLVersion;
    cJXString msDTDLanguage;
    cJXString msTitle;
    // Waits for: the HTML parser and elements (META, LINK, image requests)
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
    int32 mOutputStyle = 0;
    std::vector<tFontAttributes> mFontStack;
    std::vector<int32> mOutputStyleStack;
    cJXString msDocument;
    uint32 mnReadPos = 0;
    uint32 mFontSizeTable[kFontSizeCount] = {};
};
