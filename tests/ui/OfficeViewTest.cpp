// The office on the main screen, on the real window tree: what it draws and in which order,
// and what a finger on it does (scrolling, cards, the tile menu, dragging contents to other
// cells and onto the walls, buying a row from the strip below the floor).

#include "UiFixture.h"

#include "data/LanguageManager.h"
#include "game/GameEnter.h"
#include "game/GameManager.h"
#include "core/GameInit.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/ItemManager.h"
#include "hero/HeroManager.h"
#include "office/MapManager.h"
#include "time/TimeClock.h"
#include "ui/office/BgMap.h"
#include "ui/office/EditorMode.h"
#include "ui/office/GameMap.h"
#include "ui/windows/MainWin.h"
#include "ui/office/MapGObj.h"
#include "ui/office/OfficeView.h"
#include "ui/framework/ScreenClick.h"

#include <chrono>
#include <filesystem>
#include <list>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int32_t kHero = 1001;
constexpr int32_t kOtherHero = 1002;
constexpr int32_t kChair = 1101;

using Sent = std::vector<std::pair<std::string, std::string>>;

// Writes down every message of its key that the office sends.
struct Heard {
	std::string key;
	Sent* into = nullptr;
	void On(const MessageData* data)
	{
		into->emplace_back(key, !data ? "" : data->stringValue.empty() ? std::to_string(data->intValue) : data->stringValue);
	}
};

} // namespace

class OfficeViewTest : public UiFixture {
protected:
	void SetUp() override
	{
		UiFixture::SetUp();
		folder = StartGame("officeview");
		Frames(30);
		for (int i = 0; i < 2000 && !(TimeClock::Existing() && TimeClock::Existing()->OfflineDone()); ++i) {
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
			Frames(1);
		}
		ui = UIManager::Instance();
		// The player presses start; until then the main window takes no touch.
		if (platform::SceneObject* title = engine.find("GameEnter"))
			if (GameEnter* enter = title->get<GameEnter>())
				enter->OnClickStart();
		gameMgr = GameManager::Existing();
		ASSERT_TRUE(ui->IsShowing("MainWin"));
		// The start switched the log off with the debug switch; the office's lines are read here.
		platform::Log::setEnabled(true);
		win = dynamic_cast<MainWin*>(ui->GetWindow("MainWin"));
		map = MapManager::Existing();
		ASSERT_NE(map, nullptr);
		office = map->object()->get<GameMap>();
		ASSERT_NE(office, nullptr);
		ASSERT_TRUE(office->Running());
		for (std::string_view key : {MessageName::MSG_OPENHEROINFO, MessageName::MSG_OPENITEMINFO,
				 MessageName::MSG_OPENTILEMENU, MessageName::MSG_OPENMAINWINPOPUP}) {
			heard.push_back({std::string(key), &sent});
			Bus().Register(key, &heard.back(), &Heard::On);
		}
	}
	void TearDown() override
	{
		if (gameMgr)
			for (Heard& h : heard)
				Bus().Remove(h.key, &h, &Heard::On);
		GameBoot::Reset();
		fs::remove_all(folder);
		UiFixture::TearDown();
	}
	MessageManager& Bus() { return *gameMgr->MessageMgr(); }
	ItemManager& Items() { return *gameMgr->itemMgr(); }
	void Frames(int n)
	{
		for (int i = 0; i < n; ++i)
			engine.step(0.02);
	}
	float Camera() { return engine.mainCamera().y; }
	toolkit::Vec2 ScreenOf(const Cell& cell)
	{
		return Root().rootToScreen(office->projection.CellCentre(cell, Camera()));
	}
	void Push(platform::TouchPhase phase, toolkit::Vec2 at) { engine.input().pushTouch({phase, 0, at.x, at.y}); }
	// A finger put on a cell and held for `seconds`, still down afterwards.
	void Hold(const Cell& cell, double seconds)
	{
		Push(platform::TouchPhase::Begin, ScreenOf(cell));
		for (double t = 0; t < seconds - 1e-6; t += 0.02)
			engine.step(0.02);
	}
	void MoveTo(const Cell& cell)
	{
		Push(platform::TouchPhase::Move, ScreenOf(cell));
		Frames(1);
	}
	void Release(const Cell& cell)
	{
		Push(platform::TouchPhase::End, ScreenOf(cell));
		Frames(2);
	}
	// A tap on a component of the window, as a finger makes it.
	void PressOn(toolkit::Component* target)
	{
		ASSERT_NE(target, nullptr);
		const toolkit::Vec2 at = Root().rootToScreen(target->localToRoot({target->width() / 2, target->height() / 2}));
		Push(platform::TouchPhase::Begin, at);
		Push(platform::TouchPhase::End, at);
		Frames(2);
	}
	void TapCloseCard()
	{
		ASSERT_TRUE(win->contentCard.IsOpen());
		PressOn(Part(win, "Com_heroInfo/Btn_comfirm"));
		ASSERT_FALSE(win->contentCard.IsOpen());
	}
	void TapCell(const Cell& cell)
	{
		Hold(cell, 0.1);
		Release(cell);
	}
	// A content lifted with a one-second hold, carried over `path` and let go at its end.
	void Drag(const Cell& from, const std::vector<Cell>& path)
	{
		Hold(from, 1.04);
		ASSERT_TRUE(map->object()->get<EditorMode>()->Dragging());
		for (const Cell& cell : path)
			MoveTo(cell);
		Release(path.back());
		Frames(1);
	}
	std::shared_ptr<Hero> Streamer(int32_t id)
	{
		Bus().Send(MessageName::MSG_ADDHERO, MessageData(id));
		return gameMgr->heroMgr()->GetHeroRecord(id);
	}
	std::shared_ptr<Item> Furniture(int32_t id)
	{
		Items().AddItem(id, 1);
		return *Items().itemGotDic.find(id);
	}
	std::vector<OfficeView::Sprite> Contents()
	{
		std::vector<OfficeView::Sprite> found;
		for (const OfficeView::Sprite& sprite : OfficeView().DrawList())
			if (sprite.layer == OfficeView::Layer::Content)
				found.push_back(sprite);
		return found;
	}
	int32_t IdAt(const Cell& cell)
	{
		const TileInfo* info = map->GetTile(cell);
		return info ? info->Id : 0;
	}
	std::string TipText() { return Part(win, "Label_waveTips/title") ? Part(win, "Label_waveTips/title")->text() : std::string(); }
	void SetDiamonds(int64_t amount)
	{
		const int64_t now = Items().Count(ItemManager::kDiamond);
		if (now > amount)
			Items().RemoveItem(ItemManager::kDiamond, now - amount);
		else if (now < amount)
			Items().AddItem(ItemManager::kDiamond, amount - now);
	}

