#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <span>
#include <string>

// What the six department advisors say: each advice of its advisor's type
// with a trigger over the figures the departments publish into "game", and
// its title and message among the starter texts (English/Texts.dat), where
// the message reads live figures through the advice tokens. Utilities warn
// of a town without power or water, health and education of one without
// schools or clinics, finance of high or low taxes, low funds and the loans'
// payments, transportation of zones without roads and of traffic, safety of
// crime and fires, and city planning of a town without zones.
namespace GameDataFolder
{
class cPackageWriter;

struct sDepartmentAdvice
{
    uint32 guid;
    int32 type;
    int32 priority;
    int32 mood;
    // A Lua expression over "game" and the helpers of the script.
    const char* trigger;
    const char* title;
    const char* message;
};
std::span<const sDepartmentAdvice> DepartmentAdvices();
// The text instances of an advice's title and message.
uint32 DepartmentAdviceTitleText(size_t index);
uint32 DepartmentAdviceMessageText(size_t index);

// The advices as entries of "advices", after the helpers their triggers use.
std::string DepartmentAdvicesScript();
// Their texts, and the words of an advisor with nothing to report.
bool WriteDepartmentAdviceTexts(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
