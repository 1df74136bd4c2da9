/*
 * Turns configuration records into exemplar properties and back. One list of property and field
 * pairs is walked by a reader on loading and by a writer on saving; the format, piece ID, exemplar
 * type and object array are handled beside it. Reading tests the required values before it changes
 * the record, and an older format also gets its exemplar in the resource manager rewritten. A save
 * or a reload ends by entering the record in the manager's table, which owns one reference per
 * entry.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyFieldReader.h"
#include "VQMLib/Properties/cKZPropertyFieldWriter.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Lots/cVQMNetworkLotConfiguration.h"
#include "VQMNetworks/Lots/cVQMNetworkLotManager.h"
#include "VQMRes/Exemplars/KZResExemplarSave.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{
// Objects keep every detail level: a network lot has no lower one.
constexpr uint8 kNetworkLotObjectDetail = 3;
// The piece's 16 m cell, where every object must stand.
constexpr VQMRect<float> kNetworkLotCell{0.0f, 0.0f, 16.0f, 16.0f};

// The pattern rows are taken only whole.
class cNetworkLotPropertyReader : public cKZPropertyFieldReader
{
public:
    using cKZPropertyFieldReader::cKZPropertyFieldReader;
    using cKZPropertyFieldReader::operator();

    // A property with any length other than four leaves the record's rows as they were. The
    // using-declaration above keeps the base class's overloads visible, which this one would
    // otherwise hide.
    void operator()(uint32 id, std::array<uint8, 4>& rows)
    {
        std::vector<uint8> values;
        if (cKZPropertyHelp::GetPropertyValue(Holder(), id, values) && values.size() == rows.size())
            std::copy(values.begin(), values.end(), rows.begin());
    }
};

class cNetworkLotPropertyWriter : public cKZPropertyFieldWriter
{
public:
    using cKZPropertyFieldWriter::cKZPropertyFieldWriter;
    using cKZPropertyFieldWriter::operator();

    // Stored as a byte array of exactly four values, the only length the reader accepts.
    void operator()(uint32 id, const std::array<uint8, 4>& rows)
    {
        cKZPropertyHelp::SetPropertyValue(Holder(), id, std::vector<uint8>(rows.begin(), rows.end()));
    }
};

// Every property that maps onto one field, listed once for reading and
// writing alike.
template <class tRecord, class tVisitor> void ForEachNetworkLotProperty(tRecord& record, tVisitor&& visit)
{
    visit(cVQMLotConfiguration::kPropertyName, record.mName);
    // LotConfigurationKey builds the exemplar's key from this field, so conversion and saving
    // address the exemplar by the ID property, not by the key it was loaded under.
    visit(cVQMNetworkLotConfiguration::kPropertyID, record.mID);
    visit(cVQMLotConfiguration::kPropertyZoneTypes, record.mZoneTypes);
    visit(cVQMLotConfiguration::kPropertyWealthTypes, record.mWealthTypes);
    // On reading, ReadLotConfiguration has already tested this property, so an unusable size is
    // refused before it can reach the field.
    visit(cVQMNetworkLotConfiguration::kPropertyPatternSize, record.mPatternSize);
    visit(cVQMNetworkLotConfiguration::kPropertyMinSlope, record.mMinSlope);
    visit(cVQMNetworkLotConfiguration::kPropertyMaxSlope, record.mMaxSlope);
    visit(cVQMNetworkLotConfiguration::kPropertyPattern, record.mPattern);
    visit(cVQMNetworkLotConfiguration::kPropertyRotationMask, record.mRotationMask);
    visit(cVQMNetworkLotConfiguration::kPropertyFlipMode, record.mFlipMode);
}

// An older exemplar is brought to the current format where the resource
// manager keeps it, never in its package: loading must not write into the
// game's data.
void ConvertNetworkLotExemplarInMemory(cVQMNetworkLotConfiguration& configuration)
{
    cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar(cVQMNetworkLotManager::LotConfigurationKey(configuration.mID));
    // Without an exemplar under that key only the rewrite is skipped; the record itself has been
    // read in full by now.
    if (!exemplar)
        return;
    if (cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder())
        cVQMNetworkLotManager::WriteLotConfigurationProperties(holder, configuration);
}

bool IsPatternSizeUsable(uint8 size)
{
    return size >= 1 && size <= cVQMNetworkLotConfiguration::kMaxPatternSize;
}

// A written configuration takes the place of the first entry with its ID
// under its piece ID, or joins the list; entries elsewhere stay.
void RecordWrittenNetworkLot(cVQMNetworkLotManager::tLotConfigurationTable& table,
                             cVQMNetworkLotConfiguration* configuration)
{
    // A piece ID seen for the first time gets an empty list here.
    std::vector<cVQMNetworkLotConfiguration*>& list = table[configuration->mNetworkPieceId];
    const auto sameId = std::find_if(list.begin(), list.end(),
                                     [configuration](cVQMNetworkLotConfiguration* entry)
                                     { return entry->GetID() == configuration->mID; });
    // The table already owns a reference to this very object, so writing it again must not add
    // another.
    if (sameId != list.end() && *sameId == configuration)
        return;
    // This is the table's reference, needed whether the record is appended or replaces an entry; a
    // replaced entry loses the table's reference in exchange.
    configuration->AddRef();
    if (sameId == list.end())
    {
        list.push_back(configuration);
        return;
    }
    (*sameId)->Release();
    *sameId = configuration;
}
} // namespace

void cVQMNetworkLotManager::WriteLotConfigurationProperties(cIKZPropertyHolder* holder,
                                                            cVQMNetworkLotConfiguration& configuration)
{
    // Emptying the holder first keeps properties of an older format from lingering beside the new
    // ones.
    holder->RemoveAllProperties(false);
    // Stamping the current format keeps the next reading from converting the same exemplar again.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyFormat,
                                      cVQMLotConfiguration::kCurrentFormat);
    // Kept out of the shared list because reading requires this property and fetches it before the
    // record changes.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMNetworkLotConfiguration::kPropertyNetworkPieceId,
                                      configuration.mNetworkPieceId);
    // AddLotConfigurationStatic passes over exemplars without this value, so a configuration saved
    // without it would not be loaded again.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyExemplarType,
                                      cVQMNetworkLotManager::kConfigurationExemplarType);
    ForEachNetworkLotProperty(configuration, cNetworkLotPropertyWriter(holder));
    cVQMLotConfiguration::ConvertObjectArrayToProperties(holder, configuration.mObjects);
}

cHBPersistResourceKey cVQMNetworkLotManager::LotConfigurationKey(uint32 id)
{
    return {kExemplarResourceType, kConfigurationGroup, id};
}

// A null argument, a missing piece ID or an unusable pattern size returns false with the record
// untouched. Past those tests the result is true, even when the in-memory conversion finds no
// exemplar.
bool cVQMNetworkLotManager::ReadLotConfiguration(cIKZPropertyHolder* holder,
                                                 cVQMNetworkLotConfiguration* configuration)
{
    if (!configuration || !holder)
        return false;
    // An exemplar that carries no format property is read as format 1.
    uint8 format = 1;
    cKZPropertyHelp::GetPropertyValue(holder, cVQMLotConfiguration::kPropertyFormat, format);
    uint32 pieceId = 0;
    if (!cKZPropertyHelp::GetPropertyValue(holder, cVQMNetworkLotConfiguration::kPropertyNetworkPieceId,
                                           pieceId))
        return false;
    // A period of 0 has no cells and one past the four rows reads past
    // them: such a configuration is refused before anything changes.
    uint8 patternSize = configuration->mPatternSize;
    // The record's present size is the starting value, so an exemplar without this property is
    // judged by the size the record already has.
    cKZPropertyHelp::GetPropertyValue(holder, cVQMNetworkLotConfiguration::kPropertyPatternSize, patternSize);
    if (!IsPatternSizeUsable(patternSize))
        return false;

    cJXAutoRefCount<cVQMNetworkLotConfiguration> held(configuration);
    configuration->mNetworkPieceId = pieceId;
    ForEachNetworkLotProperty(*configuration, cNetworkLotPropertyReader(holder));
    // The format read above goes along, since the object properties are decoded according to it.
    cVQMLotConfiguration::ConvertPropertiesToObjectArray(holder, configuration->mObjects, format,
                                                         kNetworkLotObjectDetail);
    if (!configuration->mObjects.empty())
        configuration->mObjects.shrink_to_fit();
    // Must come before the conversion below, so that a rewritten exemplar carries the corrected
    // positions.
    cVQMLotConfiguration::CorrectObjectPositions(configuration->mObjects, kNetworkLotCell);
    if (format < cVQMLotConfiguration::kCurrentFormat)
        ConvertNetworkLotExemplarInMemory(*configuration);
    return true;
}

bool cVQMNetworkLotManager::WriteLotConfiguration(cIVQMNetworkLotConfiguration* configuration,
                                                  cIHBPersistDBSegment* segment)
{
    if (!configuration || !segment)
        return false;
    cJXAutoRefCount<cIVQMNetworkLotConfiguration> heldConfiguration(configuration);
    cJXAutoRefCount<cIHBPersistDBSegment> heldSegment(segment);
    if (!WL::spRM)
        return false;
    // Every network lot configuration is a cVQMNetworkLotConfiguration.
    auto* record = static_cast<cVQMNetworkLotConfiguration*>(configuration);
    const cHBPersistResourceKey key = LotConfigurationKey(record->mID);
    // Runs inside KZResSaveExemplar on the holder being saved, and replaces all of that holder's
    // properties.
    const auto fill = [record](cIKZPropertyHolder& holder)
    {
        WriteLotConfigurationProperties(&holder, *record);
        return true;
    };
    // The table changes only after a successful save; a failed one leaves the old entry in use.
    if (!KZResSaveExemplar(*WL::spRM, key, *segment, fill))
        return false;
    RecordWrittenNetworkLot(mLotConfigurations, record);
    return true;
}

// Reads into a new record instead of changing the listed one. Lots already standing keep the
// configuration they were made with, while later choices from the list see the new one.
bool cVQMNetworkLotManager::ReloadLotConfiguration(const cHBPersistResourceKey& key)
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(key);
    if (!exemplar)
        return false;
    cJXAutoRefCount<cVQMNetworkLotConfiguration> configuration(new cVQMNetworkLotConfiguration);
    // A null holder is refused in there too, and the new record then goes away with its auto
    // reference.
    if (!ReadLotConfiguration(exemplar->AsIKZPropertyHolder(), configuration))
        return false;
    RecordWrittenNetworkLot(mLotConfigurations, configuration);
    return true;
}