	fs::path folder;
	GameManager* gameMgr = nullptr;
	MainWin* win = nullptr;
	MapManager* map = nullptr;
	GameMap* office = nullptr;
	Sent sent;
	std::list<Heard> heard;
};

// Every content placed elsewhere (the bot, the training window) shows up after one frame, at
// its cell; rows further up are drawn first, and the floor before and the front wall after them.
TEST_F(OfficeViewTest, PlacedContentsAreDrawnAtTheirCellsInDepthOrder)
{
	ASSERT_TRUE(map->AddItem(Furniture(kChair), Cell{1, 2, 0}));
	ASSERT_TRUE(map->AddHero(Streamer(kHero), Cell{0, 0, 0}));
	ASSERT_TRUE(map->AddHero(Streamer(kOtherHero), Cell{-1, 0, 0}));
	Frames(1);

	const std::vector<OfficeView::Sprite> contents = Contents();
	const std::vector<std::pair<std::string, Cell>> expected = {
		{"Item_G/item_1101", {1, 2, 0}}, {"Hero_G/hero_1001", {0, 0, 0}}, {"Hero_G/hero_1002", {-1, 0, 0}}};
	ASSERT_EQ(contents.size(), expected.size());
	for (std::size_t i = 0; i < expected.size(); ++i) {
		EXPECT_EQ(contents[i].tile, expected[i].first) << i;
		EXPECT_EQ(contents[i].cell, expected[i].second) << i;
	}
	const std::vector<OfficeView::Sprite> all = OfficeView().DrawList();
	EXPECT_EQ(all.front().layer, OfficeView::Layer::Floor);
	EXPECT_EQ(all.back().layer, OfficeView::Layer::FrontWall);
	const MapGObj* const* chair = office->Objects().find(Cell{1, 2, 0});
	ASSERT_NE(chair, nullptr);
	EXPECT_TRUE((*chair)->isItem);
	EXPECT_EQ((*chair)->SortingOrder(), -2);
	EXPECT_TRUE(Logged("Map::Item_G/item_1101.order-2"));

	// A touch lands on the cell drawn under it, wherever the camera is.
	for (float camera : {GameInit::cameraLimit, 0.0f, -3.5f})
		for (const Cell& cell : {Cell{0, 0, 0}, Cell{-2, 5, 0}, Cell{2, -3, 0}, Cell{0, 7, 0}, Cell{3, -1, 0}})
			EXPECT_EQ(office->projection.CellAt(office->projection.CellCentre(cell, camera), camera), cell);
	// The content bundles of the source tree carry no touch effect: it is off, and a touch
	// still works.
	EXPECT_FALSE(map->object()->get<ScreenClick>()->Enabled());
}

