// What all pages of the process share. Defined together, in this order, so
// that at exit the bullet images go first and the tables after them.
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"

namespace
{
cHTMLDocument::tTagList MakeEmptyTagList()
{
    cHTMLDocument::tTagList list;
    list.max_load_factor(1.0f);
    return list;
}

// Releases the cached bullet images at exit.
struct HTMLDocumentAutoShutdown
{
    HTMLDocumentAutoShutdown() = default;
    HTMLDocumentAutoShutdown(const HTMLDocumentAutoShutdown&) = delete;
    HTMLDocumentAutoShutdown& operator=(const HTMLDocumentAutoShutdown&) = delete;
    ~HTMLDocumentAutoShutdown()
    {
        for (cHTMLDocument::tBulletInfo& bullet : cHTMLDocument::sBulletBuffers)
        {
            if (bullet.mpBuffer)
                bullet.mpBuffer->Release();
            bullet.mpBuffer = nullptr;
        }
        cHTMLDocument::sBulletBuffers.clear();
    }
};
} // namespace

std::atomic<uint32> cHTMLDocument::sColorDefault{0};
std::atomic<uint32> cHTMLDocument::sVisitedLinkColor{0};
std::atomic<uint32> cHTMLDocument::sUnvisitedLinkColor{0};
std::atomic<uint32> cHTMLDocument::sActiveLinkColor{0};
bool cHTMLDocument::sbStaticInited = false;
cHTMLDocument::tTagList cHTMLDocument::sTagList = MakeEmptyTagList();
cHTMLDocument::tFirstSet cHTMLDocument::sFirstFONTSTYLE;
cHTMLDocument::tFirstSet cHTMLDocument::sFirstPHRASE;
cHTMLDocument::tFirstSet cHTMLDocument::sFirstSPECIAL;
cHTMLDocument::tFirstSet cHTMLDocument::sFirstFORMCTRL;
cHTMLDocument::tFirstSet cHTMLDocument::sFirstINLINE;
cHTMLDocument::tFirstSet cHTMLDocument::sFirstHeading;
cHTMLDocument::tFirstSet cHTMLDocument::sFirstList;
cHTMLDocument::tFirstSet cHTMLDocument::sFirstBLOCK;
cHTMLDocument::tFirstSet cHTMLDocument::sFirstFLOW;
std::vector<cHTMLDocument::tBulletInfo> cHTMLDocument::sBulletBuffers;
static HTMLDocumentAutoShutdown sHTMLDocumentAutoShutdown;
