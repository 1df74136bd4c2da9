// The regional city's record and what a read leaves to the running game.
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialRegistry.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Saving/VQMScopedRecord.h"
#include "VQMLib/Utility/VQMLoadString.h"

bool cVQMRegionalCity::Write(cIHBOStream& stream) const
{
    return VQMWriteRegionalCityRecord(stream, mRecord);
}

bool cVQMRegionalCity::Read(cIHBIStream& stream)
{
    // A fresh record: what an older version lacks keeps its default.
    VQMRegionalCityRecord read;
    read.mDifficultyLevel = mRecord.mDifficultyLevel;
    if (!VQMReadRegionalCityRecord(stream, read))
        return false;
    SettleReadRecord(stream, read);
    mRecord = std::move(read);
    return true;
}

void cVQMRegionalCity::SettleReadRecord(cIHBIStream& stream, VQMRegionalCityRecord& record)
{
    record.mTutorial = cVQMTutorialRegistry::WhichToGUID(record.mTutorial);
    DropChangesOffTheRing(record);
    if (!record.mbEstablished)
    {
        cJXAutoRefCount<cIHBString> name;
        if (VQMGetLocalizedText(
                cHBPersistResourceKey{kVQMStringRecordType, kRegionTextGroup, kUnfoundedCityName}, name) &&
            name)
            record.mCityName = *name;
    }
    // The names as the player typed them in this language, when the file
    // keeps them; taken as they stand, never detokenized.
    cIHBPersistDBSegment* segment = nVQMScopedRecord::SegmentOf(stream);
    cIHBLanguageManager* languages = JX::LM();
    if (!segment || !languages)
        return;
    const uint32 language = languages->GetCurrentLanguage();
    cJXString text;
    if (VQMReadStringRecord(segment, kLocalizedCityNameGroup, language, text))
        record.mCityName = text;
    if (VQMReadStringRecord(segment, kLocalizedMayorNameGroup, language, text))
        record.mMayorName = text;
}