TEST_F(OfficeViewTest, ADragScrollsTheViewBetweenTheBoughtRowsAndTheTop)
{
	struct Case {
		int32_t expansions;
		float top;
		float lowest;
		float highest;
	};
	const float top = GameInit::cameraLimit;
	// On a very tall screen the top limit can fall below the lowest row's: both take the lower
	// bound's value, so the view stays put instead of jumping between them.
	for (const Case& c : {Case{0, top, 0.0f, top}, Case{4, top, -4.0f, top}, Case{2, -5.0f, -2.0f, -2.0f}}) {
		map->expanTimes = c.expansions;
		GameInit::cameraLimit = c.top;
		office->Sync();
		// Finger up a long way: the view goes down to the lowest row's limit and stops there.
		Hold(Cell{0, 1, 0}, 0.04);
		for (int i = 0; i < 30; ++i) {
			Push(platform::TouchPhase::Move, ScreenOf(Cell{0, 1, 0}) - toolkit::Vec2{0, 40});
			Frames(1);
		}
		EXPECT_FLOAT_EQ(Camera(), c.lowest) << c.expansions;
		EXPECT_TRUE(map->isMoving);
		Release(Cell{0, 1, 0});
		EXPECT_FALSE(map->isMoving);
		// Finger down: back up to the top limit.
		Hold(Cell{0, 1, 0}, 0.04);
		for (int i = 0; i < 30; ++i) {
			Push(platform::TouchPhase::Move, ScreenOf(Cell{0, 1, 0}) + toolkit::Vec2{0, 40});
			Frames(1);
		}
		EXPECT_FLOAT_EQ(Camera(), c.highest) << c.expansions;
		Release(Cell{0, 1, 0});
	}
	GameInit::cameraLimit = top;
	EXPECT_TRUE(sent.empty()) << "a scroll is not a tap";
}

TEST_F(OfficeViewTest, TapsOpenCardsAndAHeldEmptyFloorCellOpensTheTileMenu)
{
	ASSERT_TRUE(map->AddHero(Streamer(kHero), Cell{0, 0, 0}));
	ASSERT_TRUE(map->AddItem(Furniture(kChair), Cell{1, 2, 0}));
	Frames(1);

	// Each tap opens the content's card; its confirm closes it again.
	TapCell(Cell{0, 0, 0});
	TapCloseCard();
	TapCell(Cell{1, 2, 0});
	TapCloseCard();
	Hold(Cell{0, 0, 0}, 0.9);
	Release(Cell{0, 0, 0});
	TapCloseCard();
	EXPECT_EQ(sent, (Sent{{"OpenHeroInfo", "1001"}, {"OpenItemInfo", "1101"}, {"OpenHeroInfo", "1001"}}));
	EXPECT_FALSE(map->object()->get<EditorMode>()->Dragging());

	sent.clear();
	Hold(Cell{-1, 3, 0}, 0.9);
	EXPECT_GT(office->Schedule(), 0.8f) << "the progress ring fills while a floor cell is held";
	Release(Cell{-1, 3, 0});
	EXPECT_LT(office->Schedule(), 0.0f);
	Hold(Cell{3, 0, 0}, 1.1);
	Release(Cell{3, 0, 0});
	EXPECT_TRUE(sent.empty()) << "a short hold on an empty cell and a long one on the wall do nothing";

	Hold(Cell{-1, 3, 0}, 1.04);
	EXPECT_EQ(sent, (Sent{{"OpenTileMenu", "1"}}));
	EXPECT_EQ(map->curPos, (Cell{-1, 3, 0}));
	Frames(30);
	EXPECT_EQ(sent.size(), 1u) << "the press that opened the menu does not open it again";
	Release(Cell{-1, 3, 0});
	// The menu's close button gives the office its touches back.
	Frames(15);
	PressOn(Part(win, "Label_tileMenu/close"));
	Frames(15);
	TapCell(Cell{0, 0, 0});
	EXPECT_EQ(sent.back(), (std::pair<std::string, std::string>{"OpenHeroInfo", "1001"})) << "the office takes taps again";
}

