// The shared bars and the live-room windows on the real window tree: the
// whole start from the source tree's content, the manual clock, taps through
// the engine's input, and the packages' parts looked up at build.

#include "BattleParts.h"
#include "UiFixture.h"

#include "battle/BattleManager.h"
#include "game/GameManager.h"
#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "data/DataInit.h"
#include "economy/ItemManager.h"
#include "level/LevelManager.h"
#include "ui/windows/BattleWin.h"
#include "ui/windows/BossWin.h"
#include "ui/windows/MainWin.h"
#include "game/GameEnter.h"
#include "game/OpenAtStart.h"

#include "toolkit/ScrollPane.h"

#include "platform/SceneObject.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Boots the whole game in a private temporary folder. Start is left to the tests instead of SetUp,
// because two of them must first prepare something: a damaged copy of the content, or an object
// that has to exist while the start runs. After Start, tests send messages on the bus or tap
// screen points, move time on with engine.step, and read the outcome from the window tree.
class SharedBarsTest : public UiFixture {
protected:
	void SetUp() override
	{
		UiFixture::SetUp();
		// The process id keeps test processes running side by side out of each other's folder. The
		// id can come round again, so leftovers under the same name are removed before the folder
		// is made.
		folder = fs::temp_directory_path() / ("agency-bars-" + std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
	}
	void TearDown() override
	{
		// The game is reset first, while its data folder and the engine still exist. Deleting the
		// folder or ending the base fixture earlier would pull them from under a running game.
		GameBoot::Reset();
		fs::remove_all(folder);
		UiFixture::TearDown();
	}
	// The normal start up to the main window's show animation having ended.
	void Start(const fs::path& content = fs::path(AGENCY_SOURCE_DIR) / "content")
	{
		BootSettings boot;
		boot.init.isGuide = tutorial;
		boot.dataFolder = folder / "data";
		boot.contentRoot = content;
		// The tables path is a static set before the start, and it points at the source tree
		// whatever content root the caller passes.
		DataInit::tablesFolder = fs::path(AGENCY_SOURCE_DIR) / "content" / "tables";
		GameBoot::Start(engine, boot);
		// Time moves only by these steps: 30 of 0.02 s make 0.6 s, enough for the main window's
		// show animation to end.
		for (int i = 0; i < 30; ++i)
			engine.step(0.02);
		// The helpers that look windows up go through ui, which is taken here, so they must not be
		// used before Start has run.
		ui = UIManager::Instance();
		// The player presses start; until then the main window takes no touch.
		if (platform::SceneObject* title = engine.find("GameEnter"))
			if (GameEnter* enter = title->get<GameEnter>())
				enter->OnClickStart();
	}
	// Presses and releases at the target's centre, converted to root coordinates, so the touch
	// goes through normal hit testing and something lying over the centre can take it. The single
	// step afterwards lets the engine handle both events. A null target fails the test but leaves
	// only this helper, so the caller's next lines still run.
	void Tap(toolkit::Component* target)
	{
		ASSERT_NE(target, nullptr);
		toolkit::Vec2 at = target->localToRoot({target->width() / 2, target->height() / 2});
		engine.input().pushTouch({platform::TouchPhase::Begin, 0, at.x, at.y});
		engine.input().pushTouch({platform::TouchPhase::End, 0, at.x, at.y});
		engine.step(0.02);
	}
	// Gives null both for an unknown name that GetWindow answers with null and for a window of
	// another type.
	template <class T>
	T* Win(std::string_view name)
	{
		return dynamic_cast<T*>(ui->GetWindow(name));
	}
	MessageManager* Bus() { return GameManager::Instance()->MessageMgr(); }

	fs::path folder;
};

} // namespace

