// The main window's own buttons and popups on the real window tree: the head and the settings,
// the free-diamond ad ready and cooling, both task slots through their states, the codex button
// locked and unlocked with its red dot, the music on coming back, and the debug test panel's
// reading of its inputs.

#include "MainScreenFixture.h"

#include "ads/AdManager.h"
#include "goals/ArchiveManager.h"
#include "goals/Task.h"
#include "goals/TaskManager.h"
#include "develop/LeaderManager.h"
#include "time/TimeClock.h"
#include "ui/framework/PanelManager.h"
#include "ui/windows/SettingManager.h"

#include "toolkit/Controller.h"
#include "toolkit/TextInput.h"
#include "toolkit/Transition.h"

#include <optional>

namespace {

std::string Lines(std::string text)
{
	for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
		text.replace(at, 2, "\n");
	return text;
}

} // namespace

class MainWinTest : public MainScreenFixture {
protected:
	void SetUp() override {}
	int Page(toolkit::Controller* c) { return c ? c->selectedIndex() : -1; }
	std::string Notice() { return win->NoticeOpen() ? win->popupInfoLabel->text() : std::string(); }
	TaskManager& Tasks() { return *game->taskMgr(); }
	void Seconds(double seconds) { Frames(static_cast<int>(seconds / 0.02 + 0.5)); }
};

TEST_F(MainWinTest, TheHeadOpensTheSettingsAndShowsTheChosenStreamer)
{
	ASSERT_NO_FATAL_FAILURE(StartMain("mainhead"));
	EXPECT_EQ(win->btnHead->icon(), MainWin::kDefaultHead);
	Press(win->btnHead);
	EXPECT_TRUE(ui->IsShowing("SettingWin"));
	ui->CloseWind("SettingWin");
	Frames(20);

	std::shared_ptr<Hero> hero = Streamer(1001);
	SettingManager::Instance()->ChangeHead(1001);
	EXPECT_EQ(win->btnHead->icon(), "ui://Texture_Head/" + hero->info.url);
	// A head the player does not own shows the default picture.
	lines.clear();
	SettingManager::Instance()->ChangeHead(1005);
	EXPECT_EQ(win->btnHead->icon(), MainWin::kDefaultHead);
	EXPECT_TRUE(Logged("the head 1005 is no streamer of the roster"));
}

TEST_F(MainWinTest, TheAdButtonOffersDiamondsWhenReadyAndCountsDownWhenCooling)
{
	ASSERT_NO_FATAL_FAILURE(StartMain("mainad", true));
	AdManager* ads = AdManager::Existing();
	ASSERT_TRUE(ads && ads->isAdReady);
	EXPECT_EQ(Page(win->adState), 0);
	game->leaderMgr()->SetLevel(23);
	const int64_t diamonds = items->Count(ItemManager::kDiamond);

	Press(win->btnAd);
	ASSERT_TRUE(win->AskOpen());
	EXPECT_EQ(win->publicPopup->text(), UIBase::FillText(LanguageManager::GetString(6100), {"14"}));
	// Cancelling watches nothing.
	Press(win->popupCancel);
	EXPECT_FALSE(win->AskOpen());
	EXPECT_TRUE(ads->isAdReady);

	Press(win->btnAd);
	Press(win->popupConfirm);
	EXPECT_FALSE(win->AskOpen());
	// The built-in ad plays for a second, then pays and the reward list shows it.
	Seconds(1.5);
	EXPECT_EQ(items->Count(ItemManager::kDiamond), diamonds + 14);
	ASSERT_TRUE(win->rewardList.IsOpen());
	EXPECT_FALSE(win->rewardList.IsSummary()) << "the ad's diamonds are no welcome-back";
	ASSERT_EQ(win->rewardList.Rows().size(), 1u);
	EXPECT_EQ(win->rewardList.Rows()[0], (std::array<int32_t, 2>{ItemManager::kDiamond, 14}));
	Press(Part(win, "Label_reward/Btn_confirm"));
	EXPECT_FALSE(win->rewardList.IsOpen());
	EXPECT_EQ(items->Count(ItemManager::kDiamond), diamonds + 14);
	EXPECT_EQ(Page(win->adState), 1);

	// Cooling: the notice says how long, in minutes and seconds.
	const TimeClock* clock = TimeClock::Existing();
	while (clock->RewardAdTime() > 125)
		Seconds(1.0);
	ASSERT_EQ(clock->RewardAdTime(), 125);
	Press(win->btnAd);
	EXPECT_FALSE(win->AskOpen());
	EXPECT_EQ(Notice(), Lines(UIBase::FillText(LanguageManager::GetString(6101), {"2", "5"})));
	Press(win->popupInfoConfirm);
	while (clock->RewardAdTime() > 0 && !ads->isAdReady)
		Seconds(1.0);
	Frames(2);
	EXPECT_EQ(Page(win->adState), 0) << "ready again after the cool-down";
}

