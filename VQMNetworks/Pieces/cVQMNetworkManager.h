/*
 * Declares the object that reacts to the city's messages, takes network pieces out through network
 * tools, and rewrites texture and path ids by tables read from an ini. DoMessage sends messages to
 * private handlers, which share the managed pieces and the pending terrain rectangle. A terrain
 * change can lead to DestroyNetworkOccupants, which either queues the pieces or hands them to the
 * tools at once. Reload fills the remapping tables and the Map methods read them, so an id mapped
 * while they are empty comes back unchanged. mManagedPieces and mQueuedRemovals hold raw pointers
 * and own one reference for each entry.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"

#include <array>
#include <list>
#include <map>
#include <vector>

class cIHBMessage2Standard;
class cJXIniFile;

// The city's network side (see cIVQMNetworkManager), made by class ID and
// saved with the city. Main thread only.
class cVQMNetworkManager : public cJXCountedObject<cVQMNetworkManager, eJXLastRelease::kDelete,
                                                   cIVQMNetworkManager, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0xC990BD46;
    static constexpr uint16 kRecordVersion = 1;

    // Messages on message server 2.
    static constexpr uint32 kMsgViewChanged = 0xA6B79602;
    static constexpr uint32 kMsgTerrainChanged = 0x278E6003;
    static constexpr uint32 kMsgLongTerrainOperationBegan = 0xEA3B0AF1;
    static constexpr uint32 kMsgLongTerrainOperationEnded = 0x6A3B0AFD;
    static constexpr uint32 kMsgWaterSurfaceDisplayChanged = 0x6AB97795;
    static constexpr uint32 kMsgCityClosing = 0x26D31EC2;
    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgDayBegan = 0xC9DA96E8;
    static constexpr uint32 kMsgNightBegan = 0xC9DA96E9;
    // DoMessage has a case for each of these ids. The size is written out, so an added id needs a
    // larger count too; a count that is too large would leave zeros at the end.
    static constexpr std::array<uint32, 11> kHandledMessages = {kMsgViewChanged,
                                                                kMsgTerrainChanged,
                                                                kMsgLongTerrainOperationBegan,
                                                                kMsgLongTerrainOperationEnded,
                                                                kMsgWaterSurfaceDisplayChanged,
                                                                kMsgCityClosing,
                                                                kMsgCityInitialized,
                                                                kMsgOccupantInserted,
                                                                kMsgOccupantRemoved,
                                                                kMsgDayBegan,
                                                                kMsgNightBegan};

    // Reasons a terrain change gives in its fourth data word.
    static constexpr uint64 kTerrainReasonCheckAll = 3;
    // Nothing is checked or removed for this reason, but the underground pieces are still
    // refitted.
    static constexpr uint64 kTerrainReasonKeepAll = 4;
    static constexpr uint64 kTerrainReasonNoCheck = 5;
    // Tunnel pieces stay even where they no longer fit, and pipe and subway pieces are not
    // checked; other pieces must fit.
    static constexpr uint64 kTerrainReasonKeepTunnels = 6;
    // How far a piece may stand above the ground and still fit it.
    static constexpr float kTerrainFitTolerance = 0.01f;

    // The network classes a removal hands to their tools: mask and tool type.
    static constexpr uint32 kSurfaceNetworkMask = 0x1F4F;
    static constexpr uint32 kUndergroundNetworkMask = 0x0090;
    static constexpr uint32 kAllNetworksMask = 0x1FFF;

    // The network ini's remapping sections.
    static constexpr const char* kTextureRemapSection = "Texture remapping";
    static constexpr const char* kShadowRemapSection = "Shadow remapping";
    static constexpr const char* kShadowEdgeRemapSection = "Shadow edge remapping";
    static constexpr const char* kPathRemapSection = "UK path remapping";

    // One rule of the texture and shadow tables. It applies to an id when (id & mMask) == mMatch,
    // so a bit set in mMatch but not in mMask makes a rule that never applies.
    struct TextureRemapEntry
    {
        uint32 mMatch = 0;
        uint32 mMask = 0;
        uint32 mAdd = 0;
        // The new id is (id & mKeepMask) + mAdd - (id & mSubtractMask), in unsigned 32-bit
        // arithmetic that wraps.
        uint32 mKeepMask = 0;
        uint32 mSubtractMask = 0;
        uint8 mRotationFlip = 0; // bit 7 mirror, bits 0 and 1 rotation
        // When set, later rules are tested too, against the id this one produced.
        bool mbContinue = false;
    };
    // Supplies the add, keep mask and rotation for a shadow rule whose own mAdd is 0. It is found
    // by edge key first, then by the flag of mNetworkType.
    struct ShadowRemapByEdgesEntry
    {
        uint32 mNetworkType = 0;
        uint32 mAdd = 0;
        uint32 mKeepMask = 0;
        uint8 mRotationFlip = 0;
    };
    // Same test and same keep-and-add sum as a texture rule, without rotation, subtract mask or
    // continue flag.
    struct PathRemapEntry
    {
        uint32 mMatch = 0;
        uint32 mMask = 0;
        uint32 mAdd = 0;
        uint32 mKeepMask = 0;
    };
    // Cells, both corners inclusive; empty while mXMin > mXMax.
    struct tCellRect
    {
        // The defaults make a new rectangle empty, since 0x7FFFFFFF > -1; assigning tCellRect() is
        // how the pending area is cleared.
        int32 mXMin = 0x7FFFFFFF;
        int32 mZMin = 0x7FFFFFFF;
        int32 mXMax = -1;
        int32 mZMax = -1;

        bool IsEmpty() const { return mXMin > mXMax; }
        void Unite(const tCellRect& other);
    };

    cVQMNetworkManager();
    ~cVQMNetworkManager() override;
    cVQMNetworkManager(const cVQMNetworkManager&) = delete;
    cVQMNetworkManager& operator=(const cVQMNetworkManager&) = delete;

    bool Init() override;
    bool Shutdown() override;
    cIVQMNetworkTool* GetNetworkTool(uint32 type, bool makeNew) override;
    void DestroyNetworkOccupants(const ilist<cIVQMOccupant*>& occupants) override;
    // Not counted: one call with false ends queueing and destroys what has gathered, however many
    // calls with true came before.
    void QueueRemovals(bool queue) override;
    bool RemoveOrReplaceOccupant(cVQMNetworkTool* tool, cIVQMOccupant* occupant, bool& replaced) override;
    bool IsOccupantSubwayStation(cIVQMOccupant* building) override;
    bool FindPipeOccupant(int x, int z, cVQMPipeOccupant*& out) override;
    bool FindPipeConnectionOccupant(int x, int z, cVQMPipeConnectionOccupant*& out) override;
    // Adds a reference for each piece put in the list, which the caller must release. Pieces
    // already in the list count as visited and are not walked through again. A null
    // occupantManager means the city's own, and a null reference means the piece itself.
    void GetAllIntersectionPieces(cIVQMNetworkOccupant* piece, ilist<cIVQMOccupant*>& list,
                                  cIVQMOccupantManager* occupantManager,
                                  cIVQMNetworkOccupant* reference) override;
    uint32 MapPreviewTexture(uint32 textureId, uint8& rotationFlip) override;
    uint32 MapShadowTexture(uint32 textureId, uint8& rotationFlip, uint32 networkFlags,
                            uint32 edgeKey) override;
    // Returns the id as it came unless mbUKPathRemapping is set.
    uint32 MapPath(uint32 pathId) override;
    void RegisterConstructionCrew(cVQMNetworkConstructionCrew* crew) override;
    void UnregisterConstructionCrew(cVQMNetworkConstructionCrew* crew) override;
    cIVQMOccupantFilter* GetWaterOccupantFilter() override;
    cIVQMOccupantFilter* GetSubwayOccupantFilter() override;
    bool CreateConnectionNode(cIVQMOccupant*& out, eNetworkType type, const VQMPoint<int>& cell,
                              uint32 edgeWord1, uint32 edgeWord2, uint32 connectionPathId,
                              uint8 rotationFlip) override;
    void AutoconnectLotNodes(cIVQMLot* lot, const ilist<cIVQMOccupant*>& nodes) override;
    const char* GetEnglishNetworkName(uint32 type) override;
    void AddToRetrofitList(cIVQMNetworkOccupant* piece) override;

    bool DoMessage(cIHBMessage2* message) override;
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // Empties the four remapping tables and refills them from the network
    // ini; without one they stay empty.
    void Reload();
    void ReadRemapTables(cJXIniFile& ini);

    // The live vector, with references the manager owns; insertion and removal messages change its
    // size and order.
    const std::vector<cIVQMNetworkOccupant*>& GetManagedPieces() const { return mManagedPieces; }
    const tCellRect& GetPendingRect() const { return mPendingRect; }

protected:
    // A new tool of the type's kind with one reference (power lines, pipes
    // and subways have kinds of their own), or null for an unknown type.
    virtual cIVQMNetworkTool* MakeTool(uint32 type);

private:
    using tTextureRemaps = std::vector<TextureRemapEntry>;
    using tTools = std::array<cJXAutoRefCount<cIVQMNetworkTool>, kNetworkTypeCount>;

    void CreateTools();
    void ReleaseTools();
    void SetSubscribed(bool subscribed);
    void ReleaseManagedPieces();
    void ReleaseRetrofitList();
    void ShutdownConstructionCrews();

    void ClearRemapTables();
    static uint8 ComposeRotationFlip(uint8 entry, uint8 rotationFlip);
    static uint32 ApplyTextureRemap(const TextureRemapEntry& entry, uint32 id, uint8& rotationFlip);
    bool FindShadowEdgeRemap(uint32 networkFlags, uint32 edgeKey, ShadowRemapByEdgesEntry& found) const;
    void ReadTextureRemaps(cJXIniFile& ini, const char* section, tTextureRemaps& table);
    void ReadShadowEdgeRemaps(cJXIniFile& ini);
    void ReadPathRemaps(cJXIniFile& ini);

    void HandToTool(uint32 type, uint32 mask, const ilist<cIVQMOccupant*>& occupants);
    void DestroyQueuedRemovals();

    void OnOccupantInserted(cIHBMessage2Standard& message);
    void OnOccupantRemoved(cIHBMessage2Standard& message);
    void OnViewChanged(cIHBMessage2Standard& message);
    void OnWaterSurfaceDisplayChanged();
    void OnCityInitialized();
    void OnCityClosing();
    void SetManagedPiecesLit(bool lit);
    void OnLongTerrainOperationBegan();
    void OnLongTerrainOperationEnded();
    void OnTerrainChanged(cIHBMessage2Standard& message);
    void RemovePiecesOffTheTerrain(const tCellRect& area, uint64 reason);
    static bool FitsTheTerrain(cIVQMNetworkOccupant& piece);
    void RefitUndergroundPieces();
    void FinishTerrainChange();
    void Retrofit();

    // Underground networks: their tools and the refit after terrain changes.
    static cIVQMNetworkTool* MakeUndergroundTool(uint32 type);
    void HandUndergroundPiecesToTools(const ilist<cIVQMOccupant*>& pieces);

    bool mbInitialized = false;
    // MapPath tests this; ReadRemapTables fills mPathRemaps whatever it says.
    bool mbUKPathRemapping = false;
    // Set when a long operation begins and cleared by FinishTerrainChange. While it is set,
    // changed areas are united in mPendingRect and the refit waits for the end.
    bool mbLongTerrainOperation = false;
    tCellRect mPendingRect;
    // One reference per entry, in no lasting order, as a removal moves the last entry into the
    // gap.
    std::vector<cIVQMNetworkOccupant*> mManagedPieces;
    // Entries of one key in file order.
    std::multimap<uint32, ShadowRemapByEdgesEntry> mShadowEdgeRemaps;
    // Order matters: entries are tried from the front, and the first that applies without
    // mbContinue ends the search.
    tTextureRemaps mTextureRemaps;
    tTextureRemaps mShadowRemaps;
    std::vector<PathRemapEntry> mPathRemaps;
    // One reference per entry and no nulls; the same occupant can be in it more than once until
    // DestroyQueuedRemovals drops the repeats.
    std::vector<cIVQMOccupant*> mQueuedRemovals;
    bool mbQueueRemovals = false;
    std::list<cIVQMNetworkOccupant*> mRetrofitList;
    std::vector<cVQMNetworkConstructionCrew*> mConstructionCrews;
    tTools mTools;
};
