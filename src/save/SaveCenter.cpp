#include "save/SaveCenter.h"

#include "core/StartupTrace.h"

void SaveCenter::LoadGame()
{
	StartupTrace::Note("SaveCenter.LoadGame");
}
