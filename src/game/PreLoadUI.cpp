/*
 * Builds the objects the game needs at start and then hands over to the main panel. onCreate makes
 * the templates first and the managers after them, stopping at the first start-up error; onFrame
 * then polls until the game manager and the UI report ready, opens the panel and destroys its own
 * object, which ends the polling.
 */
#include "game/PreLoadUI.h"

#include "core/StartupError.h"
#include "game/GameManager.h"

#include "assets/AssetManager.h"
#include "assets/ResourceManager.h"
#include "battle/BattleManager.h"
#include "save/SaveCenter.h"
#include "time/TimeClock.h"
#include "ui/audio/VoiceManager.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/UIManager.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <array>
#include <utility>

namespace {

struct Factory {
	std::string_view name;
	// A plain function pointer, which a lambda without captures converts to, so the whole table
	// can be a compile-time constant.
	void (*make)();
};

// The lookup of a class by its name, as a fixed table.
constexpr std::array<Factory, 9> kFactories = {{
	{"TimeClock", [] { TimeClock::Instance(); }},
	{"BattleManager", [] { BattleManager::Instance(); }},
	{"PanelManager", [] { PanelManager::Instance(); }},
	{"ResourceManager", [] { ResourceManager::Instance(); }},
	{"VoiceManager", [] { VoiceManager::Instance(); }},
	{"AssetManager", [] { AssetManager::Instance(); }},
	{"SaveCenter", [] { SaveCenter::Instance(); }},
	{"UIManager", [] { UIManager::Instance(); }},
	{"GameManager", [] { GameManager::Instance(); }},
}};

} // namespace

const std::vector<std::string>& PreLoadUI::ManagerNames()
{
	// Built on the first call and kept, so the returned reference stays valid. The order is the
	// creation order; each name also needs its row in kFactories.
	static const std::vector<std::string> names = {"TimeClock", "BattleManager", "PanelManager", "ResourceManager",
		"VoiceManager", "AssetManager", "SaveCenter", "UIManager", "GameManager"};
	return names;
}

void PreLoadUI::onCreate()
{
	PrefabInit();
	ManagerInit(ManagerNames());
}

// The hero template stays inactive: it is only ever cloned.
void PreLoadUI::PrefabInit()
{
	engine().create("Hero")->setActive(false);
	engine().create("BgCanvas");
	engine().create("ShopCanvas");
}

void PreLoadUI::ManagerInit(const std::vector<std::string>& managersName)
{
	for (const std::string& name : managersName) {
		const Factory* found = nullptr;
		for (const Factory& factory : kFactories) {
			if (factory.name == name)
				found = &factory;
		}
		if (!found) {
			StartupError::Raise("unknown manager name \"" + name + "\"");
			return;
		}
		found->make();
		// Making a manager can itself raise a start-up error, so it is checked after each one, and
		// the later managers are not built on a failed one.
		if (StartupError::Message())
			return;
	}
}

void PreLoadUI::onFrame()
{
	// Null when the start stopped before the game manager was made; the object then simply keeps
	// waiting.
	GameManager* gameManager = GameManager::Existing();
	if (!gameManager || !gameManager->isInitOk)
		return;
	if (!ResourceManager::Instance()->isUILoadOk || UIManager::Instance()->IsShowing("MainWin"))
		return;
	PanelManager::Instance()->GoToPanel("MainPanel");
	engine().destroy(object());
}
