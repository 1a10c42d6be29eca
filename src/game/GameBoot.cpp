#include "game/GameBoot.h"

#include "game/GameEnter.h"
#include "core/StartupError.h"

#include "assets/GameConfigs.h"
#include "data/DataInit.h"
#include "data/LanguageManager.h"

#include "platform/SceneObject.h"

void GameBoot::Start(platform::Engine& engine, const BootSettings& settings)
{
	DataInit::tablesFolder = settings.contentRoot / "tables";
	GameConfigs::SetContentDirectory(settings.contentRoot.string());
	GameConfigs::SetDataDirectory(settings.dataFolder.string());
	platform::Preferences& preferences = engine.preferences();
	preferences.open(settings.dataFolder / kPreferencesFile);
	// The acquisition counters and the network time must survive a crash.
	preferences.setFlushKeys({"gotOrder", "itemgotOrder", "time"});

	engine.create("GameInit")->add<GameInit>(settings.init);
	engine.create("GameEnter")->add<GameEnter>();
	LanguageManager::SetLanguage(GameInit::language);
}

void GameBoot::Reset()
{
	StartupError::Reset();
	GameInit::ResetStatics();
	GameEnter::onStart.clear();
}
