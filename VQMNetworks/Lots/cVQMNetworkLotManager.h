#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMNetworks/Lots/cIVQMNetworkLotManager.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"

#include <array>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class cIHBMessage2Standard;
class cIHBUnknown;
class cIKZPropertyHolder;
class cIVQMNetworkOccupant;
class cIVQMPropOccupantVisualEffect;
class cJXRandomSuper;
class cVQMNetworkLot;
class cVQMNetworkLotConfiguration;
struct cHBPersistResourceKey;
struct cVQMLotConfigurationObject;

// The city's network lots (see cIVQMNetworkLotManager): made by class ID,
// driven by messages on message server 2 and saved with the city. Main
// thread only.
class cVQMNetworkLotManager
    : public cJXCountedObject<cVQMNetworkLotManager, eJXLastRelease::kDelete, cIVQMNetworkLotManager,
                              cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0xE9A6CD3B;
    static constexpr uint16 kRecordVersion = 2;

    // The road-like network types, whose pieces get styles and lots.
    static constexpr uint32 kRoadLikeNetworkMask = kNetworkMaskSurfaceTransport;

    // Messages on message server 2, subscribed in this order.
    static constexpr uint32 kMsgNetworkUsableChanged = 0x89D3E9F3;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgRecreateLotObjects = 0xA9B6C2D6;
    static constexpr uint32 kMsgZonePlaced = 0x07699455;
    static constexpr uint32 kMsgLotStateChanged = 0xE8BDA2E7;
    static constexpr uint32 kMsgPotholeChanged = 0x69247DC8;
    static constexpr std::array<uint32, 6> kHandledMessages = {kMsgNetworkUsableChanged, kMsgOccupantRemoved,
                                                               kMsgRecreateLotObjects,   kMsgZonePlaced,
                                                               kMsgLotStateChanged,      kMsgPotholeChanged};

    // Configuration exemplars: type, group and the exemplar type property.
    static constexpr uint32 kExemplarResourceType = 0x6534284A;
    static constexpr uint32 kConfigurationGroup = 0x89AC5643;
    static constexpr uint32 kConfigurationExemplarType = 0x21;

    // A cell as the lot, pothole and pending-cell tables key it: x << 8 | z.
    static uint16 CellKey(int x, int z) { return uint16((x << 8) | (z & 0xFF)); }
    static int CellKeyX(uint16 key) { return key >> 8; }
    static int CellKeyZ(uint16 key) { return key & 0xFF; }

    // Every random choice of the manager; seeded from the clock at start.
    static cJXRandomSuper& Random();

    cVQMNetworkLotManager();
    ~cVQMNetworkLotManager() override;
    cVQMNetworkLotManager(const cVQMNetworkLotManager&) = delete;
    cVQMNetworkLotManager& operator=(const cVQMNetworkLotManager&) = delete;

    bool Init() override;
    bool Shutdown() override;
    cIVQMNetworkLot* GetNetworkLot(int x, int z) override;
    void GetNetworkLotConfigurationSet(std::set<cIVQMNetworkLotConfiguration*>& configurations) override;
    bool GetNetworkLotConfigurationById(uint32 id, cIVQMNetworkLotConfiguration& configuration) override;
    cIVQMOccupant* CreateProp(cIVQMNetworkLot* lot, uint32 index, uint32 propId) override;
    uint32 GetZoneTypeForNetwork(int x, int z) override;
    uint32 GetWealthForNetwork(int x, int z) override;
    bool IterateAllNetworkLots(NetworkLotVisitor visit, void* data) override;
    void RedevelopLot(uint32 x, uint32 z, cIVQMNetworkLot* lot) override;
    void SetLotConfigurationForNextPiece(cIVQMNetworkLotConfiguration* configuration) override;
    bool WriteLotConfiguration(cIVQMNetworkLotConfiguration* configuration,
                               cIHBPersistDBSegment* segment) override;

    bool DoMessage(cIHBMessage2* message) override;
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // Configurations: loading, reading one exemplar, the table and the test
    // of whether one fits a cell.
    void LoadAllConfigurations();
    static void AddLotConfigurationStatic(const cHBPersistResourceKey& key, void* manager);
    bool ReadLotConfiguration(cIKZPropertyHolder* holder,
                              cVQMNetworkLotConfiguration* configuration) override;
    bool ReloadLotConfiguration(const cHBPersistResourceKey& key) override;
    void AddLotConfiguration(cVQMNetworkLotConfiguration* configuration);
    bool IsLotCompatible(cVQMNetworkLotConfiguration* configuration, int x, int z, uint32 zone, uint32 wealth,
                         uint8 rotation, bool flip);
    // Releases every configuration of the table and empties it; Shutdown and
    // the destructor call it.
    void ReleaseLotConfigurations();
    // The key of configuration `id`'s exemplar.
    static cHBPersistResourceKey LotConfigurationKey(uint32 id);
    // The holder becomes the configuration's exemplar in the current format:
    // the editor's save and the game data's writers share it.
    static void WriteLotConfigurationProperties(cIKZPropertyHolder* holder,
                                                cVQMNetworkLotConfiguration& configuration);

    // Road styling by zone and wealth.
    void UpdateRoadStyle(int x, int z, cIVQMNetworkOccupant* piece);
    void UpdateAvenueStyle(int x, int z);

    // Cell updates and the lots they create, replace and remove.
    void ProcessUpdateList();
    void UpdateRoadsInCell(int x, int z);
    void UpdateLot(cIVQMNetworkOccupant* piece, int x, int z, uint32 zone, uint32 wealth);
    void DoNetworkOccupantInserted(cIVQMNetworkOccupant* piece, uint32 zone, uint32 wealth);
    void DoNetworkOccupantRemoved(cIVQMNetworkOccupant* piece);
    void CreateLotObjects(cIVQMNetworkLot* lot);
    // The object's absolute position (city metres) and quarter-turn rotation
    // on the lot's piece.
    void GetPositionForLotConfigurationObject(cIVQMNetworkLot* lot, const cVQMLotConfigurationObject* object,
                                              float position[3], int& rotation);
    void DoRoadDamageChange(int x, int z, bool damaged);

    // The city cells a lot's state change updates: the ring around its
    // bounding rectangle. And those a zone placed over a rectangle updates:
    // the rectangle with its one-cell border. Cells outside the city are left
    // out.
    static std::vector<uint16> RingOfCellsAroundLot(const VQMRect<int>& lot);
    static std::vector<uint16> CellsAroundZone(const VQMRect<int>& zone);

    // What tests and the editor look at.
    using tLotConfigurationTable = std::unordered_map<uint32, std::vector<cVQMNetworkLotConfiguration*>>;
    const tLotConfigurationTable& GetLotConfigurations() const { return mLotConfigurations; }
    const std::unordered_map<uint16, cVQMNetworkLot*>& GetNetworkLots() const { return mNetworkLots; }
    const std::unordered_map<uint16, cIVQMPropOccupantVisualEffect*>& GetPotholeEffects() const
    {
        return mPotholeEffects;
    }
    cVQMNetworkLotConfiguration* GetNextPieceConfiguration() const { return mpNextPieceConfiguration; }
    std::unordered_set<uint16>& GetCellsToUpdate() { return mCellsToUpdate; }