// A drag to a free cell moves the content; onto a taken cell swaps the two; back onto its own
// cell changes nothing. Streamers keep working, and the office is saved each time.
TEST_F(OfficeViewTest, DraggingMovesToAFreeCellAndSwapsWithATakenOne)
{
	std::shared_ptr<Hero> hero = Streamer(kHero);
	ASSERT_TRUE(map->AddHero(hero, Cell{0, 0, 0}));
	ASSERT_TRUE(map->AddItem(Furniture(kChair), Cell{1, 2, 0}));
	Frames(1);

	Hold(Cell{0, 0, 0}, 1.04);
	ASSERT_TRUE(map->editorMode);
	for (const OfficeView::Sprite& sprite : Contents())
		EXPECT_NE(sprite.tile, "Hero_G/hero_1001") << "the lifted streamer is not drawn on its cell";
	MoveTo(Cell{0, 1, 0});
	MoveTo(Cell{1, 1, 0});
	// While dragged the streamer is drawn in its dragging look under the finger.
	bool lifted = false;
	for (const OfficeView::Sprite& sprite : Contents())
		lifted |= sprite.tile == "Hero_E/hero_1001" && sprite.cell == Cell{1, 1, 0};
	EXPECT_TRUE(lifted);
	Release(Cell{1, 1, 0});
	EXPECT_FALSE(map->editorMode);
	EXPECT_EQ(IdAt(Cell{0, 0, 0}), 0);
	EXPECT_EQ(IdAt(Cell{1, 1, 0}), kHero);
	EXPECT_TRUE(hero->isLiving);

	Drag(Cell{1, 1, 0}, {Cell{1, 2, 0}});
	EXPECT_EQ(IdAt(Cell{1, 2, 0}), kHero);
	EXPECT_EQ(IdAt(Cell{1, 1, 0}), kChair);
	EXPECT_EQ(map->officeLayer.GetTile(Cell{1, 1, 0})->tile, "Item_G/item_1101");
	const MapGObj* const* moved = office->Objects().find(Cell{1, 2, 0});
	ASSERT_NE(moved, nullptr);
	EXPECT_EQ((*moved)->tile, "Hero_G/hero_1001");

	Drag(Cell{1, 2, 0}, {Cell{0, 2, 0}, Cell{1, 2, 0}});
	EXPECT_EQ(IdAt(Cell{1, 2, 0}), kHero);
	EXPECT_EQ(IdAt(Cell{1, 1, 0}), kChair);
	EXPECT_EQ(map->TileDic.size(), 2u);
	EXPECT_TRUE(office->Running()) << "the end of a drag hands the office back to the finger";
}

TEST_F(OfficeViewTest, ADropOnAWallSendsTheContentBackUnlessTheBagIsFull)
{
	std::shared_ptr<Hero> hero = Streamer(kHero);
	ASSERT_TRUE(map->AddHero(hero, Cell{0, 0, 0}));
	ASSERT_TRUE(map->AddItem(Furniture(kChair), Cell{1, 2, 0}));
	Frames(1);
	ASSERT_EQ(Items().Count(kChair), 0);

	Drag(Cell{1, 2, 0}, {Cell{1, 4, 0}, Cell{0, 7, 0}});
	EXPECT_EQ(IdAt(Cell{1, 2, 0}), 0);
	EXPECT_EQ(Items().Count(kChair), 1);
	Drag(Cell{0, 0, 0}, {Cell{2, 0, 0}, Cell{3, 0, 0}});
	EXPECT_EQ(IdAt(Cell{0, 0, 0}), 0);
	EXPECT_FALSE(hero->isLiving);
	EXPECT_TRUE(Contents().empty());

	// A full bag without a chair in it cannot take the chair: it stays, and the player is told.
	ASSERT_TRUE(map->AddItem(*Items().itemGotDic.find(kChair), Cell{1, 2, 0}));
	Items().capacity = Items().ItemCount() - Items().GetCapacity(Items().itemExpanTimes);
	ASSERT_EQ(Items().Capacity(), Items().ItemCount());
	Frames(1);
	Drag(Cell{1, 2, 0}, {Cell{0, 7, 0}});
	EXPECT_EQ(IdAt(Cell{1, 2, 0}), kChair);
	EXPECT_EQ(sent.back(), (std::pair<std::string, std::string>{"OpenMainWinPopup", LanguageManager::GetString(MapManager::kBagFullTips)}));
	EXPECT_EQ(Part(win, "popupInfo")->text(), LanguageManager::GetString(MapManager::kBagFullTips));
	EXPECT_TRUE(win->NoticeOpen());
	EXPECT_EQ(Contents().size(), 1u);
}

