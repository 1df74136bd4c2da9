#pragma once
class cIHBString;

// Follows the links of the game's scheme that windows report when the
// player clicks them: "vqm://advice/..." goes to the advisor system,
// "vqm://action/..." is the concern of the window that shows it.
class cVQMHTMLLinkHandler
{
public:
    // True when the link was handled; data is not used. The scheme is
    // compared without case, and links of other schemes are never handled.
    static bool DoURL(const cIHBString& link, void* data);
};
