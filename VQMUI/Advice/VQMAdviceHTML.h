#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <initializer_list>
#include <string>

// The HTML pieces from which the advice lists' rows are put together: the
// headers that colour a title by the advice's mood, the fonts of titles and
// bodies, and the pictures of each mood's icon set.
namespace nsVQMAdviceHTML
{
constexpr const char* kExpiredHeader = "<FONT COLOR=\"#8e9499\"";
constexpr const char* kLowHeader = "<FONT COLOR=\"#3f4967\"";
constexpr const char* kMediumHeader = "<FONT COLOR=\"#095a22\"";
constexpr const char* kHighHeader = "<FONT COLOR=\"#b00000\"";
constexpr const char* kHighestHeader = "<BLINK><FONT COLOR=\"#f70a0b\"";
constexpr const char* kFooter = "</B></FONT>";
constexpr const char* kHighestFooter = "</B></FONT></BLINK>";
constexpr const char* kHeaderFont = " FACE=\"StocletITC TT\" SIZE=3><B>";
constexpr const char* kBodyFont = "<FONT COLOR=\"#3f4967\" FACE=\"Zizu\" SIZE=3><I>";
constexpr const char* kInactiveBodyFont = "<FONT COLOR=\"#8e9499\" FACE=\"Zizu\" SIZE=3><I>";
constexpr const char* kBodyFooter = "</I></FONT>";

// The pictures of a row by position in the set.
enum tIcon : uint32
{
    kDot = 0,
    kRightArrow = 1,
    kDownArrow = 2,
    kClose = 3,
};

// The four pictures of a mood, from the first instance on.
struct tIconSet
{
    uint32 first;
    cJXString Picture(tIcon which) const
    {
        cJXString html;
        html.Sprintf("<IMG SRC=\"vqm://HTML/46a006b0/%x\">", first + which);
        return html;
    }
};
constexpr tIconSet kAlarmIcons{0x14416250};
constexpr tIconSet kBadIcons{0x14416254};
constexpr tIconSet kNeutralIcons{0x14416258};
constexpr tIconSet kGoodIcons{0x1441625C};

inline void Append(cJXString& html, const char* piece)
{
    html.Append(piece, uint32(std::char_traits<char>::length(piece)));
}

inline cJXString Join(std::initializer_list<const char*> pieces)
{
    cJXString html;
    for (const char* piece : pieces)
        Append(html, piece);
    return html;
}
} // namespace nsVQMAdviceHTML
