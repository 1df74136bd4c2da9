#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>
#include <utility>
#include <vector>

// One HTTP cookie: its text as received (with the default domain and path
// parsing appended) and what parsing read from it.
struct CookieData
{
    static constexpr uint32 kMaxPorts = 16;
    // Expiry values that are no time.
    static constexpr uint32 kExpiryDiscarded = 1;
    static constexpr uint32 kExpirySession = 2;

    std::string msText;
    // Every item of the text in order; the first is the cookie's own.
    std::vector<std::pair<std::string, std::string>> mPairs;
    std::string msComment;
    std::string msCommentURL;
    std::string msDomain;
    std::string msPath;
    int32 mnVersion = 0;
    uint32 mnExpiry = kExpirySession;
    // Ends at the first 0; empty allows any port.
    int32 mnPorts[kMaxPorts] = {};
    int32 mnSecure = 0;
};
