/*
 * Keeps a list of advice rows and shows them as one HTML page in a child view. The owner fills the
 * rows with AddEntry and then calls RebuildHTML, because changing rows alone leaves the shown page
 * as it was. The page's links carry each row's position, and a click comes back through DoMessage
 * to DoLinkText, which looks the row up by that position and toggles or closes it. The view exists
 * only after a successful Init and until Shutdown, so the methods that use it test for it first.
 */
#include "VQMUI/Advice/cVQMWinAdviceList.h"

#include "HBFrame/HBWWW/cIHBWinHTML.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Links/cVQMHTMLLinkHandler.h"

#include <cstdio>
#include <cstring>

namespace nAdviceList
{
// These prefixes end at the question mark and NamedEntry reads the rest. AppendRow spells the same
// addresses out in its formats, so both places must change together.
constexpr const char* kToggleLink = "vqm://action/toggle?";
constexpr const char* kCloseLink = "vqm://action/close?";
constexpr const char* kBaseAddress = "vqm://";
constexpr uint32 kSoundPlay = 1;

std::string Text(const cIHBString& text)
{
    return std::string(text.ToChar(), text.Strlen());
}

// The value is passed twice so that a format may name it once or twice; printf ignores a surplus
// argument. The result is cut at 127 characters.
std::string Format(const char* format, long value)
{
    char text[128];
    std::snprintf(text, sizeof text, format, value, value);
    return text;
}

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Without a message server the message is dropped silently.
void PostToServer(uint32 type, uint64 data1, uint64 data2)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    message->SetData1(data1);
    message->SetData2(data2);
    server->MessagePost(message, false);
}
} // namespace nAdviceList

using namespace nAdviceList;

cVQMWinAdviceList::~cVQMWinAdviceList() = default;

// Each success adds a reference that the caller must release. Other interface IDs get null here
// and are not passed on to cHBWin.
bool cVQMWinAdviceList::QueryInterface(uint32 iid, void** out)
{
    if (iid == 1 || iid == cIVQMWinAdviceList::kIID)
    {
        *out = static_cast<cIVQMWinAdviceList*>(this);
        AddRef();
        return true;
    }
    if (iid == cIHBWin::kIID)
    {
        *out = static_cast<cIHBWin*>(this);
        AddRef();
        return true;
    }
    *out = nullptr;
    return false;
}

bool cVQMWinAdviceList::Init()
{
    if (GetFlag(Initialized))
        return true;
    if (!cHBWin::Init())
        return false;
    cIHBCOM* registry = ZADID();
    // A registry call that reports success but hands back no object counts as a failure too.
    if (!registry ||
        !registry->GetClassObject(cIHBWinHTML::kCLSID, cIHBWinHTML::kIID, mpHTMLView.AsPPVoidParam()) ||
        !mpHTMLView)
    {
        mpHTMLView = nullptr;
        return false;
    }
    cIHBWin* view = mpHTMLView->AsIHBWin();
    view->SetArea(0, 0, GetW(), GetH());
    mpHTMLView->ClearFlag(cIHBWinHTML::kHTMLFlagOutline);
    // Makes this control the receiver of the view's link messages, which DoMessage handles.
    view->SetNotificationTarget(this);
    return ChildAdd(view);
}

bool cVQMWinAdviceList::Shutdown()
{
    // Clearing the rows also drops the references they hold on their advice.
    ClearList();
    mpHTMLView = nullptr;
    return cHBWin::Shutdown();
}

bool cVQMWinAdviceList::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    const bool done = cHBWin::SetArea(left, top, right, bottom);
    // The view's corners are relative to this control, so only the size is passed on: an area of
    // 10, 20, 110, 70 gives the view 0, 0, 100, 50.
    if (mpHTMLView)
        mpHTMLView->AsIHBWin()->SetArea(0, 0, right - left, bottom - top);
    return done;
}

void cVQMWinAdviceList::AddEntry(const cIHBString& expandedPicture, const cIHBString& collapsedPicture,
                                 const cIHBString& body, const cIHBString& title, bool expanded,
                                 cIVQMAdvice* advice, const cIHBString& closePicture, bool noLinks,
                                 uint32 backgroundImage)
{
    // Adding a row may move the others in memory, so no pointer or reference to an entry may be
    // kept across this call.
    cAdviceEntry& entry = mEntries.emplace_back();
    entry.closePicture = closePicture;
    entry.expandedPicture = expandedPicture;
    entry.collapsedPicture = collapsedPicture;
    entry.body = body;
    entry.title = title;
    entry.expanded = expanded;
    entry.advice = advice;
    entry.noLinks = noLinks;
    // The background belongs to the whole page, so the row added last decides it.
    mBackgroundImage = backgroundImage;
}

void cVQMWinAdviceList::SetGutters(int32 left, int32 top, int32 right, int32 bottom)
{
    if (mpHTMLView)
        mpHTMLView->SetGutters(left, top, right, bottom);
}

void cVQMWinAdviceList::ScrollToAnchor(const cIHBString& name)
{
    if (mpHTMLView)
        mpHTMLView->ScrollToAnchor(name);
}

void cVQMWinAdviceList::DisableVerticalScrollbar()
{
    if (mpHTMLView)
        mpHTMLView->ClearFlag(cIHBWinHTML::kHTMLFlagVerticalScrollbar);
}

std::string cVQMWinAdviceList::BuildPage()
{
    std::string page = "<HTML><HEAD></HEAD><BODY ";
    // An image ID of 0 means no picture, and the page gets a plain colour.
    if (mBackgroundImage)
    {
        char background[64];
        std::snprintf(background, sizeof background, "BACKGROUND=\"vqm://HTML/46a006b0/%x\"",
                      mBackgroundImage);
        page += background;
    }
    else
        page += "BGCOLOR=\"#dee8e3\"";
    page += "><FONT FACE=\"Zizu\" SIZE=3><TABLE BORDER=0>";
    for (size_t index = 0; index < mEntries.size(); ++index)
        AppendRow(page, index, mEntries[index]);
    page += "</TABLE></FONT></BODY></HTML>";
    return page;
}

