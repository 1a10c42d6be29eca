// The achievement window on the real window tree: the entries as their achievements stand (in
// progress, waiting for their reward, at the end of their chain), taking a reward (paid, shown in
// the popup, the next rung in its place), and the taps that must pay nothing.

#include "GameFixture.h"

#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "game/GameEnter.h"
#include "game/GameManager.h"
#include "goals/Achivement.h"
#include "goals/AchivementManager.h"
#include "ui/windows/AchivementWin.h"

#include <memory>

class AchivementWinTest : public GameFixture {
protected:
	void SetUp() override
	{
		UiFixture::SetUp();
		ASSERT_NO_FATAL_FAILURE(Launch("achivementwin", false));
		if (platform::SceneObject* title = engine.find("GameEnter"))
			if (GameEnter* enter = title->get<GameEnter>())
				enter->OnClickStart();
		game = GameManager::Existing();
		items = game->itemMgr();
		achivements = game->achivementMgr();
		ASSERT_TRUE(items && achivements);
		ASSERT_TRUE(PanelManager::Instance()->GoToPanel("AchivementPanel"));
		Frames(30);
		win = dynamic_cast<AchivementWin*>(ui->GetWindow("AchivementWin"));
		ASSERT_TRUE(win);
		ASSERT_TRUE(ui->IsShowing("AchivementWin"));
	}
	std::shared_ptr<Achivement> Offered(int32_t id)
	{
		for (const auto& a : achivements->achivementList)
			if (a && a->info.id == id)
				return a;
		return nullptr;
	}
	toolkit::List* List() { return Part<toolkit::List>(win, "content/List_Achivement"); }
	toolkit::List* RewardList() { return Part<toolkit::List>(win, "Label_reward/reward"); }
	toolkit::Controller* RewardPage() { return PartController(win, "", "ShowReward"); }
	// The entry that shows achievement `id` now; null when it is not listed.
	toolkit::Component* Entry(int32_t id)
	{
		win->RefreshList();
		for (int i = 0; i < List()->numItems(); ++i) {
			toolkit::Component* item = List()->itemAt(i);
			const auto* shown = std::any_cast<std::shared_ptr<Achivement>>(&item->data);
			if (shown && *shown && (*shown)->info.id == id)
				return item;
		}
		return nullptr;
	}
	// Brings the entry into the list's view so a tap lands on it.
	void TapEntry(int32_t id)
	{
		toolkit::Component* item = Entry(id);
		ASSERT_NE(item, nullptr) << id;
		List()->scrollToView(List()->itemIndexOf(item));
		Frames(2);
		Tap(item);
	}
	// The first chain head of the table, and the achievement at the end of some chain.
	int32_t ChainHead(bool withNext)
	{
		for (const auto& a : achivements->achivementList)
			if (a && a->state == AchivementState::Unfinished && (a->info.nextId != 0) == withNext)
				return a->info.id;
		return 0;
	}
	int Page(toolkit::Component* item, std::string_view controller) { return item->controller(controller)->selectedIndex(); }

	GameManager* game = nullptr;
	AchivementManager* achivements = nullptr;
	AchivementWin* win = nullptr;
};

