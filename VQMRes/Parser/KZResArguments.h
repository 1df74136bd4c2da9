#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <initializer_list>
#include <string_view>
#include <vector>

// How one line of the command language is cut into arguments, and how
// switches among them are found. Every failure throws nKZRes::cParseError.
namespace nKZRes
{
// Index 0 is the command name, the arguments follow.
using tArgumentList = std::vector<cJXString>;
using tIndexList = std::vector<int32>;

extern const char kComment[];
extern const char kWhiteSpace[];
extern const char kQuotes[];
extern const char kOpenBrackets[];
// The partner of the opening bracket at the same position.
extern const char kCloseBrackets[];
extern const char kSwitchChars[];
extern const char kUnprocessedSwitchChars[];
extern const char kVariableStart[];

// Fills out with the arguments alone; returns the argument count. Everything from the
// line's first '#' on is a comment, quoted or not.
int32 SplitIntoArguments(tArgumentList& out, const cJXString& line);
int32 CountArguments(const cJXString& line);
// The first argument as SplitIntoArguments cuts it, the rest of the line
// unread (and unchecked); empty when the line has none.
cJXString FirstArgument(const cJXString& line);
// Whether FirstArgument would answer one of names; a plain first word is
// compared where it stands, without a copy.
bool FirstArgumentIsOneOf(const cJXString& line, std::initializer_list<std::string_view> names);

// Index of the first element (the command name included) that is exactly
// '-' and the name; -1 when none.
int32 FindSwitchIndex(const tArgumentList& arguments, const char* name);
// The indices from 1 up to the first switch; fewer than minimum throws.
int32 FindNonSwitchIndices(tIndexList& out, const tArgumentList& arguments, int32 minimum);
// False when the switch is absent. Otherwise marks it handled ('-' becomes
// '+'), collects the indices after it up to the next switch and answers true;
// fewer than minimum throws.
bool FindSwitchArgumentIndices(tIndexList& out, tArgumentList& arguments, const char* name, int32 minimum);
// The same for a switch that takes one value: its index, or -1 when the
// switch is absent; a switch without a value throws.
int32 FindSwitchArgument(tArgumentList& arguments, const char* name);
// The second half of FindSwitchArgument, for a caller that found the switch
// (found, -1 when absent) by FindSwitchIndex's rule itself.
int32 TakeSwitchArgument(tArgumentList& arguments, int32 found, const char* name);
bool UnhandledSwitchesArePresent(const tArgumentList& arguments);
bool FindUnhandledSwitchIndices(tIndexList& out, const tArgumentList& arguments);

// The text before the first delimiter; text keeps what follows that
// delimiter. Without a delimiter the whole text is returned and text emptied.
cJXString NextToken(cJXString& text, const char* delimiters);
} // namespace nKZRes
