// A crawl over every button a player can reach from the main screen of a game in its middle:
// the main window's own buttons, those of its office menus and cards, and the buttons of every
// window those open. Each button is tapped from a fresh start of its screen; a tap that opens
// no window, changes no page, shows nothing new and changes no state of the game is a dead
// button, and fails the crawl with its path.

#include "MainScreenFixture.h"

#include "develop/LeaderManager.h"
#include "goals/ArchiveManager.h"
#include "goals/TaskManager.h"
#include "ui/framework/PanelManager.h"
#include "ui/windows/SettingManager.h"

#include "toolkit/Button.h"
#include "toolkit/Controller.h"
#include "toolkit/List.h"
#include "toolkit/Root.h"
#include "toolkit/Text.h"

#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace {

using Signature = std::map<std::string, std::string>;
// A component by the window it is in and the child indices from that window down.
struct Address {
	std::string window;
	std::vector<std::size_t> path;
};

constexpr int32_t kStreamers[] = {1001, 1002, 1003, 1004, 1005};
constexpr int32_t kFurniture[] = {1101, 1104, 1106, 1107};

// Buttons that rightly change nothing where the crawl meets them, with the reason.
const std::map<std::string, std::string, std::less<>> kQuiet = {
	{"BagWin//BagContent/Btn_heroTab", "the bag opens on its streamer tab; the tab on show has nothing new to show"},
};

// One place a player stands on the main screen before tapping.
struct Site {
	std::string name;
	std::function<void()> reach;
};

} // namespace

class ButtonCrawlTest : public MainScreenFixture {
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(StartMain("crawl"));
		// A game in its middle: Tibi at 40 with the codex open, five streamers of whom two work,
		// furniture in the bag and in the office, decorations to change, an accepted task, money.
		game->leaderMgr()->SetLevel(40);
		game->archiveMgr()->UnLockArchiveSystem();
		for (int32_t id : kStreamers)
			Streamer(id);
		for (int32_t id : kFurniture)
			Bagged(id, 2);
		Bagged(1301);
		Bagged(1351);
		ASSERT_TRUE(map->AddHero(roster->GetHeroRecord(1001), Cell{0, 0, 0}));
		ASSERT_TRUE(map->AddHero(roster->GetHeroRecord(1002), Cell{1, 3, 0}));
		ASSERT_TRUE(map->AddItem(*items->itemGotDic.find(1101), Cell{1, 0, 0}));
		ASSERT_TRUE(map->AddItem(*items->itemGotDic.find(1104), Cell{-1, 0, 0}));
		for (int32_t currency = 1; currency <= 5; ++currency)
			SetBalance(currency, 50'000);
		game->taskMgr()->SelectTask(0);
		game->taskMgr()->AcceptTask();
		Frames(30);
	}

	// Back to the main screen with nothing open over it.
	void Home()
	{
		for (const std::string& name : UIManager::WindowClassNames())
			if (name != "MainWin" && ui->IsShowing(name))
				ui->CloseWind(name);
		if (PanelManager::Instance()->CurrentPanel() != "MainPanel")
			ui->BackToMain("");
		if (!ui->IsShowing("MainWin"))
			ui->ShowWind("MainWin");
		Frames(30);
		win->tileMenu.CloseAll();
		win->contentCard.Close();
		win->contentCard.CloseCombinations();
		win->CloseAsk();
		PartController(win, "", "popupInfo")->setSelectedIndex(0);
		win->rewardList.Close();
		win->testPanel.Close();
		if (MapManager* office = MapManager::Existing())
			office->ReadyToMapEditor();
		Frames(5);
	}

	std::vector<Site> Sites()
	{
		return {
			{"main screen", [] {}},
			{"tile menu", [this] { OpenMenu(); }},
			{"streamer list", [this] {
				 OpenMenu();
				 Press(Part(win, "Label_tileMenu/hero"));
				 Frames(15);
			 }},
			{"furniture list", [this] {
				 OpenMenu();
				 Press(Part(win, "Label_tileMenu/item"));
				 Frames(15);
			 }},
			{"item card", [this] {
				 OpenMenu();
				 Press(Part(win, "Label_tileMenu/item"));
				 Frames(15);
				 Press(Part<toolkit::List>(win, "Com_tileSelect/List_item")->itemAt(0));
			 }},
			{"streamer card", [this] { TapCell(CellOf(TileType::hero)); }},
			{"furniture card", [this] { TapCell(CellOf(TileType::item)); }},
			{"combination list", [this] {
				 TapCell(CellOf(TileType::hero));
				 Press(Part(win, "Com_heroInfo/Btn_archive"));
			 }},
		};
	}