TEST_F(AchivementWinTest, EntriesShowProgressRewardsAndStateInListOrder)
{
	// One achievement in progress, one waiting for its reward, one at the end of its chain.
	std::shared_ptr<Achivement> open;
	for (const auto& a : achivements->achivementList)
		if (!open && a && a->state == AchivementState::Unfinished && a->info.goal > 1)
			open = a;
	ASSERT_TRUE(open);
	std::shared_ptr<Achivement> done = Offered(ChainHead(false));
	if (done == open)
		done.reset();
	std::shared_ptr<Achivement> waiting;
	for (const auto& a : achivements->achivementList)
		if (a && a != open && a != done && a->state == AchivementState::Unfinished)
			waiting = a;
	ASSERT_TRUE(waiting);
	open->SetCurSchedule(open->info.goal - 1);
	waiting->SetCurSchedule(waiting->info.goal);
	ASSERT_EQ(waiting->state, AchivementState::Complete);
	if (done)
		done->state = AchivementState::Finished;

	win->RefreshList();
	ASSERT_EQ(List()->numItems(), static_cast<int>(achivements->achivementList.size()));
	// Waiting rewards first, then the open ones, then the finished, each group by id.
	const toolkit::Component* firstShown = List()->itemAt(0);
	EXPECT_EQ(std::any_cast<std::shared_ptr<Achivement>>(firstShown->data), waiting);

	struct Case {
		std::shared_ptr<Achivement> achivement;
		int complete;
		int finished;
		bool tappable;
	};
	std::vector<Case> cases = {{open, 0, 0, false}, {waiting, 1, 0, true}};
	if (done)
		cases.push_back({done, 0, 1, false});
	for (const Case& c : cases) {
		SCOPED_TRACE(c.achivement->info.id);
		toolkit::Component* item = Entry(c.achivement->info.id);
		ASSERT_TRUE(item);
		EXPECT_EQ(item->text(), c.achivement->info.name);
		EXPECT_EQ(item->child("Label_schedule")->text(),
			std::to_string(c.achivement->CurSchedule()) + "/" + std::to_string(c.achivement->info.goal));
		const PackedText::Pairs& reward = c.achivement->info.reward;
		ASSERT_FALSE(reward.empty());
		toolkit::Component* first = item->child("Label_rewad1");
		EXPECT_EQ(first->icon(), "ui://01_Public/" + items->itemDic.find(reward[0][0])->url);
		EXPECT_EQ(first->text(), std::to_string(reward[0][1]));
		EXPECT_EQ(Page(item, "Nums"), reward.size() > 1 ? 1 : 0);
		if (reward.size() > 1) {
			EXPECT_EQ(item->child("Label_rewad2")->text(), std::to_string(reward[1][1]));
		}
		EXPECT_EQ(Page(item, "Complete"), c.complete);
		EXPECT_EQ(Page(item, "Finished"), c.finished);
		EXPECT_EQ(!item->onClick.empty(), c.tappable);
	}

	// Tapping an entry in progress pays nothing and changes nothing.
	const int64_t before = items->Count(open->info.reward[0][0]);
	TapEntry(open->info.id);
	EXPECT_EQ(items->Count(open->info.reward[0][0]), before);
	EXPECT_EQ(open->state, AchivementState::Unfinished);
	EXPECT_EQ(RewardPage()->selectedIndex(), 0);

	// An achievement that completes while the window is open (earnings arriving) turns to its
	// claim state at once.
	std::shared_ptr<Achivement> earning;
	for (const auto& a : achivements->achivementList)
		if (!earning && a && a->state == AchivementState::Unfinished && a->Type() == AchivementType::CurrencyGot &&
			(a->info.dirItem == 1 || a->info.dirItem == 4))
			earning = a;
	ASSERT_TRUE(earning);
	items->AddItem(earning->info.dirItem, earning->info.goal);
	ASSERT_EQ(earning->state, AchivementState::Complete);
	toolkit::Component* now = nullptr;
	for (int i = 0; i < List()->numItems(); ++i)
		if (std::any_cast<std::shared_ptr<Achivement>>(List()->itemAt(i)->data) == earning)
			now = List()->itemAt(i);
	ASSERT_TRUE(now);
	EXPECT_LE(List()->itemIndexOf(now), 1) << "it joins the waiting rewards at the top";
	EXPECT_EQ(Page(now, "Complete"), 1);
	EXPECT_FALSE(now->onClick.empty());

	// The window's own button is marked and lit while a reward waits from this run.
	toolkit::Component* own = Part(win, "Lable_system/Btn_achivement");
	EXPECT_EQ(own->controller("curSelect")->selectedIndex(), 1);
}

