#pragma once
#include "VQMNetworks/Pieces/cVQMNetworkBridgeTypeInfo.h"
#include "VQMNetworks/Pieces/cVQMNetworkSupportStructInfo.h"
#include "VQMNetworks/Rules/cVQMNetworkTileConflictRule.h"
#include "VQMNetworks/Rules/cVQMNetworkTileVerificationEntry.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"

#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class cIKZPropertyHolder;
class cJXIniFile;
class cJXString;
class cVQMTileEvaluator;
struct cHBPersistResourceKey;

// What one network type's tools read from data: its tile-rule sets, bridge
// designs, support structures and placement limits; the statics hold the rule tables all
// types share. Read once per process, then only read.
class cVQMNetworkTypeInfo
{
public:
    using tTileConflictRules = std::multimap<uint32, cVQMNetworkTileConflictRule>;
    using tTilePatternVerifyRules =
        std::unordered_multimap<uint32, std::vector<cVQMNetworkTileVerificationEntry>>;

    static constexpr uint32 kRuleResourceType = 0x0A5BCF4B;
    static constexpr uint32 kRuleResourceGroup = 0xAA5BCF57;
    static constexpr uint32 kPlacementExemplarGroup = 0x084344E0;
    static constexpr uint32 kSupportExemplarGroup = 0x8974F80F;

    cVQMNetworkTypeInfo();
    ~cVQMNetworkTypeInfo();

    // Empties the rule sets, bridge designs and supports; everything else
    // stays.
    void Clear();
    // Appends a rule set read from the resource; a missing resource still
    // appends one, empty, so that each set keeps its place in the list.
    void LoadEvaluator(const cHBPersistResourceKey& key);
    void LoadBridgeTypes(cJXIniFile& ini, const cJXString& sectionName, uint32 specializationInstance,
                         uint32 piecesPerStep);
    // Reads the specialization text of the bridge designs already loaded.
    void LoadBridgeSpecializations(std::string_view text, uint32 piecesPerStep);
    void LoadSupports(uint32 group);
    void LoadPlacementParams(uint32 instance);
    void LoadComplete() { mbLoaded = true; }

    // Appends the section's entries to the conflict rules.
    static void LoadTileConflictRules(cJXIniFile& ini, const cJXString& sectionName);
    // Replaces the verifiers by the section's entries.
    static void LoadTilePatternVerifiers(cJXIniFile& ini, const cJXString& sectionName);

    static tTileConflictRules sTileConflictRules;
    static tTilePatternVerifyRules sTilePatternVerifyRules;

    // 0, 1 or 2: how the type's edges mark their subtypes.
    int32 mNetworkClass = 0;
    bool mbLoaded = false;
    uint32 mViewInputControlID = 0;
    uint32 mPieceExemplarGroup = 0;
    uint32 mToolViewID = 0;
    uint32 mCursorID = 0;
    uint32 mDirectionalCursorBase = 0;
    uint32 mPenWidth = 0;
    uint32 mPenHeight = 0;
    // The complex rule set first, then the simple one.
    std::vector<std::unique_ptr<cVQMTileEvaluator>> mEvaluators;
    std::vector<cVQMNetworkBridgeTypeInfo> mBridgeTypes;
    std::unordered_map<uint32, cVQMNetworkSupportStructInfo> mSupports;
    cIVQMNetworkTool::tPlacementParams mPlacementParams;
    // Bit t: a piece of this type may take over a cell of type t.
    uint32 mAllowedOverrides = 0;
    // Height limits over one cell (16 m) straight and across its diagonal.
    float mSlopeRise = 10.0f;
    float mDiagonalSlopeRise = 7.0710678f;
    float mSmoothnessRise = 10.0f;
    float mDiagonalSmoothnessRise = 7.0710678f;
    float mThirdRise = 20.0f;

private:
    static void AddBridgeType(const cJXString& key, const cJXString& value, void* context);
    static void AddTileConflictRule(const cJXString& key, const cJXString& value, void* context);
    static void AddTilePatternVerifier(const cJXString& key, const cJXString& value, void* context);
    void ReadPlacementParams(const cIKZPropertyHolder& holder);
    void ReadTunnelPieces(const cIKZPropertyHolder& holder);
    void RecomputeRises();
};
