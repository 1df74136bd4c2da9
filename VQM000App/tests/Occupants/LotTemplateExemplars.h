#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMRes/tests/RecordForms.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <functional>
#include <vector>

// Lot template exemplars stored in a segment in memory, behind the game's
// resource manager, with helpers that write the stored forms by hand.
class cLotTemplateExemplars
{
public:
    static constexpr uint32 kGroup = 0xA8FBD372;

    ~cLotTemplateExemplars() { cVQMLotConfiguration::ForgetObjectInstances(); }

    static cHBPersistResourceKey Key(uint32 id) { return {cIKZResExemplar::kType, kGroup, id}; }

    // The words of an object property: kind, flags, orientation, position
    // (x, y, z), minimum (x, z) and maximum (x, z) in metres, first value,
    // then whatever tail follows (the instance and IDs in format 2).
    static std::vector<uint32> ObjectWords(uint32 kind, uint32 flags, const float (&position)[3],
                                           const float (&min)[2], const float (&max)[2],
                                           const std::vector<uint32>& tail)
    {
        std::vector<uint32> words{kind, flags, 0};
        for (const float value : position)
            words.push_back(cVQMLotConfiguration::FloatToFixed(value));
        for (const float value : {min[0], min[1], max[0], max[1]})
            words.push_back(cVQMLotConfiguration::FloatToFixed(value));
        words.push_back(0);
        words.insert(words.end(), tail.begin(), tail.end());
        return words;
    }

    // Stores an exemplar of the given format and size whose objects are the
    // given word lists; fill adds further properties.
    void Put(uint32 id, uint8 format, uint8 sizeX, uint8 sizeZ,
             const std::vector<std::vector<uint32>>& objects,
             const std::function<void(cIKZPropertyHolder*)>& fill = {})
    {
        cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
        exemplar->SetKey(Key(id));
        cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyName, cJXString("template"));
        if (format != 0)
            cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyFormat, format);
        cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertySize,
                                          std::vector<uint8>{sizeX, sizeZ});
        for (size_t index = 0; index < objects.size(); ++index)
            cKZPropertyHelp::SetPropertyValue(
                holder, cVQMLotConfiguration::kPropertyFirstObject + uint32(index), objects[index]);
        if (fill)
            fill(holder);
        mForms.mManager->SaveResource(exemplar, Key(id), *mForms.mSegment);
    }

    // A new template loaded from the stored exemplar, with one reference.
    cJXAutoRefCount<cVQMLotConfiguration> Load(uint32 id, uint8 detailLevel = 3)
    {
        cJXAutoRefCount<cVQMLotConfiguration> configuration(new cVQMLotConfiguration);
        if (!configuration->Load(Key(id), detailLevel))
            return {};
        return configuration;
    }

    // A private copy of the stored exemplar's properties, read afresh.
    cJXAutoRefCount<cIKZResExemplar> Stored(uint32 id) { return mForms.Load<cIKZResExemplar>(Key(id)); }

    cRecordForms mForms;
};
