// The codex window on the real window tree of the main panel: an entry drawn locked and then
// unlocked (its points, its details and the set's items), its reward paid once through the
// details, and showing the window clearing the main screen's codex red point.

#include "SettingWinFixture.h"

#include "economy/ItemManager.h"
#include "goals/ArchiveManager.h"
#include "ui/windows/ArchiveWin.h"

// Takes one codex entry, the first of the archive list, through locked, unlocked and rewarded, and
// compares what the window draws with what the managers hold. SetUp fetches the managers and the
// window and insists on an entry with a reward, so the balance checks have something to measure. A
// test sets the entry's state first and then calls ShowCodex, since showing is what clears the red
// point and the list is read afterwards. OpenDetails taps the entry's cell, which makes it the
// codex's curArchive, and the reward is tried from there.
class ArchiveWinTest : public SettingWinFixture {
protected:
	void SetUp() override
	{
		SettingWinFixture::SetUp();
		// A failed ASSERT in the base SetUp leaves only that function, so this check is needed to
		// keep from using managers that were never set up.
		if (HasFatalFailure())
			return;
		codex = GameManager::Existing()->archiveMgr();
		items = GameManager::Existing()->itemMgr();
		archiveWin = dynamic_cast<ArchiveWin*>(ui->GetWindow("ArchiveWin"));
		ASSERT_TRUE(codex && items && archiveWin);
		ASSERT_FALSE(codex->archiveList.empty());
		entry = codex->archiveList.front();
		ASSERT_FALSE(entry->info.reward.empty());
		ui->CloseWind("SettingWin");
		Frames(30);
	}
	void ShowCodex()
	{
		// Closing first makes this a fresh showing even when the window was already open.
		ui->CloseWind("ArchiveWin");
		Frames(30);
		ui->ShowWind("ArchiveWin");
		Frames(30);
		ASSERT_TRUE(ui->IsShowing("ArchiveWin")) << archiveWin->InitError();
	}
	// The list's cell of the entry, scrolled into view.
	toolkit::Component* Cell()
	{
		// The entry is matched by pointer, and its position in Shown() doubles as the cell index
		// in the list. Scrolling and two frames come before itemAt so that the cell is there to
		// read; an entry that is not shown gives null.
		for (std::size_t i = 0; i < archiveWin->Shown().size(); ++i)
			if (archiveWin->Shown()[i] == entry) {
				Part<toolkit::List>(archiveWin, "List_archive")->scrollToView(static_cast<int>(i));
				Frames(2);
				return Part<toolkit::List>(archiveWin, "List_archive")->itemAt(static_cast<int>(i));
			}
		return nullptr;
	}
	void OpenDetails()
	{
		toolkit::Component* cell = Cell();
		ASSERT_TRUE(cell);
		Tap(cell->child("Btn_info"));
		ASSERT_EQ(PartController(archiveWin, "", "ArchiveInfo")->selectedIndex(), 1);
		ASSERT_EQ(codex->curArchive, entry);
	}
	// The details' list of the items the entry wants.
	toolkit::List* ItemList() { return Part<toolkit::List>(archiveWin, "Label_info/List_item"); }
	std::vector<int64_t> RewardBalances()
	{
		std::vector<int64_t> balances;
		// Balances follow the order of the reward rows, where column 0 is the item id and column 1
		// the amount, so index i here belongs to reward[i].
		for (const auto& row : entry->info.reward)
			balances.push_back(items->Count(row[0]));
		return balances;
	}

	ArchiveManager* codex = nullptr;
	ArchiveWin* archiveWin = nullptr;
	std::shared_ptr<Archive> entry;
};

