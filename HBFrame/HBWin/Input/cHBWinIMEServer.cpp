/*
 * Mirrors what an input method back end reports. Announcements arrive in DoMessage, which hands
 * the record to a Take method; that copies it into mComposition or mCandidates, and Set then
 * repairs the ranges and points the record at the storage again. Readers get the address of those
 * two records, so whatever changes the storage must call Set before anyone reads. Init subscribes
 * to the announcements and Shutdown unsubscribes. Most setters of the interface only answer,
 * because the active flags and the selection follow the announcements.
 */
#include "HBFrame/HBWin/Input/cHBWinIMEServer.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"

#include <algorithm>

namespace
{
// The same list serves subscribing and unsubscribing. A type handled in DoMessage must also stand
// here to arrive; kCompositionPlace is in neither.
constexpr uint32 kServerAnnouncements[] = {
    cIHBWinIMEServer::kCompositionStart,   cIHBWinIMEServer::kCompositionEnd,
    cIHBWinIMEServer::kCompositionString,  cIHBWinIMEServer::kCompositionCaret,
    cIHBWinIMEServer::kCandidateListStart, cIHBWinIMEServer::kCandidateListEnd,
    cIHBWinIMEServer::kCandidateListData,  cIHBWinIMEServer::kCandidateListSelection,
};

uint32 CurrentLanguage()
{
    // Without a language manager the language is 0.
    cIHBLanguageManager* languages = JX::LM();
    return languages ? languages->GetCurrentLanguage() : 0;
}

cHBWinIMEServer::tUTF16 NulTerminatedText(const uint16* text)
{
    // The copy leaves out the NUL; cHBIMECandidateListDataEx::Set appends it later. Null text
    // gives an empty copy.
    cHBWinIMEServer::tUTF16 copy;
    if (text)
        while (text[copy.size()] != 0)
            copy.push_back(text[copy.size()]);
    return copy;
}

template <class tRecord> const tRecord* RecordOf(uint64 param)
{
    // The parameter carries no type of its own, so the caller must pick tRecord by the message
    // type. A parameter of 0 becomes null, which the Take methods test for.
    return reinterpret_cast<const tRecord*>(param);
}
} // namespace

cHBWinIMEServer::cHBIMECompositionStringDataEx::cHBIMECompositionStringDataEx()
{
    language = CurrentLanguage();
    Set();
}

void cHBWinIMEServer::cHBIMECompositionStringDataEx::Set()
{
    // Example: 5 units of text, caret 9 and 3 attributes give caret 5 and 5 attributes, the last
    // two 0. Text that came without attributes keeps none, and the attributes pointer is then
    // null.
    length = uint32(mText.size());
    caret = std::min(caret, length);
    if (!mAttributes.empty() || length == 0)
        mAttributes.resize(length, 0);
    text = length ? mText.data() : nullptr;
    attributes = mAttributes.empty() ? nullptr : mAttributes.data();
}

void cHBWinIMEServer::cHBIMECompositionStringDataEx::Adopt(const cHBIMECompositionStringData& record)
{
    // The back end may announce the server's own record after filling it.
    if (&record != this)
    {
        // Null text counts as zero units whatever length the record claims, which also keeps the
        // attribute copy below empty.
        const uint32 units = record.text ? record.length : 0;
        mText.assign(record.text, units);
        // Copied aside first: the record may point into this storage.
        std::vector<uint8> copied;
        if (record.attributes)
            copied.assign(record.attributes, record.attributes + units);
        mAttributes.swap(copied);
        caret = record.caret;
        language = record.language;
    }
    Set();
}

void cHBWinIMEServer::cHBIMECompositionStringDataEx::Clear()
{
    // The storage is emptied before Set, so the record ends with null pointers and length 0. The
    // language is kept.
    mText.clear();
    mAttributes.clear();
    caret = 0;
    mbActive = false;
    Set();
}

cHBWinIMEServer::cHBIMECandidateListDataEx::cHBIMECandidateListDataEx()
{
    language = CurrentLanguage();
    Set();
}

void cHBWinIMEServer::cHBIMECandidateListDataEx::Set()
{
    // With 3 candidates, selection 2 stands and 3 becomes 0. An empty list also ends at 0.
    count = uint32(mCandidates.size());
    if (selection >= count)
        selection = 0;
    // Rebuilt on each call, since a changed list or an appended NUL can move the text the old
    // pointers named.
    mPointers.clear();
    for (tUTF16& candidate : mCandidates)
    {
        // The check for a final NUL lets Set run again on the same storage without adding a second
        // one. An empty candidate becomes a single NUL unit.
        if (candidate.empty() || candidate.back() != 0)
            candidate.push_back(0);
        mPointers.push_back(candidate.data());
    }
    candidates = count ? mPointers.data() : nullptr;
}

void cHBWinIMEServer::cHBIMECandidateListDataEx::Adopt(const cHBIMECandidateListData& record)
{
    if (&record != this)
    {
        // Built completely before the swap, because the record's pointers may lead into
        // mCandidates.
        std::vector<tUTF16> copied;
        if (record.candidates)
            for (uint32 i = 0; i < record.count; ++i)
                copied.push_back(NulTerminatedText(record.candidates[i]));
        mCandidates.swap(copied);
        selection = record.selection;
        language = record.language;
    }
    Set();
}

void cHBWinIMEServer::cHBIMECandidateListDataEx::Clear()
{
    mCandidates.clear();
    selection = 0;
    mbActive = false;
    Set();
}

cHBWinIMEServer::cHBWinIMEServer() : cJXSystemService(kServiceID, kPriority) {}

