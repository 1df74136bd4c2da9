/*
 * Scans a tutorial page for HTML comments and carries out those that start with the word "legacy".
 * Each comment is split at white space into name=value words: an id word picks a window inside the
 * panel, and the words after it change that window until the next id. The page text itself is not
 * altered.
 */
#include "VQMAdvisors/UI/VQMTutorialPageMarkup.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace nsVQMTutorialPageMarkup
{
namespace
{
constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCommentClose = "-->";
constexpr std::string_view kCommentSpaces = " \t\r\n";

// Text of nothing but white space gives an empty string.
std::string TrimmedWord(std::string_view text)
{
    const size_t first = text.find_first_not_of(kCommentSpaces);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(kCommentSpaces);
    return std::string(text.substr(first, last - first + 1));
}

std::string LowerTrimmedWord(std::string_view text)
{
    std::string word = TrimmedWord(text);
    // Changes ASCII letters only, so the result does not depend on the locale.
    for (char& c : word)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return word;
}

// The words are views into the given text and must not outlive it.
std::vector<std::string_view> CommentWords(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while ((at = text.find_first_not_of(kCommentSpaces, at)) != std::string_view::npos)
    {
        // At the last word the search finds nothing, and the minimum turns that into the end of
        // the text.
        const size_t end = std::min(text.find_first_of(kCommentSpaces, at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

std::string WithoutQuotes(const std::string& value)
{
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// One name=value word of an instruction comment, applied to the subject
// window the words before it chose.
void ApplyWord(cIHBWin* panel, cIHBWin*& subject, std::string_view word)
{
    // A word without an equals sign becomes a name with an empty value. Values are lower-cased as
    // well, so "YES" works like "yes" and a link is stored in lower case.
    const size_t equals = word.find('=');
    const std::string name = LowerTrimmedWord(word.substr(0, equals));
    const std::string value =
        equals == std::string_view::npos ? std::string() : LowerTrimmedWord(word.substr(equals + 1));
    if (name == "id")
    {
        // The id is hexadecimal. If no window comes back, the words up to the next id are ignored.
        subject = panel->GetChildWindowFromIDRecursive(JXAtoUint32HexA(value.c_str()));
        return;
    }
    if (!subject)
        return;
    // Anything but "yes", even an empty value, clears the flag.
    if (name == "winflag_visible")
        subject->SetFlag(cIHBWin::Visible, value == "yes");
    else if (name == "winflag_enabled")
        subject->SetFlag(cIHBWin::Enabled, value == "yes");
    else if (name == "href")
        subject->SetParam(kParamLink, cJXAutoRefCount<cIHBVariant>(
                                          new cJXVariant(cJXString(WithoutQuotes(value).c_str()))));
}

// The words of one comment, its markers included; only a comment whose
// first word is "legacy" instructs the panel.
void ApplyComment(cIHBWin* panel, std::string_view comment)
{
    // Starts empty for each comment, so a window chosen in one does not carry over to the next.
    cIHBWin* subject = nullptr;
    bool legacy = false;
    for (const std::string_view word : CommentWords(comment))
    {
        // A marker is skipped only when it stands as a word of its own. If "legacy" is joined to
        // the opening marker, the first word does not match and the comment is ignored.
        if (word == kCommentOpen || word == kCommentClose)
            continue;
        if (!legacy)
        {
            if (LowerTrimmedWord(word) != "legacy")
                return;
            legacy = true;
            continue;
        }
        ApplyWord(panel, subject, word);
    }
}
} // namespace

void DoSpecialDocumentProcessing(cIHBWin* panel, const cIHBString& text)
{
    if (!panel)
        return;
    const std::string_view page(text.ToChar() ? text.ToChar() : "");
    size_t open = page.find(kCommentOpen);
    while (open != std::string_view::npos)
    {
        // The search starts after the opening marker, so its dashes cannot serve as part of the
        // closing one. A comment that is never closed ends the scan.
        const size_t close = page.find(kCommentClose, open + kCommentOpen.size());
        if (close == std::string_view::npos)
            return;
        ApplyComment(panel, page.substr(open, close - open));
        open = page.find(kCommentOpen, close + kCommentClose.size());
    }
}
} // namespace nsVQMTutorialPageMarkup