private:
    // The lots, at most one per cell, one reference each.
    std::unordered_map<uint16, cVQMNetworkLot*> mNetworkLots;
    // Network piece ID to its configurations in the order added, one
    // reference per entry.
    tLotConfigurationTable mLotConfigurations;
    // Forced on the next lot created; one reference, or null. Every network
    // lot configuration is a cVQMNetworkLotConfiguration.
    cVQMNetworkLotConfiguration* mpNextPieceConfiguration = nullptr;
    // The pothole effects shown, one reference each.
    std::unordered_map<uint16, cIVQMPropOccupantVisualEffect*> mPotholeEffects;
    // Cells waiting for a road and lot update; empty between messages.
    std::unordered_set<uint16> mCellsToUpdate;
    bool mbInitialized = false;

    // Life cycle and messages.
    void SetSubscribed(bool subscribed);
    void ResolveLotConfigurations();
    void ReleaseLots();
    void ReleasePotholeEffects(bool stop);
    void DoNetworkUsableChanged(cIHBUnknown* object, bool usable);
    void QueueCells(const std::vector<uint16>& keys);
    // Lots.
    void EnterLot(uint16 key, cVQMNetworkLot* lot);
    cVQMNetworkLotConfiguration*
    ChooseFittingConfiguration(const std::vector<cVQMNetworkLotConfiguration*>& list,
                               cIVQMNetworkOccupant* piece, int x, int z, uint32 zone, uint32 wealth);
    void PlaceFlora(cIVQMNetworkLot* lot, uint32 index, const cVQMLotConfigurationObject& object);
    static bool PickObjectId(const cVQMLotConfigurationObject& object, uint32& id);
    static void ClearCell(int x, int z);
    // The piece's cell from its position; false without a city or outside it.
    static bool CellOfPiece(cIVQMNetworkOccupant* piece, int& x, int& z);
};
