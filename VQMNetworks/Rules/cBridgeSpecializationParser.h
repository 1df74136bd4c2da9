#pragma once
#include "VQMNetworks/Pieces/cVQMNetworkBridgeTypeInfo.h"
#include "VQMNetworks/Rules/cParser.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Reads the bridge specialization text of one network type into the
// length specializations of its bridge designs. Reading stops at the first
// error; whatever was read before stays.
class cBridgeSpecializationParser
{
public:
    // Limits that keep repeats and self-references to bounded memory.
    static constexpr uint32 kMaxRepeat = 1000;
    static constexpr size_t kMaxPieces = 65536;

    cBridgeSpecializationParser(std::string_view text, std::vector<cVQMNetworkBridgeTypeInfo>& bridgeTypes,
                                uint32 piecesPerStep);

    void ParseFile();
    // One body, appended to the specialization; false on a syntax error.
    bool ParseBridgeSpecialization(cVQMNetworkBridgeSpecialization& specialization);

private:
    using tScope = std::map<std::string, cVQMNetworkBridgeSpecialization>;
    using tToken = cParser::tToken;

    // What a "<...>" item of a piece line gives.
    struct tPieceItem
    {
        cVQMNetworkBridgeSpecialization::tPiece mPiece;
        float mAdvance = 0;
        float mOffset = 0;
    };

    bool ParseSection(tScope& scope);
    bool ParseBridgeBlock();
    bool ParseLengthSpecialization();
    bool ParseBodyLines(cVQMNetworkBridgeSpecialization& specialization, float& height);
    bool ParsePieceLine(cVQMNetworkBridgeSpecialization& specialization);
    bool ParseItem(const tToken& first, uint32 count, cVQMNetworkBridgeSpecialization& specialization);
    bool ParsePieceItem(tPieceItem& item);
    bool ParseAttributes(cVQMNetworkBridgeSpecialization::tPiece& piece);
    bool ParseParenthesized(tToken& inside);
    const cVQMNetworkBridgeSpecialization* FindSection(const std::string& name) const;
    const cVQMNetworkBridgeSpecialization* FindLength(uint32 length) const;
    bool ExpectLineEnd();

    bool AppendPieces(const tPieceItem& item, uint32 count, cVQMNetworkBridgeSpecialization& specialization);
    bool AppendReference(const cVQMNetworkBridgeSpecialization& referenced, uint32 count, bool reversed,
                         cVQMNetworkBridgeSpecialization& specialization);
    // Adds the level of a completed step once the pieces fill whole steps.
    void CompleteStep(cVQMNetworkBridgeSpecialization& specialization, float level) const;

    cParser mParser;
    std::vector<cVQMNetworkBridgeTypeInfo>& mBridgeTypes;
    uint32 mPiecesPerStep;
    tScope mFileScope;
    tScope mBlockScope;
    cVQMNetworkBridgeTypeInfo* mpBridge = nullptr;
};
