#include "VQM000App/Renderer/cVQMRuleParser.h"

#include "VQM000App/Renderer/cVQMRuleParserBlock.h"
#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cParseError.h"

using nKZRes::cParseError;
using nKZRes::tArgumentList;
using nKZRes::tIndexList;

namespace
{
// The positional arguments of the line, at least minimum of them.
tIndexList RuleParserPositional(const tArgumentList& arguments, int32 minimum)
{
    tIndexList positional;
    nKZRes::FindNonSwitchIndices(positional, arguments, minimum);
    return positional;
}

// A group or setting number: each sizes a list, so a large one is refused.
int32 RuleParserOptionNumber(const cJXString& text)
{
    const uint32 number = nKZRes::ParseUint(text);
    if (number > cVQMRuleParser::kMaxOptionNumber)
        throw cParseError("Option number %u above %u", number, cVQMRuleParser::kMaxOptionNumber);
    return int32(number);
}

// A real number truncated toward zero; one that no int32 holds is refused
// rather than converted with undefined result.
int32 RuleParserThreshold(const cJXString& text)
{
    const float value = nKZRes::ParseFloat(text);
    if (!(value >= -2147483648.0f && value < 2147483648.0f))
        throw cParseError("Threshold out of range: %s", text.ToChar());
    return int32(value);
}

template <class T> void GrowTo(std::vector<T>& list, size_t size)
{
    if (list.size() < size)
        list.resize(size);
}
} // namespace

cVQMRuleParser::cVQMRuleParser(cIVQMRenderProperties* properties) : mpRenderProperties(properties) {}

void cVQMRuleParser::RegisterCommands()
{
    cCommandParser::RegisterCommands();
    RegisterCommand("rule", NewRuleBlock(&cVQMRuleParser::OpenRule));
    RegisterCommand("partialRule", NewRuleBlock(&cVQMRuleParser::OpenPartialRule));
    RegisterCommand("optionGroup", new cVQMRuleParserBlock(
                                       &cVQMRuleParser::OpenOptionGroup, &cVQMRuleParser::CloseOptionGroup,
                                       {{"option", &cVQMRuleParser::SelectOptionSetting},
                                        {"property", &cVQMRuleParser::OptionGroupProperty}}));
    RegisterCommand("vendor",
                    new cVQMRuleParserBlock(&cVQMRuleParser::OpenVendor, &cVQMRuleParser::CloseVendor,
                                            {{"card", &cVQMRuleParser::Card}}));
}

nKZRes::cSimpleCommand* cVQMRuleParser::NewRuleBlock(tLineHandler open)
{
    return new cVQMRuleParserBlock(
        open, &cVQMRuleParser::CloseRule,
        {{"property", &cVQMRuleParser::RuleProperty},
         {"option", &cVQMRuleParser::RuleOption},
         {"has", &cVQMRuleParser::RequireFlag<true>},
         {"hasNo", &cVQMRuleParser::RequireFlag<false>},
         {"stringMatch", &cVQMRuleParser::AddStringTest<&cVQMConfigRule::mStringMatches>},
         {"stringNotMatch", &cVQMRuleParser::AddStringTest<&cVQMConfigRule::mStringNonMatches>},
         {"atLeast", &cVQMRuleParser::AddNumberTest<&cVQMConfigRule::mAtLeast>},
         {"atMost", &cVQMRuleParser::AddNumberTest<&cVQMConfigRule::mAtMost>}});
}

void cVQMRuleParser::ParseBegin()
{
    cCommandParser::ParseBegin();
    mCurrentDepth = 0;
    mRules.clear();
    mOpenRules.clear();
    mOptionGroups.clear();
    mCurrentGroup = -1;
    mbCardFound = false;
}

void cVQMRuleParser::SetMachineIDs(uint32 vendorID, uint32 deviceID)
{
    mVendorID = vendorID;
    mDeviceID = deviceID;
}

void cVQMRuleParser::OpenRule(tArgumentList& arguments)
{
    AddRule(arguments, nKZRes::FindSwitchIndex(arguments, "partial") >= 0);
}

void cVQMRuleParser::OpenPartialRule(tArgumentList& arguments)
{
    AddRule(arguments, true);
}

void cVQMRuleParser::AddRule(const tArgumentList& arguments, bool partial)
{
    if (mRules.size() >= kMaxRules)
        throw cParseError("More than %zu rules", kMaxRules);
    const tIndexList positional = RuleParserPositional(arguments, 0);
    cVQMConfigRule rule;
    if (!positional.empty())
        rule.mName = arguments[positional[0]];
    else if (!mRules.empty())
        rule.mName = cJXString(mRules.back().mName).Append(">", 1);
    rule.mDepth = uint32(mCurrentDepth);
    rule.mbPartial = partial;
    rule.mbAny = nKZRes::FindSwitchIndex(arguments, "any") >= 0;
    mOpenRules.push_back(mRules.size());
    mRules.push_back(std::move(rule));
    ++mCurrentDepth;
}

void cVQMRuleParser::CloseRule()
{
    // A block left open by an earlier parse has no rule of this one.
    if (mOpenRules.empty())
        return;
    mOpenRules.pop_back();
    --mCurrentDepth;
}

cVQMConfigRule& cVQMRuleParser::InnermostRule()
{
    if (mOpenRules.empty())
        throw cParseError("Not inside a rule");
    return mRules[mOpenRules.back()];
}

void cVQMRuleParser::RuleProperty(tArgumentList& arguments)
{
    AddProperty(arguments, InnermostRule().mProperties);
}