	// Where a component is: its window and the child indices from the window down.
	Address AddressOf(const toolkit::Component* c)
	{
		Address out;
		for (; c && c->parent(); c = c->parent()) {
			if (auto* window = dynamic_cast<const UIBase*>(c)) {
				out.window = std::string(window->WinName());
				return out;
			}
			out.path.insert(out.path.begin(), static_cast<std::size_t>(c->parent()->childIndex(c)));
		}
		return out;
	}
	toolkit::Component* At(const Address& address)
	{
		toolkit::Component* c = ui->GetWindow(address.window);
		for (std::size_t i : address.path) {
			if (!c || i >= c->numChildren())
				return nullptr;
			c = c->childAt(i);
		}
		return c;
	}
	// A floor cell with nothing on it, and the cell of a placed content.
	Cell EmptyCell()
	{
		for (int32_t y = 3; y >= -3; --y)
			for (int32_t x = -2; x <= 2; ++x)
				if (map->IsFloor(Cell{x, y, 0}) && !map->GetTile(Cell{x, y, 0}))
					return Cell{x, y, 0};
		return Cell{};
	}
	Cell CellOf(TileType type)
	{
		for (const auto& [cell, info] : map->TileDic)
			if (info->type == type)
				return cell;
		return Cell{};
	}
	void OpenMenu()
	{
		LongPress(EmptyCell());
	}
	static bool Shown(const toolkit::Component* c)
	{
		for (; c; c = c->parent())
			if (!c->shown() || c->alpha() <= 0.0f)
				return false;
		return true;
	}
	bool UnderFinger(toolkit::Component* c)
	{
		const toolkit::Vec2 centre = c->localToRoot({c->width() / 2, c->height() / 2});
		toolkit::Component* hit = Root().hitTestRoot(centre);
		return hit && (hit == c || c->isAncestorOf(hit));
	}
	// A tappable thing a finger reaches: a button, or anything with its own tap handler, whose
	// centre the UI's hit test gives to it.
	std::vector<Address> Reachable(toolkit::Component* under)
	{
		std::vector<Address> found;
		std::function<void(toolkit::Component*)> walk = [&](toolkit::Component* c) {
			if (!Shown(c))
				return;
			// A list is tapped through its cells.
			const bool tappable = !dynamic_cast<toolkit::List*>(c) && (dynamic_cast<toolkit::Button*>(c) || !c->onClick.empty());
			if (tappable && c != Part(win, "bg")) {
				const toolkit::Vec2 centre = c->localToRoot({c->width() / 2, c->height() / 2});
				// Off the screen (a danmaku label waiting above it) is out of a finger's reach.
				const bool onScreen = centre.x >= 0 && centre.y >= 0 && centre.x <= Root().width() && centre.y <= Root().height();
				toolkit::Component* hit = onScreen ? Root().hitTestRoot(centre) : nullptr;
				if (hit && (hit == c || c->isAncestorOf(hit)))
					found.push_back(AddressOf(c));
			}
			for (std::size_t i = 0; i < c->numChildren(); ++i)
				walk(c->childAt(i));
		};
		walk(under);
		return found;
	}
	// What a player could see change, and the game's state.
	Signature Sign()
	{
		Signature s;
		s["panel"] = PanelManager::Instance()->CurrentPanel();
		for (const std::string& name : UIManager::WindowClassNames())
			s["window " + name] = ui->IsShowing(name) ? "shown" : "";
		for (int32_t currency = 1; currency <= 5; ++currency)
			s["balance " + std::to_string(currency)] = std::to_string(items->Count(currency));
		s["bag"] = std::to_string(items->ItemCount());
		s["roster"] = std::to_string(roster->heroList.size());
		s["office"] = std::to_string(map->TileDic.size()) + " " + std::to_string(map->curDecorate[0]) + " " +
			std::to_string(map->curDecorate[1]) + " " + std::to_string(map->expanTimes);
		for (const auto& task : game->taskMgr()->curTasks)
			s["task"] += task ? std::to_string(static_cast<int>(task->state)) + "," : "-,";
		if (const SettingManager* settings = SettingManager::Existing())
			s["settings"] = std::to_string(settings->CurHead()) + " " + std::to_string(settings->Type());
		std::function<void(toolkit::Component*, const std::string&)> walk = [&](toolkit::Component* c, const std::string& at) {
			if (!c->shown())
				return;
			std::ostringstream v;
			v << c->text() << "|" << c->icon() << "|" << c->touchable() << c->grayed();
			if (auto* t = dynamic_cast<toolkit::Text*>(c))
				v << "|" << t->displayText();
			if (auto* b = dynamic_cast<toolkit::Button*>(c))
				v << "|" << b->selected();
			for (const auto& controller : c->controllers())
				v << "|" << controller->name() << "=" << controller->selectedIndex();
			s[at] = v.str();
			for (std::size_t i = 0; i < c->numChildren(); ++i)
				walk(c->childAt(i), at + "/" + std::to_string(i) + c->childAt(i)->name());
		};
		walk(&Root(), "");
		return s;
	}
	std::string Name(const Address& address)
	{
		toolkit::Component* c = At(address);
		return c ? c->path() : "?";
	}
	// Taps the thing at `address` and says whether anything changed that had not been
	// changing by itself; a tap lost to something passing by gets one more try.
	bool TapChanges(const Address& address)
	{
		return TapOnce(address) || TapOnce(address);
	}
	bool TapOnce(const Address& address)
	{
		const Signature quiet = Sign();
		Frames(20);
		const Signature before = Sign();
		std::set<std::string> moving;
		for (const auto& [key, value] : before)
			if (auto it = quiet.find(key); it == quiet.end() || it->second != value)
				moving.insert(key);
		toolkit::Component* target = At(address);
		if (!target)
			return true;
		// Something passing over it (a danmaku in the live room) waits for the finger.
		for (int wait = 0; wait < 100 && !UnderFinger(target); ++wait)
			Frames(1);
		Press(target);
		Frames(20);
		const Signature after = Sign();
		for (const auto& [key, value] : after) {
			if (moving.count(key))
				continue;
			auto it = before.find(key);
			if (it == before.end() || it->second != value)
				return true;
		}
		for (const auto& [key, value] : before)
			if (!after.count(key) && !moving.count(key))
				return true;
		return false;
	}
	std::vector<std::string> ShownWindows()
	{
		std::vector<std::string> out;
		for (const std::string& name : UIManager::WindowClassNames())
			if (ui->IsShowing(name))
				out.push_back(name);
		return out;
	}
};