void cVQMWinAdviceList::AppendRow(std::string& page, size_t index, const cAdviceEntry& entry)
{
    const long n = long(index);
    // The middle column takes what the side columns leave: a view 400 wide gives 339.
    const long middleWidth = long(mpHTMLView ? mpHTMLView->AsIHBWin()->GetW() : GetW()) - kSideColumnsWidth;
    page += "<TR><TD WIDTH=\"18\">";
    // A row without links loses those on its picture and title, but its close link below is
    // written regardless.
    if (!entry.noLinks)
        page += Format("<A NAME=\"item%ld\" HREF=\"vqm://action/toggle?item=%ld\">", n);
    page += Text(entry.expanded ? entry.expandedPicture : entry.collapsedPicture);
    if (!entry.noLinks)
        page += "</A>";
    page += Format("</TD><TD WIDTH=\"%ld\">", middleWidth);
    if (!entry.noLinks)
        page += Format("<A HREF=\"vqm://action/toggle?item=%ld\"><SPAN STYLE=\"text-decoration: none\">", n);
    page += Text(entry.title);
    if (!entry.noLinks)
        page += "</SPAN></A>";
    if (entry.expanded)
        page += "<BR>" + Text(entry.body);
    // The row number fills both places: row 2 is named item2 and its link ends in item=2. For a
    // row without links this is the sole anchor that ScrollToAnchor can find.
    page += Format("</TD><TD WIDTH=\"18\"><A NAME=\"item%ld\" HREF=\"vqm://action/close?item=%ld\">", n);
    page += Text(entry.closePicture);
    page += "</A></TD></TR>";
}

void cVQMWinAdviceList::RebuildHTML(bool keepScrollPosition)
{
    if (!mpHTMLView)
        return;
    int32 x = 0, y = 0;
    // The position has to be read before the new document replaces the old one, and it is put back
    // only if that reading succeeded.
    const bool kept = keepScrollPosition && mpHTMLView->GetScrollPosition(x, y);
    mpHTMLView->SetDocument(BuildPage(), cJXString(kBaseAddress));
    if (kept)
        mpHTMLView->SetScrollPosition(x, y);
}

bool cVQMWinAdviceList::DoMessage(cHBMessage& message)
{
    // Everything but a link click is left to the base window.
    if (message.mType != cIHBWinHTML::kHTMLMsgLinkJump)
        return cHBWin::DoMessage(message);
    const auto* link = reinterpret_cast<const cIHBString*>(message.mData2);
    return link && DoLinkText(link->ToChar());
}

// The list's own links answer false, even when their number names no row. Any other link goes to
// the shared handler, and the answer is the opposite of the handler's.
bool cVQMWinAdviceList::DoLinkText(const char* link)
{
    PlayClick();
    if (StartsWith(link, kToggleLink))
    {
        if (cAdviceEntry* entry = NamedEntry(link + std::strlen(kToggleLink)))
            Toggle(*entry);
        return false;
    }
    if (StartsWith(link, kCloseLink))
    {
        if (cAdviceEntry* entry = NamedEntry(link + std::strlen(kCloseLink)))
            Close(*entry);
        return false;
    }
    return !cVQMHTMLLinkHandler::DoURL(cJXString(link), nullptr);
}

// Links name rows by position; a number that names no row does nothing.
cVQMWinAdviceList::cAdviceEntry* cVQMWinAdviceList::NamedEntry(const char* rest)
{
    // With three rows, item=2 is the last one accepted. The pointer returned is good only until
    // the rows are added to or cleared.
    int item = -1;
    if (std::sscanf(rest, "item=%d", &item) != 1 || item < 0 || size_t(item) >= mEntries.size())
        return nullptr;
    return &mEntries[size_t(item)];
}

void cVQMWinAdviceList::Toggle(cAdviceEntry& entry)
{
    entry.expanded = !entry.expanded;
    if (entry.advice)
    {
        PostToServer(kHeadMoodMessage, uint64(int64(entry.advice->GetAdvisorID())),
                     uint64(int64(entry.advice->GetMood())));
        // The state is stored on the advice as well, so it outlasts this row when the list is
        // cleared and refilled.
        entry.advice->SetFlags(int32(kExpandedFlag), entry.expanded);
    }
    RebuildHTML(true);
}

// The owner clears and refills the rows while the close is sent: the
// advice is held here across the send and no row is read after it.
void cVQMWinAdviceList::Close(cAdviceEntry& entry)
{
    const cJXAutoRefCount<cIVQMAdvice> advice = entry.advice;
    if (advice)
    {
        // The flag is set before the message goes out, so receivers already find the advice
        // expired.
        advice->SetFlags(cIVQMAdvice::kAdviceFlagExpired, true);
        if (cIHBMessageServer2* server = WL::spMS2)
        {
            cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
            message->SetType(kAdviceClosedMessage);
            message->SetData1(kAdviceClosedMessage);
            message->SetIHBUnknown(advice);
            server->MessageSend(message);
        }
    }
    // Shows whatever rows the list holds by now. This method removes none itself, so the closed
    // row disappears only if a receiver of the message has taken it out.
    RebuildHTML(true);
}

void cVQMWinAdviceList::PlayClick()
{
    if (cIHBSndSys* sound = WL::spSS)
        sound->PostEvent(kSoundPlay, kClickSound, 0, 0, 0);
}