TEST_F(AchivementWinTest, TakingARewardPaysShowsItAndPutsTheNextRungInItsPlace)
{
	const int32_t id = ChainHead(true);
	std::shared_ptr<Achivement> head = Offered(id);
	ASSERT_TRUE(head);
	const int32_t nextId = head->info.nextId;
	head->SetCurSchedule(head->info.goal);
	ASSERT_EQ(head->state, AchivementState::Complete);
	const PackedText::Pairs reward = head->info.reward;
	std::vector<int64_t> before;
	for (const auto& row : reward)
		before.push_back(items->Count(row[0]));

	TapEntry(id);

	for (std::size_t r = 0; r < reward.size(); ++r)
		EXPECT_EQ(items->Count(reward[r][0]), before[r] + reward[r][1]) << reward[r][0];
	// The popup lists each row with its picture, the fixed frame and the amount.
	ASSERT_EQ(RewardPage()->selectedIndex(), 1);
	ASSERT_EQ(RewardList()->numItems(), static_cast<int>(reward.size()));
	for (std::size_t r = 0; r < reward.size(); ++r) {
		toolkit::Component* cell = RewardList()->itemAt(static_cast<int>(r))->child("item");
		EXPECT_EQ(cell->icon(), "ui://01_Public/" + items->itemDic.find(reward[r][0])->url);
		EXPECT_EQ(cell->text(), std::to_string(reward[r][1]));
		EXPECT_EQ(cell->child("quality")->icon(), "ui://03_Bag/Item_Quality4");
	}
	// The chain moved on: the paid rung is gone, the next one is listed and measured.
	EXPECT_EQ(Entry(id), nullptr);
	toolkit::Component* next = Entry(nextId);
	ASSERT_TRUE(next);
	std::shared_ptr<Achivement> rung = Offered(nextId);
	EXPECT_EQ(next->child("Label_schedule")->text(),
		std::to_string(rung->CurSchedule()) + "/" + std::to_string(rung->info.goal));

	// A tap anywhere closes the popup; a second tap on the entry pays nothing more unless the
	// next rung is itself complete.
	Tap(Part(win, "rewardMask"));
	EXPECT_EQ(RewardPage()->selectedIndex(), 0);
	if (rung->state != AchivementState::Complete) {
		const int64_t paid = items->Count(reward[0][0]);
		TapEntry(nextId);
		EXPECT_EQ(items->Count(reward[0][0]), paid);
		EXPECT_EQ(RewardPage()->selectedIndex(), 0);
	}
}

TEST_F(AchivementWinTest, TheLastRungIsFinishedAndStaysListedLast)
{
	const int32_t id = ChainHead(false);
	std::shared_ptr<Achivement> last = Offered(id);
	if (!last) {
		// Every chain of the table is longer than one; end one here by hand.
		last = achivements->achivementList.front();
		last->info.nextId = 0;
	}
	last->SetCurSchedule(last->info.goal);
	ASSERT_EQ(last->state, AchivementState::Complete);
	const int64_t before = items->Count(last->info.reward[0][0]);

	TapEntry(last->info.id);
	EXPECT_EQ(items->Count(last->info.reward[0][0]), before + last->info.reward[0][1]);
	EXPECT_EQ(last->state, AchivementState::Finished);
	toolkit::Component* item = Entry(last->info.id);
	ASSERT_TRUE(item);
	EXPECT_EQ(List()->itemIndexOf(item), List()->numItems() - 1);
	EXPECT_EQ(Page(item, "Complete"), 0);
	EXPECT_EQ(Page(item, "Finished"), 1);
	EXPECT_TRUE(item->onClick.empty());

	// Its old tap is gone with the re-bind: tapping again pays nothing.
	Tap(Part(win, "rewardMask"));
	TapEntry(last->info.id);
	EXPECT_EQ(items->Count(last->info.reward[0][0]), before + last->info.reward[0][1]);
	EXPECT_EQ(RewardPage()->selectedIndex(), 0);
}

TEST_F(AchivementWinTest, ARewardMessageWithAShortRowShowsTheRestAndLogs)
{
	platform::Log::setEnabled(true);
	MessageManager* bus = game->MessageMgr();
	bus->Send(MessageName::MSG_SHOWACHIVEMENTREWARD,
		MessageData(std::vector<std::vector<int32_t>>{{ItemManager::kDiamond, 5}, {ItemManager::kDiamond}}));
	EXPECT_TRUE(Logged("a reward row without its amount"));
	ASSERT_EQ(RewardList()->numItems(), 1);
	EXPECT_EQ(RewardList()->itemAt(0)->child("item")->text(), "5");
	EXPECT_EQ(RewardPage()->selectedIndex(), 1);
}