TEST_F(ArchiveWinTest, ALockedEntryHidesItsSetAndPaysNothing)
{
	ShowCodex();
	toolkit::Component* cell = Cell();
	ASSERT_TRUE(cell);
	EXPECT_EQ(cell->controller("state")->selectedIndex(), 0);
	EXPECT_EQ(cell->child("Text_id")->text(), ArchiveWin::ThreeDigits(entry->id));
	EXPECT_EQ(cell->child("Btn_info")->text(), entry->info.name);
	EXPECT_EQ(cell->text(), entry->info.desc);

	OpenDetails();
	EXPECT_EQ(PartController(archiveWin, "Label_info", "state")->selectedIndex(), 0);
	EXPECT_EQ(Part(archiveWin, "Label_info/Text_number")->text(), "No." + ArchiveWin::ThreeDigits(entry->id));
	ASSERT_EQ(ItemList()->numItems(), static_cast<int>(entry->info.targetItem.size()));
	for (int i = 0; i < ItemList()->numItems(); ++i)
		EXPECT_EQ(ItemList()->itemAt(i)->controller("state")->selectedIndex(), 0) << "item " << i;

	const std::vector<int64_t> before = RewardBalances();
	// Called directly rather than through a button, so the refusal has to come from the entry's
	// locked state: balances, state and the reward page all stay as they were.
	archiveWin->TakeReward();
	Frames(2);
	EXPECT_EQ(RewardBalances(), before);
	EXPECT_EQ(entry->state, ArchiveState::Lock);
	EXPECT_EQ(PartController(archiveWin, "", "reward")->selectedIndex(), 0);
	Tap(Part(archiveWin, "Label_info/Btn_close"));
	EXPECT_EQ(PartController(archiveWin, "", "ArchiveInfo")->selectedIndex(), 0);
}

TEST_F(ArchiveWinTest, AnUnlockedEntryLightsItsPointsAndItsRewardIsTakenOnce)
{
	// Unlocking comes before showing; the red point must be lit here for its clearing below to
	// mean anything.
	codex->ActiveArchive(*entry, false);
	ASSERT_TRUE(codex->ArchivePoint());
	ShowCodex();
	EXPECT_FALSE(codex->ArchivePoint()) << "showing the codex clears its red point";
	ASSERT_EQ(archiveWin->Shown().front(), entry) << "unlocked entries come before locked ones";

	toolkit::Component* cell = Cell();
	ASSERT_TRUE(cell);
	EXPECT_EQ(cell->controller("state")->selectedIndex(), 1);
	toolkit::Component* points = cell->child("List_point");
	ASSERT_EQ(static_cast<int>(points->numChildren()), ArchiveWin::kPoints);
	// One point lights per wanted item, from the left: a set of three would put points 0 to 2 on
	// page 1 and the rest on page 0.
	const std::size_t lit = entry->info.targetItem.size();
	for (std::size_t i = 0; i < points->numChildren(); ++i)
		EXPECT_EQ(points->childAt(i)->controller("pointState")->selectedIndex(), i < lit ? 1 : 0) << "point " << i;

	OpenDetails();
	EXPECT_EQ(PartController(archiveWin, "Label_info", "state")->selectedIndex(), 1);
	for (int i = 0; i < ItemList()->numItems(); ++i) {
		toolkit::Component* item = ItemList()->itemAt(i);
		const ItemInfo* row = items->itemDic.find(entry->info.targetItem[static_cast<std::size_t>(i)]);
		ASSERT_TRUE(row);
		EXPECT_EQ(item->controller("state")->selectedIndex(), 1);
		EXPECT_EQ(item->child("Btn_item")->icon(), "ui://Texture_Item/" + row->url);
	}

	// Read before the tap, then raised by each row's amount: a balance of 5 with a reward of 10
	// must end at 15.
	std::vector<int64_t> expected = RewardBalances();
	for (std::size_t i = 0; i < expected.size(); ++i)
		expected[i] += entry->info.reward[i][1];
	Tap(Part(archiveWin, "Label_info/Btn_reward"));
	Frames(2);
	EXPECT_EQ(RewardBalances(), expected);
	EXPECT_EQ(entry->state, ArchiveState::GetReward);
	// The details' state pages run 0 locked, 1 unlocked, 2 reward taken.
	EXPECT_EQ(PartController(archiveWin, "Label_info", "state")->selectedIndex(), 2);
	ASSERT_EQ(PartController(archiveWin, "", "reward")->selectedIndex(), 1);
	ASSERT_EQ(Part<toolkit::List>(archiveWin, "Label_reward/reward")->numItems(), static_cast<int>(entry->info.reward.size()));
	EXPECT_EQ(Part<toolkit::List>(archiveWin, "Label_reward/reward")->itemAt(0)->text(), std::to_string(entry->info.reward[0][1]));
	Tap(Part(archiveWin, "rewardMask"));
	EXPECT_EQ(PartController(archiveWin, "", "reward")->selectedIndex(), 0);

	// Taken is final: another try, or the set obtained again, pays nothing more.
	archiveWin->TakeReward();
	codex->ActiveArchive(*entry, false);
	archiveWin->TakeReward();
	Frames(2);
	EXPECT_EQ(RewardBalances(), expected);
	EXPECT_EQ(entry->state, ArchiveState::GetReward);
}