void cVQMRuleParser::RuleOption(tArgumentList& arguments)
{
    const tIndexList positional = RuleParserPositional(arguments, 2);
    const int32 group = RuleParserOptionNumber(arguments[positional[0]]);
    const int32 setting = RuleParserOptionNumber(arguments[positional[1]]);
    InnermostRule().mOptions.push_back({group, setting});
}

template <bool tValue> void cVQMRuleParser::RequireFlag(tArgumentList& arguments)
{
    const tIndexList positional = RuleParserPositional(arguments, 1);
    const auto flag = size_t(nKZRes::ParseEnum(arguments[positional[0]], kParseConfigFlags, nullptr));
    cVQMConfigRule& rule = InnermostRule();
    rule.mFlagValues.set(flag, tValue);
    rule.mFlagMask.set(flag);
}

template <cVQMRuleParser::tStringTests tTests> void cVQMRuleParser::AddStringTest(tArgumentList& arguments)
{
    const tIndexList positional = RuleParserPositional(arguments, 2);
    const auto string =
        tVQMConfigStrings(nKZRes::ParseEnum(arguments[positional[0]], kParseConfigStrings, nullptr));
    (InnermostRule().*tTests).push_back({string, arguments[positional[1]]});
}

template <cVQMRuleParser::tNumberTests tTests> void cVQMRuleParser::AddNumberTest(tArgumentList& arguments)
{
    const tIndexList positional = RuleParserPositional(arguments, 2);
    const auto number =
        tVQMConfigNumbers(nKZRes::ParseEnum(arguments[positional[0]], kParseConfigNumbers, nullptr));
    const int32 threshold = RuleParserThreshold(arguments[positional[1]]);
    (InnermostRule().*tTests).push_back({number, threshold});
}

void cVQMRuleParser::OpenOptionGroup(tArgumentList& arguments)
{
    const tIndexList positional = RuleParserPositional(arguments, 1);
    mCurrentGroup = RuleParserOptionNumber(arguments[positional[0]]);
    mCurrentSetting = -1;
    GrowTo(mOptionGroups, size_t(mCurrentGroup) + 1);
}

void cVQMRuleParser::CloseOptionGroup()
{
    mCurrentGroup = -1;
    mCurrentSetting = -1;
}

cVQMOptionGroup& cVQMRuleParser::CurrentOptionGroup()
{
    // An inner option group's end leaves the outer one without a group.
    if (mCurrentGroup < 0 || size_t(mCurrentGroup) >= mOptionGroups.size())
        throw cParseError("Not inside an option group");
    return mOptionGroups[size_t(mCurrentGroup)];
}

void cVQMRuleParser::SelectOptionSetting(tArgumentList& arguments)
{
    const tIndexList positional = RuleParserPositional(arguments, 1);
    const int32 setting = RuleParserOptionNumber(arguments[positional[0]]);
    GrowTo(CurrentOptionGroup().mSettings, size_t(setting) + 1);
    mCurrentSetting = setting;
}

void cVQMRuleParser::OptionGroupProperty(tArgumentList& arguments)
{
    cVQMOptionGroup& group = CurrentOptionGroup();
    if (mCurrentSetting < 0 || size_t(mCurrentSetting) >= group.mSettings.size())
        throw cParseError("Property before the first option of option group %d", mCurrentGroup);
    AddProperty(arguments, group.mSettings[size_t(mCurrentSetting)]);
}

void cVQMRuleParser::OpenVendor(tArgumentList& arguments)
{
    const tIndexList positional = RuleParserPositional(arguments, 2);
    std::vector<uint32> vendorIDs;
    for (size_t i = 1; i < positional.size(); ++i)
        vendorIDs.push_back(nKZRes::ParseUint(arguments[positional[i]]));
    if (mbCardFound)
        return;
    mVendorName.Resize(0);
    for (uint32 vendorID : vendorIDs)
        if (vendorID == mVendorID)
            mVendorName = arguments[positional[0]];
}

void cVQMRuleParser::Card(tArgumentList& arguments)
{
    const tIndexList positional = RuleParserPositional(arguments, 2);
    const uint32 deviceID = nKZRes::ParseUint(arguments[positional[0]]);
    if (mVendorName.Strlen() == 0 || mbCardFound || deviceID != mDeviceID)
        return;
    mbCardFound = true;
    mCardName = arguments[positional[1]];
}

void cVQMRuleParser::AddProperty(const tArgumentList& arguments, cVQMPropertySet& set)
{
    const tIndexList positional = RuleParserPositional(arguments, 2);
    const char* name = arguments[positional[0]].ToChar();
    const cJXString& value = arguments[positional[1]];
    if (!mpRenderProperties)
        throw cParseError("Unknown render property");
    if (const uint32 index = mpRenderProperties->BoolPropertyIDFromName(name);
        index != cIVQMRenderProperties::kNotFound)
        set.mBools.push_back({int32(index), nKZRes::ParseBool(value)});
    else if (const uint32 index = mpRenderProperties->IntPropertyIDFromName(name);
             index != cIVQMRenderProperties::kNotFound)
        set.mInts.push_back({int32(index), nKZRes::ParseInt(value)});
    else if (const uint32 index = mpRenderProperties->FloatPropertyIDFromName(name);
             index != cIVQMRenderProperties::kNotFound)
        set.mFloats.push_back({int32(index), nKZRes::ParseFloat(value)});
    else
        throw cParseError("Unknown render property");
}
