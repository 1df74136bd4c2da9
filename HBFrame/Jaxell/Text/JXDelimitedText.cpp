#include "HBFrame/Jaxell/Text/JXDelimitedText.h"

#include "HBFrame/Jaxell/Text/JXFieldSplitter.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

namespace
{
class DelimiterRules
{
public:
    explicit DelimiterRules(char delimiter) : mDelimiter(delimiter) {}

    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
    bool IsDelimiter(char c) const { return AnyBlankRun() ? IsBlank(c) : c == mDelimiter; }
    bool TrimsFieldEnd() const { return !AnyBlankRun(); }

private:
    bool AnyBlankRun() const { return mDelimiter == ' '; }

    char mDelimiter;
};
} // namespace

bool JXParseDelimitedText(const char* text, uint32 length, char delimiter, cJXString* fields, uint32& count)
{
    const uint32 room = count;
    count = 0;
    return nJXFieldSplitter::Split(text, length, room, DelimiterRules(delimiter),
                                   [&](nJXFieldSplitter::Span field)
                                   { fields[count++].FromChar(field.bytes, field.length); });
}
