// The passes over the model grid: static models into the stored image,
// dynamic and highlighted ones over it every frame.
#include "VQM000App/cVQM3DRender.h"

// The model grid comes with the model registry; until then no model is
// placed in the view.
void cVQM3DRender::DrawStaticModels() {}

void cVQM3DRender::DrawDynamicModels() {}