TEST_F(SharedBarsTest, TopBarsFollowAGrantOnEveryWindowThatCarriesOne)
{
	Start();
	ASSERT_FALSE(StartupError::Message()) << *StartupError::Message();
	ASSERT_TRUE(ui->IsShowing("MainWin"));
	ItemManager* items = GameManager::Instance()->itemMgr();
	// The payload is an item id followed by the amount to add. Going through the bus exercises the
	// same message the bars react to.
	Bus()->Send("AddItem", MessageData(std::vector<int32_t>{ItemManager::kViews, 12345}));
	Bus()->Send("AddItem", MessageData(std::vector<int32_t>{ItemManager::kDiamond, 7}));
	// The expected texts come from the balances after the grants, so the test does not depend on
	// what a new game starts with.
	const std::string views = MathUtil::GetCurrencyDisplay(items->Count(ItemManager::kViews));
	const std::string diamonds = MathUtil::GetCurrencyDisplay(items->Count(ItemManager::kDiamond));
	EXPECT_NE(items->Count(ItemManager::kViews), 0);

	// Hidden windows keep listening, so they open on the right figures.
	for (const char* window : {"MainWin", "BattleWin", "BossWin"}) {
		SCOPED_TRACE(window);
		const toolkit::Window* win = ui->GetWindow(window);
		EXPECT_EQ(Part(win, "Lable_topInfo/Txt_watches")->text(), views);
		EXPECT_EQ(Part(win, "Lable_topInfo/Txt_diamond")->text(), diamonds);
		// Shown types count from 1 and controller pages from 0, so type 1 is page 0.
		EXPECT_EQ(PartController(win, "Lable_topInfo", "liveRwardType")->selectedIndex(), TopInfoBar::ShownType() - 1);
	}
}

// A grant redraws only the figure it changed, yet a figure whose text was put there by anything
// else is drawn again from the balance.
TEST_F(SharedBarsTest, ARedrawKeepsUnchangedFiguresAndRepairsAForeignText)
{
	Start();
	ItemManager* items = GameManager::Instance()->itemMgr();
	toolkit::Component* watches = Part(ui->GetWindow("MainWin"), "Lable_topInfo/Txt_watches");
	toolkit::Component* diamond = Part(ui->GetWindow("MainWin"), "Lable_topInfo/Txt_diamond");
	ASSERT_TRUE(watches && diamond);
	Bus()->Send("AddItem", MessageData(std::vector<int32_t>{ItemManager::kViews, 54321}));
	const std::string views = MathUtil::GetCurrencyDisplay(items->Count(ItemManager::kViews));
	ASSERT_EQ(watches->text(), views);
	// Overwrites the views figure without telling the bar. The next grant changes diamonds alone,
	// so a bar that compared only balances would see no change in views and leave "stale" on the
	// screen.
	watches->setText("stale");
	Bus()->Send("AddItem", MessageData(std::vector<int32_t>{ItemManager::kDiamond, 3}));
	EXPECT_EQ(watches->text(), views);
	EXPECT_EQ(diamond->text(), MathUtil::GetCurrencyDisplay(items->Count(ItemManager::kDiamond)));
}

