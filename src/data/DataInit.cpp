#include "data/DataInit.h"

std::filesystem::path DataInit::tablesFolder;

// The loaders arrive with the data tables; until then there is nothing to load.
void DataInit::Init()
{
}
