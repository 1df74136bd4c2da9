/*
 * Turns a failure code into text for the caller; code 0 and a failed load both return false, the
 * latter with a fixed message.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

namespace
{
constexpr char kMissingFailureText[] = "## Missing failure reason string ##";
} // namespace

bool cVQMNetworkTool::GetFailureReasonString(cIHBString& text)
{
    cJXString reason;
    const bool found = GetFailureReasonString(int(mFailureReason), reason);
    // Copied even on false, so the caller must check the result.
    text.Copy(reason);
    return found;
}

bool cVQMNetworkTool::GetFailureReasonString(int code, cJXString& text)
{
    text.FromChar("");
    if (code == 0)
        return false;
    if (VQMLoadString(text, kFailureStringGroup, uint32(code), nullptr))
        return true;
    text.FromChar(kMissingFailureText);
    return false;
}
