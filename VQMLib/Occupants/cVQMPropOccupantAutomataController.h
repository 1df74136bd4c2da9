#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMLib/Occupants/cIVQMPropOccupantAutomataController.h"
#include "VQMLib/Occupants/cVQMPropOccupant.h"

// A prop that stands for an automata attractor or generator: the city's
// controller manager makes the controller from the template named by the
// exemplar, "T" in state 0 and "T_n" in state n.
class cVQMPropOccupantAutomataController : public cIVQMPropOccupantAutomataController, public cVQMPropOccupant
{
public:
    static constexpr uint32 kCLSID = 0x2A4017A0;
    static constexpr uint16 kControllerRecordVersion = 3;
    // Up to three floats: the prop's size in metres.
    static constexpr uint32 kSizeProperty = 0x27812810;
    static constexpr uint32 kTemplateNameProperty = 0xC98204B8;
    static constexpr uint32 kExemplarNameProperty = 0x20;
    static constexpr float kDefaultSize = 16.0f;

    cVQMPropOccupantAutomataController() = default;

    // Counts by hand: its identity and count build on its base cVQMPropOccupant.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIVQMOccupant* AsOccupant() override;
    cIVQMPropOccupant* AsPropOccupant() override;
    void SetControllerTemplate(const char* name) override;
    void ActivateController(bool active) override;

    // A new state makes the controller of its template.
    void SetState(uint32 state) override;
    // A prop placed before it is shown starts its active controller once
    // shown, as one shown when it starts does.
    void SetAllFlags(uint32 flags) override;

    // Sizes the prop and takes its template from the exemplar; a loaded
    // prop whose template the exemplar repeats makes its controller again.
    bool Init() override;
    bool Shutdown() override;
    // Version 3: the prop record, the active flag and the template name.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    // The controller, or null; no reference added.
    cIVQMAutomataController* GetController() const { return mpController; }
    bool IsControllerActive() const { return mActive != 0; }
    const cJXString& GetControllerTemplate() const { return mTemplateName; }

protected:
    ~cVQMPropOccupantAutomataController() override = default;

private:
    void SizeFromExemplar();
    cJXString TemplateNameFromExemplar() const;
    void RestartController();
    void RemoveController();

    cJXAutoRefCount<cIVQMAutomataController> mpController;
    cJXString mTemplateName;
    uint8 mActive = 0;
};

// The class registry's creator: a controller prop with no reference.
cIHBUnknown* ZADID_CreatecVQMPropOccupantAutomataController();
