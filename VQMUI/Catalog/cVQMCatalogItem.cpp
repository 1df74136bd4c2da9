#include "VQMUI/Catalog/cVQMCatalogItem.h"
