/*
 * Return and Tab character messages go straight to the target window and its answer is handed
 * back; every other message is answered with false.
 */
#include "VQMUI/Windows/cVQMCtabFilter.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"

namespace
{
constexpr char kReturnCharacter = 13;
constexpr char kTabCharacter = 9;
} // namespace

cVQMCtabFilter::cVQMCtabFilter(cIHBWin* target) : mpTarget(target) {}

cVQMCtabFilter::~cVQMCtabFilter() = default;

bool cVQMCtabFilter::QueryInterface(uint32 iid, void** out)
{
    if (!out || (iid != cIHBUnknown::kIID && iid != cIHBWinMessageFilter::kIID))
        return false;
    *out = static_cast<cIHBWinMessageFilter*>(this);
    AddRef();
    return true;
}

uint32 cVQMCtabFilter::AddRef()
{
    return uint32(++mRefCount);
}

uint32 cVQMCtabFilter::Release()
{
    // Counts of 0 and 1 both end here, so a filter that nobody ever referenced is deleted by its
    // first Release as well.
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return uint32(--mRefCount);
}

bool cVQMCtabFilter::DoMessage(cIHBWin* /*window*/, cHBMessage& message)
{
    if (message.mType != cHBMessage::Character || !mpTarget)
        return false;
    const char character = message.CharacterCode();
    if (character != kReturnCharacter && character != kTabCharacter)
        return false;
    return mpTarget->DoMessage(message);
}