TEST_F(SharedBarsTest, SystemBarButtonsGoToTheirPanelsAndTheOwnScreenTakesNoTap)
{
	Start();
	// Button and panel names do not always match: Btn_training leads to TalentPanel. The strings
	// must stay spelled as they are in the content.
	const std::vector<std::pair<std::string, std::string>> cases = {{"Btn_battle", "BattlePanel"},
		{"Btn_shop", "ShopPanel"}, {"Btn_training", "TalentPanel"}, {"Btn_bag", "BagPanel"},
		{"Btn_achivement", "AchivementPanel"}};
	for (const auto& [button, panel] : cases) {
		ui->BackToMain("");
		if (button == "Btn_shop") {
			// Until its show animation has ended the bar takes no tap.
			engine.step(0.02);
			Tap(Win<MainWin>("MainWin")->contentPane()->find("Lable_system/Btn_shop"));
			EXPECT_EQ(PanelManager::Instance()->CurrentPanel(), "MainPanel");
		}
		// 20 steps make 0.4 s, which carries the main window past its show animation. A tap sent
		// earlier is swallowed, as the shop round has just shown.
		for (int i = 0; i < 20; ++i)
			engine.step(0.02);
		ASSERT_TRUE(ui->IsShowing("MainWin")) << button;
		Tap(Win<MainWin>("MainWin")->contentPane()->find("Lable_system/" + button));
		EXPECT_EQ(PanelManager::Instance()->CurrentPanel(), panel) << button;
		EXPECT_FALSE(ui->IsShowing("MainWin")) << button << ": the main window closes itself";
		// Lets the window changes started by the tap finish before the next round goes back to the
		// main window.
		for (int i = 0; i < 20; ++i)
			engine.step(0.02);
	}

	// On the live room its own button is selected and does nothing; the others still go.
	ui->BackToMain("");
	for (int i = 0; i < 20; ++i)
		engine.step(0.02);
	PanelManager::Instance()->GoToPanel("BattlePanel");
	// The panel was changed by a direct call here, not by a bar button, so the main window is
	// closed by hand. Left open, it could cover the live room and take the taps.
	ui->CloseWind("MainWin");
	for (int i = 0; i < 20; ++i)
		engine.step(0.02);
	auto* battle = Win<BattleWin>("BattleWin");
	ASSERT_TRUE(ui->IsShowing("BattleWin"));
	toolkit::Component* own = Part(battle, "Lable_system/Btn_battle");
	EXPECT_EQ(own->controller("curSelect")->selectedIndex(), 1);
	Tap(own);
	EXPECT_EQ(PanelManager::Instance()->CurrentPanel(), "BattlePanel");
	EXPECT_TRUE(ui->IsShowing("BattleWin"));
	// A different button on the same bar still works, which shows that the ignored tap was due to
	// the selected button and not to a dead bar.
	Tap(Part(battle, "Lable_system/Btn_shop"));
	EXPECT_EQ(PanelManager::Instance()->CurrentPanel(), "ShopPanel");
	EXPECT_FALSE(ui->IsShowing("BattleWin"));
}

TEST_F(SharedBarsTest, RedPointsFollowSystemRedPointAndShortPairsAreIgnored)
{
	Start();
	const toolkit::Window* main = ui->GetWindow("MainWin");
	const toolkit::Window* battle = ui->GetWindow("BattleWin");
	// A window's bar, as its buttons show it.
	auto redPoint = [](const toolkit::Window* win, int system) {
		const std::string button = "Lable_system/" + std::string(SystemBar::ButtonName(system));
		return PartController(win, button, "redPoint")->selectedIndex() == 1;
	};
	// The payload is a system number followed by 1 to light its dot or 0 to clear it.
	Bus()->Send("SystemRedPoint", MessageData(std::vector<int32_t>{SystemBar::kTalent, 1}));
	Bus()->Send("SystemRedPoint", MessageData(std::vector<int32_t>{SystemBar::kAchivement, 1}));
	for (const toolkit::Window* win : {main, battle}) {
		EXPECT_TRUE(redPoint(win, SystemBar::kTalent));
		EXPECT_TRUE(redPoint(win, SystemBar::kAchivement));
		// The shop was never mentioned in a message, so this catches a bar that lights more dots
		// than it was told to.
		EXPECT_FALSE(redPoint(win, SystemBar::kShop));
	}
	// The dot is the button's own: child s of the bar is system s.
	EXPECT_EQ(Part(main, "Lable_system")->childAt(SystemBar::kTalent)->name(), "Btn_training");
	Bus()->Send("SystemRedPoint", MessageData(std::vector<int32_t>{SystemBar::kTalent, 0}));
	// This pair lacks its second value, so it says neither on nor off. It must not light the
	// shop's dot, and the message for system 9 after it must not disturb the dots checked below.
	Bus()->Send("SystemRedPoint", MessageData(std::vector<int32_t>{SystemBar::kShop}));
	Bus()->Send("SystemRedPoint", MessageData(std::vector<int32_t>{9, 1}));
	EXPECT_FALSE(redPoint(main, SystemBar::kTalent));
	// Clearing the talent dot must not clear its neighbour, so each message has to touch its own
	// system and no other.
	EXPECT_TRUE(redPoint(main, SystemBar::kAchivement));
	EXPECT_FALSE(redPoint(main, SystemBar::kShop));
}

