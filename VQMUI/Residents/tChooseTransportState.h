#pragma once
#include "HBFrame/Jaxell/JXTypes.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQMRes/cIKZResExemplar.h"

// What the resident panel keeps of its choose-transport dialog: the models
// listed and the page shown while it runs, and the car class and chosen
// model from one opening to the next.
struct tChooseTransportState
{
    static constexpr int32 kCarsPerPage = 28;
    static constexpr int32 kPedestriansPerPage = 14;
    static constexpr uint32 kFirstModelButton = 0x34560000;

    int32 modelCount = 0;
    int32 modelsPerPage = kCarsPerPage;
    int32 modelPage = 0;
    int32 firstPageNumber = 0;
    uint32 selectedModel = kFirstModelButton;
    // 0 to 2: the wealth class of the cars listed.
    int32 carClass = 0;
    bool pedestrian = false;
    cJXAutoRefCount<cIKZResExemplar> chosenModel;
};
