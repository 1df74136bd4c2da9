/*
 * Keeps the list of debug entries and announces changes to it by message. Adding wraps the
 * caller's string or array in a new entry, which Append stores before it posts kMsgChanged.
 * Removing goes through RemoveFirst, which looks for the same pointer, drops the entry and sends
 * the message instead of posting it. Show and Hide set a flag and post, and leave the entries
 * alone. The entries refer to the caller's data, so that data must stay alive until its entry is
 * removed.
 */
#include "HBFrame/Tools/HBTools/cHBRealtimeDebugDisplay.h"

#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Tools/HBTools/cHBRTDEntry.h"
#include "HBFrame/Tools/HBTools/cHBRTDValueEntry.h"

#include <algorithm>

cHBRealtimeDebugDisplay::cHBRealtimeDebugDisplay()
    : cJXSystemService(cIHBRealtimeDebugDisplay::kServiceID, kPriority)
{
}

cHBRealtimeDebugDisplay::~cHBRealtimeDebugDisplay()
{
    ReleaseEntries();
}

bool cHBRealtimeDebugDisplay::QueryInterface(uint32 iid, void** out)
{
    // The base class returns on its own path, so the AddRef below covers only the two IDs answered
    // here. For kCLSID the caller must receive the pointer as a cHBRealtimeDebugDisplay.
    if (iid == cIHBRealtimeDebugDisplay::kIID)
        *out = static_cast<cIHBRealtimeDebugDisplay*>(this);
    else if (iid == kCLSID)
        *out = this;
    else
        return cJXSystemService::QueryInterface(iid, out);
    AddRef();
    return true;
}

// AddRef and Release send calls made through either base class to the one count in
// cJXSystemService.
uint32 cHBRealtimeDebugDisplay::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cHBRealtimeDebugDisplay::Release()
{
    return cJXSystemService::Release();
}

bool cHBRealtimeDebugDisplay::Init()
{
    // Only fetches the server early. A null result does not fail the start, because
    // MessageServer() asks again at the next message.
    MessageServer();
    return true;
}

bool cHBRealtimeDebugDisplay::Shutdown()
{
    mpMessageServer = nullptr;
    ReleaseEntries();
    return true;
}

bool cHBRealtimeDebugDisplay::Show()
{
    mbVisible = true;
    Post(kMsgShow);
    return true;
}

bool cHBRealtimeDebugDisplay::Hide()
{
    mbVisible = false;
    Post(kMsgHide);
    return true;
}

bool cHBRealtimeDebugDisplay::AddLine(cIHBString* line)
{
    return Append(new cHBRTDEntry(line));
}

bool cHBRealtimeDebugDisplay::RemoveLine(cIHBString* line)
{
    // Compares addresses, not text: another string with the same characters does not match.
    return RemoveFirst([line](const cHBRTDEntry* entry)
                       { return entry->GetKind() == cHBRTDEntry::kKindLine && entry->GetSource() == line; });
}

bool cHBRealtimeDebugDisplay::AddBarGraph(float* values, uint32 count)
{
    return AddBarGraph(values, count, nullptr, 0);
}

bool cHBRealtimeDebugDisplay::AddBarGraph(float* values, uint32 count, cIHBString** labels, uint32 labelCount)
{
    return Append(new cHBRTDValueEntry(cHBRTDEntry::kKindBarGraph, values, count, labels, labelCount));
}

bool cHBRealtimeDebugDisplay::AddStripMeter(float* values, uint32 count)
{
    return AddStripMeter(values, count, nullptr, 0);
}

bool cHBRealtimeDebugDisplay::AddStripMeter(float* values, uint32 count, cIHBString** labels,
                                            uint32 labelCount)
{
    return Append(new cHBRTDValueEntry(cHBRTDEntry::kKindStripMeter, values, count, labels, labelCount));
}

namespace
{
// The test for the first value entry of the kind over the array.
auto ValueEntryOf(cHBRTDEntry::tKind kind, const float* values)
{
    return [kind, values](const cHBRTDEntry* entry) {
        // The kind must be tested first, because a text line is a plain cHBRTDEntry and the cast
        // would be wrong for it.
        return entry->GetKind() == kind && static_cast<const cHBRTDValueEntry*>(entry)->GetValues() == values;
    };
}
} // namespace

bool cHBRealtimeDebugDisplay::RemoveBarGraph(float* values)
{
    return RemoveFirst(ValueEntryOf(cHBRTDEntry::kKindBarGraph, values));
}

bool cHBRealtimeDebugDisplay::RemoveStripMeter(float* values)
{
    return RemoveFirst(ValueEntryOf(cHBRTDEntry::kKindStripMeter, values));
}

bool cHBRealtimeDebugDisplay::Append(cHBRTDEntry* entry)
{
    // A new entry starts with a count of 1 and the list takes over that reference, so there is no
    // AddRef here.
    mEntries.push_back(entry);
    Post(kMsgChanged);
    return true;
}

template <class tMatch> bool cHBRealtimeDebugDisplay::RemoveFirst(tMatch matches)
{
    const auto found = std::find_if(mEntries.begin(), mEntries.end(), matches);
    if (found == mEntries.end())
        return false;
    // Adding the same string twice makes two entries, and one removal takes out only the earlier
    // one. The entry must not be used after its Release, which may delete it.
    cHBRTDEntry* entry = *found;
    std::erase(mEntries, entry);
    entry->Release();
    // Sent at once: the window drops its picture of the entry before the
    // caller's string or array can go.
    Send(kMsgChanged);
    return true;
}

void cHBRealtimeDebugDisplay::ReleaseEntries()
{
    std::vector<cHBRTDEntry*> entries;
    // The member is emptied before the first Release, so the destructor finds nothing left to
    // release after a Shutdown.
    entries.swap(mEntries);
    for (cHBRTDEntry* entry : entries)
        entry->Release();
}

cIHBMessageServer* cHBRealtimeDebugDisplay::MessageServer()
{
    if (!mpMessageServer)
        mpMessageServer = JX::MS();
    return mpMessageServer;
}

void cHBRealtimeDebugDisplay::Post(uint32 type)
{
    if (cIHBMessageServer* server = MessageServer())
        server->MessagePost(cHBMessage{type, 0, 0, 0}, false);
}

void cHBRealtimeDebugDisplay::Send(uint32 type)
{
    if (cIHBMessageServer* server = MessageServer())
        server->MessageSend(cHBMessage{type, 0, 0, 0});
}

cIHBUnknown* ZADID_CreatecHBRealtimeDebugDisplay()
{
    return static_cast<cIHBRealtimeDebugDisplay*>(new cHBRealtimeDebugDisplay);
}

uint32 ZADID_cHBRealtimeDebugDisplayCLSID()
{
    return cHBRealtimeDebugDisplay::kCLSID;
}