TEST_F(SharedBarsTest, TheFloatingTipIsYellowAndLingersAtAThirdOfItsSpeed)
{
	Start();
	toolkit::Component* title = Part(ui->GetWindow("MainWin"), "Label_waveTips/title");
	toolkit::Transition* wave = Part(ui->GetWindow("MainWin"), "Label_waveTips")->transition("wave");
	ASSERT_TRUE(title && wave);
	Bus()->Send("ShowWaveTips", MessageData("扩建成功"));
	EXPECT_EQ(title->text(), "扩建成功");
	EXPECT_EQ(title->color(), toolkit::Color::yellow());
	EXPECT_TRUE(wave->playing());
	// Two steps of 0.2 s bring the tip to 0.4 s, inside its slow stretch, where the time scale can
	// be read.
	engine.step(0.2);
	engine.step(0.2);
	EXPECT_FLOAT_EQ(wave->timeScale(), WaveTip::kSlowScale);
	// The cap of 300 steps, or 6 s, turns an animation that never ends into a failed check below
	// instead of a hanging test.
	for (int i = 0; i < 300 && wave->playing(); ++i)
		engine.step(0.02);
	EXPECT_FALSE(wave->playing());
	// The normal speed has to be restored at the end, or the next tip would begin at the slow
	// scale.
	EXPECT_FLOAT_EQ(wave->timeScale(), 1.0f);
}

TEST_F(SharedBarsTest, LiveRoomAndBossWindowsFindEveryPartTheyDrive)
{
	Start();
	ASSERT_FALSE(StartupError::Message()) << *StartupError::Message();
	auto* battle = Win<BattleWin>("BattleWin");
	auto* boss = Win<BossWin>("BossWin");
	ASSERT_TRUE(battle && battle->isLoaded && boss && boss->isLoaded);
	// The two values choose the two lane layers, the normal one and the challenge one. Both must
	// be complete straight after the start, with their lanes at rest.
	for (bool challenge : {false, true}) {
		for (const BattleWin::Lane& lane : LayerParts(battle, challenge)) {
			EXPECT_TRUE(lane.label && lane.hp1 && lane.hp2 && lane.effect && lane.decorate);
			EXPECT_FLOAT_EQ(lane.label->y(), BattleWin::kLaneRestY);
		}
	}
	// Lane 0 of both layers has the same number but must sit under different parents. Equal
	// parents would mean that one layer had been looked up twice.
	EXPECT_NE(LaneParts(battle, false, 0).label->parent(), LaneParts(battle, true, 0).label->parent());
	for (int k = 0; k < BattleSlots::kSlots; ++k) {
		const BattleSlots::View slot = SlotParts(battle, k);
		EXPECT_TRUE(slot.state && slot.icon && slot.holder);
	}
	for (int k = 0; k < BossWin::kBossSlots; ++k) {
		toolkit::Component* item = Part<toolkit::List>(boss, "Com_challenge/List_boss")->itemAt(k);
		EXPECT_TRUE(item && item->controller("boss") && item->child("Btn_fight") && item->child("ResetByAd") && item->find("reward2/icon")) << k;
	}

	// The still state: the live view, slots by state, an empty boss slot's countdown.
	PanelManager::Instance()->GoToPanel("BattlePanel");
	engine.step(0.02);
	EXPECT_EQ(PartController(battle, "", "Monster")->selectedIndex(), 0);
	// Page 1 is an open slot and page 0 a locked one. The last test relies on the same start state
	// when it taps slots 2 and 0.
	EXPECT_EQ(SlotParts(battle, 0).state->selectedIndex(), 1);
	EXPECT_EQ(SlotParts(battle, 2).state->selectedIndex(), 0);
	BattleManager* bosses = BattleManager::Existing();
	// A null state together with time left describes a boss slot that is empty and counting down
	// to its next boss.
	bosses->bossStateDic.set(0, nullptr);
	bosses->bossLeftTimeDic.set(0, 1800);
	bosses->RefreshBossSlot(false);
	boss->RefreshBossTime();
	// 1800 s are 30 minutes and 0 seconds, and the boss list writes the seconds without padding.
	// The battle window's MinutesSeconds does pad them, so 65 gives "1:05".
	EXPECT_EQ(Part<toolkit::List>(boss, "Com_challenge/List_boss")->itemAt(0)->child("title")->text(), "30:0");
	EXPECT_EQ(Part<toolkit::List>(boss, "Com_challenge/List_boss")->itemAt(2)->controller("boss")->selectedIndex(), 2);
	EXPECT_EQ(BattleWin::MinutesSeconds(65), "1:05");
}