TEST_F(MainWinTest, BothTaskButtonsFollowTheirTasksThroughEveryState)
{
	ASSERT_NO_FATAL_FAILURE(StartMain("maintasks"));
	for (std::size_t slot = 0; slot < 2; ++slot) {
		const std::shared_ptr<Task>& task = Tasks().curTasks[slot];
		ASSERT_TRUE(task);
		EXPECT_EQ(Page(win->taskStates[slot]), 0);
		EXPECT_EQ(win->btnTasks[slot]->icon(), "ui://Texture_Head/" + game->heroMgr()->itemDic.find(task->heroId)->url);
	}

	// Each button opens the task popup on its own slot.
	for (int32_t slot : {1, 0}) {
		Press(win->btnTasks[static_cast<std::size_t>(slot)]);
		EXPECT_TRUE(ui->IsShowing("TaskWin"));
		EXPECT_EQ(Tasks().selectIndex, slot);
		ui->CloseWind("TaskWin");
		Frames(20);
	}

	// Accepted, then finished: the button follows and plays its "task" animation.
	Tasks().SelectTask(0);
	ASSERT_TRUE(Tasks().AcceptTask());
	EXPECT_EQ(Page(win->taskStates[0]), 1);
	Tasks().curTasks[0]->state = TaskState::Finished;
	Bus().Send(MessageName::MSG_RESETTASK, MessageData(std::vector<int32_t>{2, 0}));
	EXPECT_EQ(Page(win->taskStates[0]), 2);
	EXPECT_TRUE(win->taskTions[0]->playing());
	EXPECT_FALSE(win->taskTions[1]->playing());

	// Refused: the waiting time shows as m:ss, and the button takes no touch meanwhile.
	Tasks().SelectTask(1);
	ASSERT_TRUE(Tasks().DenyTask());
	EXPECT_EQ(Page(win->taskStates[1]), 3);
	EXPECT_FALSE(win->btnTasks[1]->touchable());
	EXPECT_EQ(win->btnTasks[1]->text(), "10:00");
	Tasks().SetTaskTime(1, 65);
	Bus().Send(MessageName::MSG_REFRESHTASKTIME);
	EXPECT_EQ(win->btnTasks[1]->text(), "1:05");
	Press(win->btnTasks[1]);
	EXPECT_FALSE(ui->IsShowing("TaskWin"));
	// Once the wait is over the slot offers a new task and takes touches again.
	for (int i = 0; i < 70 && Tasks().curTasks[1]->state == TaskState::Deny; ++i)
		Seconds(1.0);
	EXPECT_EQ(Page(win->taskStates[1]), 0);
	EXPECT_TRUE(win->btnTasks[1]->touchable());
	EXPECT_EQ(win->btnTasks[1]->text(), "");
}

TEST_F(MainWinTest, TheCodexButtonIsLockedUntilTheCodexOpensAndCarriesItsRedDot)
{
	ASSERT_NO_FATAL_FAILURE(StartMain("mainarchive"));
	EXPECT_EQ(Page(win->archiveState), 0);
	Press(win->btnArchive);
	EXPECT_EQ(Notice(), "Tibi升级到40级后解锁");
	EXPECT_FALSE(ui->IsShowing("ArchiveWin"));
	Press(win->popupInfoConfirm);
	EXPECT_FALSE(win->NoticeOpen());

	game->archiveMgr()->UnLockArchiveSystem();
	ui->BackToMain("");
	win->RefreshArchive();
	EXPECT_EQ(Page(win->archiveState), 1);
	Press(win->btnArchive);
	EXPECT_TRUE(ui->IsShowing("ArchiveWin"));
	ui->CloseWind("ArchiveWin");
	Frames(20);

	// The dot follows its pairs; pairs naming another system or a page outside 0..1 are ignored.
	const struct {
		std::string_view key;
		std::vector<int32_t> pair;
		int page;
	} cases[] = {
		{MessageName::MSG_ARCHIVEPOINT, {6, 1}, 1},
		{MessageName::MSG_ARCHIVEPOINT, {6, 2}, 1},
		{MessageName::MSG_ARCHIVEPOINT, {7, 0}, 1},
		{MessageName::MSG_ARCHIVEPOINT, {6}, 1},
		{MessageName::MSG_SYSTEMPOINT, {6, 0}, 0},
		{MessageName::MSG_ARCHIVEPOINT, {6, -1}, 0},
	};
	for (const auto& c : cases) {
		Bus().Send(c.key, MessageData(c.pair));
		EXPECT_EQ(Page(win->archivePoint), c.page) << c.key << " " << c.pair.size();
	}
	// The system bar's dots take only pages 0 and 1 too.
	Bus().Send(MessageName::MSG_SYSTEMPOINT, MessageData(std::vector<int32_t>{SystemBar::kShop, 1}));
	EXPECT_TRUE(win->systemBar.RedPoint(SystemBar::kShop));
	Bus().Send(MessageName::MSG_SYSTEMPOINT, MessageData(std::vector<int32_t>{SystemBar::kShop, 5}));
	EXPECT_TRUE(win->systemBar.RedPoint(SystemBar::kShop));
	Bus().Send(MessageName::MSG_SYSTEMPOINT, MessageData(std::vector<int32_t>{SystemBar::kShop, 0}));
	EXPECT_FALSE(win->systemBar.RedPoint(SystemBar::kShop));
}