TEST_F(ButtonCrawlTest, EveryButtonReachableFromTheMainScreenDoesSomething)
{
	std::vector<std::string> dead;
	std::set<std::string> windowsCrawled;
	int tapped = 0;
	for (const Site& site : Sites()) {
		Home();
		site.reach();
		Frames(20);
		const std::vector<Address> buttons = Reachable(win->contentPane());
		ASSERT_FALSE(buttons.empty()) << site.name;
		for (const Address& button : buttons) {
			Home();
			site.reach();
			Frames(20);
			const std::string name = Name(button);
			const std::vector<std::string> windowsBefore = ShownWindows();
			++tapped;
			if (!TapChanges(button) && !kQuiet.count(name)) {
				dead.push_back(site.name + ": " + name);
				continue;
			}
			// A window it opened: every button of that window, tapped from a fresh opening.
			for (const std::string& opened : ShownWindows()) {
				if (std::find(windowsBefore.begin(), windowsBefore.end(), opened) != windowsBefore.end() || opened == "MainWin")
					continue;
				if (!windowsCrawled.insert(opened).second)
					continue;
				const std::vector<Address> inner = Reachable(ui->GetWindow(opened));
				for (const Address& innerButton : inner) {
					Home();
					site.reach();
					Frames(20);
					Press(At(button));
					Frames(30);
					if (!ui->IsShowing(opened))
						continue;
					const std::string innerName = Name(innerButton);
					++tapped;
					if (!TapChanges(innerButton) && !kQuiet.count(innerName))
						dead.push_back(site.name + " > " + opened + ": " + innerName);
				}
			}
		}
	}
	std::string list;
	for (const std::string& d : dead)
		list += "\n  " + d;
	EXPECT_TRUE(dead.empty()) << dead.size() << " of " << tapped << " buttons do nothing:" << list;
	// The crawl reached the windows the main screen leads to.
	for (const char* window : {"SettingWin", "TaskWin", "ArchiveWin", "TrainingWin", "BagWin", "ShopWin", "BattleWin",
			 "LeaderWin", "AchivementWin"})
		EXPECT_TRUE(windowsCrawled.count(window)) << window;
}
