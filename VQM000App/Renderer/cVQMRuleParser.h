#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Renderer/cVQMConfigRule.h"
#include "VQM000App/Renderer/cVQMOptionGroup.h"
#include "VQMRes/Parser/KZResArguments.h"
#include "VQMRes/Parser/cCommandParser.h"

#include <vector>

// Reads the graphics rules and graphics options files: the rules in file
// order with the depth of their blocks, the video option groups, and which
// card of which vendor the machine has. The rule manager sets the machine's
// IDs before the parse and takes the lists over after a successful one.
class cVQMRuleParser : public nKZRes::cCommandParser
{
public:
    // Group and setting numbers above this are parse errors: each one sizes
    // a list.
    static constexpr uint32 kMaxOptionNumber = 255;
    // More rules than this in one parse are a parse error, so that a file
    // cannot make unnamed rules (each named after the one before) without
    // bound.
    static constexpr size_t kMaxRules = 10000;

    // The table in which "property" lines find their names; held for the
    // parser's life.
    explicit cVQMRuleParser(cIVQMRenderProperties* properties);

    void RegisterCommands() override;
    void ParseBegin() override;

    void SetMachineIDs(uint32 vendorID, uint32 deviceID);

    // Swapped with the manager's own lists after a successful parse.
    std::vector<cVQMConfigRule>& Rules() { return mRules; }
    std::vector<cVQMOptionGroup>& OptionGroups() { return mOptionGroups; }
    const std::vector<cVQMConfigRule>& Rules() const { return mRules; }
    const std::vector<cVQMOptionGroup>& OptionGroups() const { return mOptionGroups; }
    bool CardFound() const { return mbCardFound; }
    const cJXString& VendorName() const { return mVendorName; }
    const cJXString& CardName() const { return mCardName; }

private:
    using tLineHandler = void (cVQMRuleParser::*)(nKZRes::tArgumentList&);

    // "rule" and "partialRule" open the same block but for the switch.
    nKZRes::cSimpleCommand* NewRuleBlock(tLineHandler open);
    void OpenRule(nKZRes::tArgumentList& arguments);
    void OpenPartialRule(nKZRes::tArgumentList& arguments);
    void CloseRule();
    void AddRule(const nKZRes::tArgumentList& arguments, bool partial);
    cVQMConfigRule& InnermostRule();
    cVQMOptionGroup& CurrentOptionGroup();
    void RuleProperty(nKZRes::tArgumentList& arguments);
    void RuleOption(nKZRes::tArgumentList& arguments);
    // "has" and "hasNo".
    template <bool tValue> void RequireFlag(nKZRes::tArgumentList& arguments);
    using tStringTests = std::vector<cVQMConfigRule::cStringTest> cVQMConfigRule::*;
    template <tStringTests tTests> void AddStringTest(nKZRes::tArgumentList& arguments);
    using tNumberTests = std::vector<cVQMConfigRule::cNumberTest> cVQMConfigRule::*;
    template <tNumberTests tTests> void AddNumberTest(nKZRes::tArgumentList& arguments);

    void OpenOptionGroup(nKZRes::tArgumentList& arguments);
    void CloseOptionGroup();
    void SelectOptionSetting(nKZRes::tArgumentList& arguments);
    void OptionGroupProperty(nKZRes::tArgumentList& arguments);

    void OpenVendor(nKZRes::tArgumentList& arguments);
    void CloseVendor() {}
    void Card(nKZRes::tArgumentList& arguments);

    // Adds the line's assignment to the set: the name is found among the
    // bool, then the int, then the float properties.
    void AddProperty(const nKZRes::tArgumentList& arguments, cVQMPropertySet& set);

    cJXAutoRefCount<cIVQMRenderProperties> mpRenderProperties;
    std::vector<cVQMConfigRule> mRules;
    // Positions in mRules of the rules whose blocks are open, innermost last.
    std::vector<size_t> mOpenRules;
    int32 mCurrentDepth = 0;
    std::vector<cVQMOptionGroup> mOptionGroups;
    int32 mCurrentGroup = -1;
    // -1 until an "option" line of the open group selects one.
    int32 mCurrentSetting = -1;
    uint32 mVendorID = 0;
    uint32 mDeviceID = 0;
    bool mbCardFound = false;
    cJXString mVendorName;
    cJXString mCardName;
};
