#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;
class cJXString;

// The advice tokens of the game's string detokenizer, and the small text
// helpers of the advice scripts.

extern const char* const kLinkIdToken;
extern const char* const kSituationLinkIdToken;
extern const char* const kAdvisorNameToken;
extern const char* const kRewardBuildingPlopCost;
extern const char* const kRewardBuildingBudgetCost;
extern const char* const kSituationTargetNameToken;
extern const char* const kSituationNumTargetsToken;
extern const char* const kSituationTargetIndexToken;
extern const char* const kSituationTargetsRemainingToken;
extern const char* const kSituationMayorRatingToken;
extern const char* const kSituationMayorRatingFailureToken;
extern const char* const kSituationMoneyToken;
extern const char* const kSituationMoneyFailureToken;
// The link of an advice: its advisor's ID and its session ID.
extern const char* const kAdvisorLinkPrefixFormat;

// Replaces an advice token; context is the advisor system. A token it
// cannot replace gives "%UNKNOWN TOKEN --token--%" and false. Anything else
// runs as a Lua expression, optionally led by a format letter and "@".
bool gAdviceDetokenizerFunction(const cIHBString& token, cIHBString& out, void* context);
// Percent escapes of two hexadecimal digits become their bytes; every other
// "%" stays. in and out may be the same string.
bool gConvertURLFromEndodedForm(const cJXString& in, cJXString& out);
int32 gCombineGUIDs(int32 a, int32 b);
void gAdviceMessageBox(const cIHBString& first, const cIHBString& second);

// Shortens the text with an ellipsis to one line of the system font, 200
// pixels wide, as advisor and resident names show in the panels.
void gFitTextToNameBox(cIHBString& text);
// A script's text as UTF-8: kept when it is UTF-8 already, else taken as
// code page 1252.
void gConvertScriptText(const char* text, cIHBString& out);
// Doubles every "#", so that a player's text (a city's or a mayor's name)
// shows as typed instead of running as tokens.
void gEscapeTokenDelimiters(const cIHBString& in, cIHBString& out);