cHBWinIMEServer::~cHBWinIMEServer() = default;

bool cHBWinIMEServer::QueryInterface(uint32 iid, void** out)
{
    // Both IDs answer the cIHBWinIMEServer pointer, so the object has one identity; other IDs go
    // to the base class.
    if (iid != cIHBWinIMEServer::kIID && iid != cIHBUnknown::kIID)
        return cJXSystemService::QueryInterface(iid, out);
    *out = static_cast<cIHBWinIMEServer*>(this);
    AddRef();
    return true;
}

uint32 cHBWinIMEServer::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cHBWinIMEServer::Release()
{
    // A count below 2 means this call gives up the last reference. Shutdown clears mbInitialized
    // first, so a release made inside it does not come back into this branch.
    if (RefCount() < 2 && mbInitialized)
    {
        // Shutting down may take and drop references of its own.
        AddRef();
        Shutdown();
        RemoveRef();
    }
    return cJXSystemService::Release();
}

bool cHBWinIMEServer::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    mpMessageServer = JX::MS();
    mpMessageServer2 = JX::MS2();
    Subscribe(true);
    if (mbEnabled)
    {
        // Cleared first so that SetEnabled sees a change from false to true.
        mbEnabled = false;
        SetEnabled(true);
    }
    return true;
}

bool cHBWinIMEServer::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    // Must run before mpMessageServer is dropped, as Subscribe does nothing without it.
    Subscribe(false);
    mpMessageServer = nullptr;
    mpMessageServer2 = nullptr;
    // The flag stays false afterwards, so a later Init leaves the server disabled until
    // SetEnabled(true).
    SetEnabled(false);
    return true;
}

bool cHBWinIMEServer::Subscribe(bool on)
{
    if (!mpMessageServer)
        return false;
    HBSetNotifications(*mpMessageServer, this, kServerAnnouncements, on);
    return true;
}

bool cHBWinIMEServer::IsIMEAvailable()
{
    return false;
}

bool cHBWinIMEServer::GetEnabled()
{
    return mbEnabled;
}

bool cHBWinIMEServer::SetEnabled(bool enabled)
{
    // Swaps in the new value and answers the old one.
    return std::exchange(mbEnabled, enabled);
}

bool cHBWinIMEServer::GetCompositionEnabled()
{
    return true;
}

bool cHBWinIMEServer::SetCompositionEnabled(bool)
{
    // The argument is ignored: composition always counts as enabled, so true is also the previous
    // value.
    return true;
}

bool cHBWinIMEServer::GetCompositionActive()
{
    return mComposition.mbActive;
}

bool cHBWinIMEServer::SetCompositionActive(bool)
{
    // The argument is ignored; only the start and end announcements change the active flag.
    return true;
}

const cHBIMECompositionStringData* cHBWinIMEServer::GetCompositionStringData()
{
    // The record's address stays the same as long as the server lives, but its text and attributes
    // pointers may change with the next update.
    return &mComposition;
}

bool cHBWinIMEServer::SetCompositionString(const uint16* text, uint32 length)
{
    // Replaces the text only. Set then pulls the old caret and attributes into the new length; the
    // active flag and language stay as they were.
    mComposition.mText.assign(text, text ? length : 0);
    mComposition.Set();
    return true;
}

bool cHBWinIMEServer::GetCandidateListActive()
{
    return mCandidates.mbActive;
}

bool cHBWinIMEServer::SetCandidateListActive(bool)
{
    return true;
}

const cHBIMECandidateListData* cHBWinIMEServer::GetCandidateListData()
{
    return &mCandidates;
}

bool cHBWinIMEServer::SetCandidateListSelection(uint32 index)
{
    // With 5 candidates, 4 answers true and 5 false; an empty list answers false for every index.
    return index < mCandidates.count;
}

bool cHBWinIMEServer::DoMessage(cHBMessage& message)
{
    // Start only raises the flag and keeps the data held so far, while end wipes data and flag
    // together.
    switch (message.mType)
    {
    case kCompositionStart:
        mComposition.mbActive = true;
        break;
    case kCompositionEnd:
        mComposition.Clear();
        break;
    case kCompositionString:
        TakeComposition(message.mData1);
        break;
    case kCompositionCaret:
        TakeCaret(message.mData1);
        break;
    case kCandidateListStart:
        mCandidates.mbActive = true;
        break;
    case kCandidateListEnd:
        mCandidates.Clear();
        break;
    case kCandidateListData:
        TakeCandidates(message.mData1);
        break;
    case kCandidateListSelection:
        TakeSelection(message.mData1);
        break;
    default:
        break;
    }
    return true;
}

void cHBWinIMEServer::TakeComposition(uint64 record)
{
    if (const auto* composition = RecordOf<cHBIMECompositionStringData>(record))
        mComposition.Adopt(*composition);
}

void cHBWinIMEServer::TakeCaret(uint64 record)
{
    if (const auto* composition = RecordOf<cHBIMECompositionStringData>(record))
    {
        // Only the caret is read from the record. Set limits it to the text held here, not to the
        // length the record gives.
        mComposition.caret = composition->caret;
        mComposition.Set();
    }
}

void cHBWinIMEServer::TakeCandidates(uint64 record)
{
    if (const auto* candidates = RecordOf<cHBIMECandidateListData>(record))
        mCandidates.Adopt(*candidates);
}

void cHBWinIMEServer::TakeSelection(uint64 record)
{
    if (const auto* candidates = RecordOf<cHBIMECandidateListData>(record))
    {
        // Only the selection is taken; one beyond the list held here falls back to 0.
        mCandidates.selection = candidates->selection;
        mCandidates.Set();
    }
}