// The office under another screen takes no touches, also when that screen goes on to a third;
// back on the main screen it takes them again.
TEST_F(MainWinTest, TheOfficeTakesNoTouchesUnderAnotherScreenAndTakesThemBack)
{
	ASSERT_NO_FATAL_FAILURE(StartMain("mainleave"));
	Press(win->contentPane()->find("Lable_system/Btn_shop"));
	Frames(20);
	ASSERT_EQ(PanelManager::Instance()->CurrentPanel(), "ShopPanel");
	EXPECT_FALSE(office->isRedyEditor);
	// The shop's own bar to the bag: the office stays off.
	Press(ui->GetWindow("ShopWin")->contentPane()->find("Lable_system/Btn_bag"));
	Frames(20);
	ASSERT_EQ(PanelManager::Instance()->CurrentPanel(), "BagPanel");
	EXPECT_FALSE(office->isRedyEditor);
	ui->BackToMain("BagPanel");
	Frames(20);
	EXPECT_TRUE(office->isRedyEditor);
	EXPECT_TRUE(office->Running());
}

TEST_F(MainWinTest, TheTestPanelReadsEachInputWholeAndGrantsNothingOnABadOne)
{
	const struct {
		std::string_view text;
		std::optional<int64_t> value;
	} numbers[] = {{"", 0}, {"0", 0}, {"25", 25}, {"12abc", std::nullopt}, {"abc", std::nullopt}, {"-3", std::nullopt},
		{" 7", std::nullopt}, {"1.5", std::nullopt}, {"99999999999999999999", std::nullopt}};
	for (const auto& n : numbers)
		EXPECT_EQ(MainTestPanel::ParseWhole(n.text), n.value) << n.text;

	ASSERT_NO_FATAL_FAILURE(StartMain("maintest"));
	MainTestPanel& panel = win->testPanel;
	// The panel's input for the figure kInputs[i].
	auto input = [this](std::size_t i) { return Part<toolkit::TextInput>(win, "Test/" + std::string(MainTestPanel::kInputs[i]) + "/text"); };
	EXPECT_FALSE(Part(win, "Button_Ad")->visible()) << "no test panel outside debug builds";
	const int64_t views = items->Count(ItemManager::kViews);
	const int64_t diamonds = items->Count(ItemManager::kDiamond);
	input(0)->setText("100");
	input(2)->setText("5x");
	EXPECT_FALSE(panel.Get());
	EXPECT_EQ(items->Count(ItemManager::kViews), views) << "nothing is granted when one input is bad";
	EXPECT_NE(Notice().find("diamond"), std::string::npos) << Notice();
	EXPECT_EQ(input(0)->text(), "100") << "what was typed stays for a correction";

	// A streamer id no row has is refused too.
	input(2)->setText("7");
	input(5)->setText("999");
	EXPECT_FALSE(panel.Get());
	input(5)->setText("1003");
	input(6)->setText("1101");
	EXPECT_TRUE(panel.Get());
	EXPECT_EQ(items->Count(ItemManager::kViews), views + 100);
	EXPECT_EQ(items->Count(ItemManager::kDiamond), diamonds + 7);
	EXPECT_TRUE(roster->GetHeroRecord(1003));
	EXPECT_EQ(items->Count(1101), 1);
	EXPECT_EQ(input(0)->text(), "");
}