TEST_F(SharedBarsTest, ChapterPagingStopsAtTheFirstAndTheLastChapter)
{
	Start();
	PanelManager::Instance()->GoToPanel("BattlePanel");
	ui->ShowWind("BossWin");
	for (int i = 0; i < 20; ++i)
		engine.step(0.02);
	auto* boss = Win<BossWin>("BossWin");
	LevelManager* levels = GameManager::Instance()->levelMgr();
	// The level list with its paging is on page 1 of the window's type controller, so the window
	// is switched there before anything is tapped.
	PartController(boss, "", "type")->setSelectedIndex(1);
	const int pages = boss->PageCount();
	// Two taps on next must be able to reach index 2, which needs at least three pages.
	ASSERT_GE(pages, 3);
	const std::string max = std::to_string(levels->GetMaxChapter());
	// Page indexes start at 0 and the shown chapter at 1: index 0 reads "1/" and index 2 reads
	// "3/".
	EXPECT_EQ(Part(boss, "schedule")->text(), "1/" + max);
	Tap(Part(boss, "Btn_last"));
	EXPECT_EQ(boss->CurrentPage(), 0);
	EXPECT_FALSE(Part<toolkit::List>(boss, "Com_level/List_level")->scrollPane()->moving()) << "no page before the first";
	// The second tap lands during the first slide and goes on from where that one is going.
	Tap(Part(boss, "Btn_next"));
	EXPECT_TRUE(Part<toolkit::List>(boss, "Com_level/List_level")->scrollPane()->moving());
	Tap(Part(boss, "Btn_next"));
	// 40 steps make 0.8 s, enough for the slide to settle before the page is read.
	for (int i = 0; i < 40; ++i)
		engine.step(0.02);
	EXPECT_EQ(boss->CurrentPage(), 2);
	EXPECT_EQ(Part(boss, "schedule")->text(), "3/" + max);
	// Chapters are keyed from 1, so page index 2 takes its title from the first level of chapter
	// 3.
	EXPECT_EQ(Part(boss, "title")->text(), levels->levelList.find(3)->front()->info.title);
	// Jumps to the last page directly, so the tap that follows tests the upper end however many
	// chapters the tables hold.
	boss->ShowPage(pages - 1, false);
	Tap(Part(boss, "Btn_next"));
	for (int i = 0; i < 40; ++i)
		engine.step(0.02);
	EXPECT_EQ(boss->CurrentPage(), pages - 1);
	EXPECT_EQ(Part(boss, "schedule")->text(), max + "/" + max);
}