// A press on the strip offers the row in the popup; its confirm buys, and with a balance equal
// to the price nothing is bought (the office needs more than the price).
TEST_F(OfficeViewTest, TheStripBelowTheFloorBuysARow)
{
	const int32_t cost = map->itemDic.find(1)->cost;
	engine.mainCamera().y = office->MaxDistance();
	const Cell strip{0, -5, 0};

	SetDiamonds(cost);
	TapCell(strip);
	ASSERT_TRUE(win->AskOpen());
	EXPECT_NE(Part(win, "PublicPopup")->text().find(std::to_string(cost)), std::string::npos) << Part(win, "PublicPopup")->text();
	PressOn(Part(win, "PublicPopup/Btn_confirm"));
	EXPECT_FALSE(win->AskOpen());
	EXPECT_EQ(Part(win, "popupInfo")->text(), "钻石不够，扩建失败");
	EXPECT_EQ(map->expanTimes, 0);
	EXPECT_EQ(Items().Count(ItemManager::kDiamond), cost);
	PressOn(Part(win, "popupInfo/confirm"));

	// Cancel buys nothing either.
	SetDiamonds(cost + 10);
	TapCell(strip);
	PressOn(Part(win, "PublicPopup/Btn_cancel"));
	EXPECT_FALSE(win->AskOpen());
	EXPECT_EQ(map->expanTimes, 0);

	TapCell(strip);
	PressOn(Part(win, "PublicPopup/Btn_confirm"));
	EXPECT_EQ(Part(win, "popupInfo")->text(), "扩建成功");
	EXPECT_EQ(map->expanTimes, 1);
	EXPECT_EQ(Items().Count(ItemManager::kDiamond), 10);
	PressOn(Part(win, "popupInfo/confirm"));
	Frames(1);
	const BgMap* bg = map->object()->get<BgMap>();
	EXPECT_EQ(bg->bounds.pos, (Cell{-2, -4, 0}));
	EXPECT_NE(bg->background.GetTile(Cell{0, -4, 0}), nullptr);
	EXPECT_EQ(bg->background.GetTile(Cell{0, -4, 0})->tile, "Other/floor_1300");
	EXPECT_EQ(bg->background.GetTile(Cell{0, -5, 0})->tile, "Other/bg/expand");
}

// Another screen covering the office mid-drag takes the finger's release away: the touch counts
// as cancelled, the content goes back to the cell it was lifted from, and back on the main
// screen the office answers the next finger.
TEST_F(OfficeViewTest, ADragCutShortByAnotherScreenPutsTheContentBack)
{
	ASSERT_TRUE(map->AddHero(Streamer(kHero), Cell{0, 0, 0}));
	Frames(1);
	Hold(Cell{0, 0, 0}, 1.04);
	MoveTo(Cell{1, 1, 0});
	// A second finger taps the bag button on the bar.
	toolkit::Component* bag = win->contentPane()->find("Lable_system/Btn_bag");
	ASSERT_NE(bag, nullptr);
	const toolkit::Vec2 at = Root().rootToScreen(bag->localToRoot({bag->width() / 2, bag->height() / 2}));
	engine.input().pushTouch({platform::TouchPhase::Begin, 1, at.x, at.y});
	engine.input().pushTouch({platform::TouchPhase::End, 1, at.x, at.y});
	Frames(30);
	ASSERT_EQ(PanelManager::Instance()->CurrentPanel(), "BagPanel");
	EXPECT_FALSE(map->object()->get<EditorMode>()->Dragging());
	EXPECT_FALSE(map->editorMode);
	// The taken-away touch is a release over no zone: the streamer stays where it was lifted.
	EXPECT_EQ(IdAt(Cell{0, 0, 0}), kHero);
	EXPECT_EQ(IdAt(Cell{1, 1, 0}), 0);
	EXPECT_FALSE(office->isRedyEditor);

	ui->BackToMain("");
	Frames(30);
	ASSERT_TRUE(ui->IsShowing("MainWin"));
	sent.clear();
	TapCell(Cell{0, 0, 0});
	EXPECT_EQ(sent, (Sent{{"OpenHeroInfo", "1001"}}));
}