TEST_F(SharedBarsTest, AMissingLaneIsAStartUpErrorNamingIt)
{
	// The broken layer is made in a copy inside the test's folder, so the source tree stays as it
	// is and TearDown removes the copy.
	const fs::path content = folder / "content";
	fs::create_directories(content / "ui");
	fs::copy(fs::path(AGENCY_SOURCE_DIR) / "content" / "ui", content / "ui", fs::copy_options::recursive);
	fs::create_directories(content / "tables");
	fs::copy(fs::path(AGENCY_SOURCE_DIR) / "content" / "tables", content / "tables", fs::copy_options::recursive);
	const fs::path layer = content / "ui" / "06_Battle" / "LaneLayer.json";
	std::ifstream in(layer);
	std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	// The same path is opened for writing below, so the reading stream is closed first.
	in.close();
	// Drop the last lane (its entry is the last in the children list).
	const std::size_t last = json.rfind(",\n  {");
	ASSERT_NE(last, std::string::npos);
	json = json.substr(0, last) + "\n ]\n}\n";
	// The temporary stream closes at the end of this statement, so the whole text is on disk
	// before Start reads it.
	std::ofstream(layer) << json;

	Start(content);
	ASSERT_TRUE(StartupError::Message());
	// The error has to name both the window that looked for the part and the part itself, so that
	// a content mistake can be found from the message alone.
	EXPECT_NE(StartupError::Message()->find("BattleWin: missing"), std::string::npos) << *StartupError::Message();
	EXPECT_NE(StartupError::Message()->find("lane29"), std::string::npos) << *StartupError::Message();
}

TEST_F(SharedBarsTest, OpenAtStartPassesTheTitleAndReachesTheWindow)
{
	// An empty answer means that both names are known. The two checks below misspell one name
	// each, first the panel and then the window, and expect the answer to say which kind was
	// wrong.
	EXPECT_EQ(OpenAtStart::Check("BattlePanel", "BossWin"), "");
	EXPECT_NE(OpenAtStart::Check("BattlePanle", "").find("no panel named"), std::string::npos);
	EXPECT_NE(OpenAtStart::Check("BattlePanel", "BosWin").find("no window named"), std::string::npos);

	// The opener must exist and be configured before Start, because it does its work while the
	// start runs. It is made persistent so that a change of scene does not remove it.
	platform::SceneObject* holder = engine.create("OpenAtStart");
	holder->setPersistent(true);
	auto* opener = holder->add<OpenAtStart>();
	opener->Configure("BattlePanel", "BossWin");
	Start();
	ASSERT_FALSE(StartupError::Message()) << *StartupError::Message();
	EXPECT_TRUE(opener->Done());
	EXPECT_EQ(PanelManager::Instance()->CurrentPanel(), "BattlePanel");
	EXPECT_TRUE(ui->IsShowing("BattleWin"));
	EXPECT_TRUE(ui->IsShowing("BossWin"));
	EXPECT_FALSE(ui->IsShowing("MainWin"));
}

TEST_F(SharedBarsTest, TheKindMaskStepsTheShownIncomeAndTheSlotsAnswerTaps)
{
	Start();
	PanelManager::Instance()->GoToPanel("BattlePanel");
	ui->CloseWind("MainWin");
	for (int i = 0; i < 20; ++i)
		engine.step(0.02);
	auto* battle = Win<BattleWin>("BattleWin");
	ASSERT_TRUE(ui->IsShowing("BattleWin"));
	// The starting kind is read instead of assumed, since the shown type belongs to TopInfoBar as
	// a whole and not to this window.
	const int before = PartController(battle, "Lable_topInfo", "liveRwardType")->selectedIndex();
	Tap(Part(battle, "Lable_topInfo/mask"));
	EXPECT_NE(PartController(battle, "Lable_topInfo", "liveRwardType")->selectedIndex(), before);
	// The check above proves that the tap changed something; this one proves that the window's
	// page and the shared type moved together.
	EXPECT_EQ(PartController(battle, "Lable_topInfo", "liveRwardType")->selectedIndex(), TopInfoBar::ShownType() - 1);

	// Slot 2 is locked, so the tap gives a notice saying where to unlock it and opens no team
	// window. Slot 0 is open, and the same tap leads to TeamWin.
	Tap(SlotParts(battle, 2).item);
	EXPECT_EQ(Part(battle, "Label_reward/title")->text(), "请在培训界面解锁直播位");
	EXPECT_FALSE(ui->IsShowing("TeamWin"));
	Tap(SlotParts(battle, 0).item);
	EXPECT_TRUE(ui->IsShowing("TeamWin"));
}
