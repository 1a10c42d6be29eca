// The shop window on the real window tree: buying the goods through their item cards, the
// refresh countdown and the paid refresh, and the single and ten draws with their animation,
// results, refusals and the full-bag question.

#include "GameFixture.h"

#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "economy/ItemManager.h"
#include "economy/RaffleManager.h"
#include "economy/RewardType.h"
#include "economy/ShopManager.h"
#include "goals/GuideManager.h"
#include "hero/HeroManager.h"
#include "time/TimeClock.h"
#include "ui/framework/WindowAccess.h"
#include "game/GameManager.h"
#include "ui/framework/RefusalText.h"
#include "ui/windows/ShopWin.h"

#include "toolkit/List.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

// Starts the game, opens the shop and keeps plain pointers to the managers, which belong to the
// running game. Tests set balances, bag room or raffle weights directly on the managers, then act
// through taps and read the result from both sides: the window's controllers and texts, and the
// item counts.
class ShopWinTest : public GameFixture {
protected:
	void SetUp() override
	{
		GameFixture::SetUp();
		// A fatal failure inside Launch leaves only Launch. This wrapper stops SetUp as well, so
		// the lines below never run without a started game.
		ASSERT_NO_FATAL_FAILURE(Launch("shopwin", false));
		game = GameManager::Existing();
		shop = game->shopMgr();
		raffle = game->RaffleMgr();
		items = game->itemMgr();
		heroes = game->heroMgr();
		ASSERT_TRUE(PanelManager::Instance()->GoToPanel("ShopPanel"));
		Frames(30); // past the fade-in
		win = dynamic_cast<ShopWin*>(ui->GetWindow("ShopWin"));
		ASSERT_NE(win, nullptr);
		ASSERT_TRUE(ui->IsShowing("ShopWin"));
	}
	// Leaves `room` free places in the bag.
	void BagRoom(int32_t room)
	{
		// The total capacity is this base plus what the expansions add, so that part is taken off
		// again. With 20 items, 10 places from expansions and 9 wanted, the base becomes 19, the
		// total 29, and 9 are free. The bag's contents count, so call this after adding or
		// removing items.
		items->capacity = items->ItemCount() + room - items->GetCapacity(items->itemExpanTimes);
		ASSERT_EQ(items->Capacity() - items->ItemCount(), room);
	}
	toolkit::Component* Slot(int i) { return Part<toolkit::List>(win, "List_goods")->itemAt(i); }
	// Page 0 is a slot on sale, page 1 a sold one.
	int SlotState(int i) { return Slot(i)->controller("state")->selectedIndex(); }
	bool PopupOpen() { return PartController(win, "", "tipsPopup")->selectedIndex() == 1; }
	// Tells a notice with one confirm button from a question with sure and cancel. It says nothing
	// about whether the popup is open, so check PopupOpen first.
	int PopupPage() { return PartController(win, "Label_tips", "page")->selectedIndex(); }
	std::string PopupText() { return Part(win, "Label_tips")->text(); }
	// Runs the recruit animation to its end (at most five seconds).
	void PlayOut()
	{
		// The limit keeps a stuck animation from hanging the test; the check after the loop then
		// reports it.
		for (int i = 0; i < 250 && PartController(win, "", "playAni")->selectedIndex() == 1; ++i)
			Frames(1);
		ASSERT_EQ(PartController(win, "", "playAni")->selectedIndex(), 0) << "the recruit animation ends";
	}

	ShopWin* win = nullptr;
	GameManager* game = nullptr;
	ShopManager* shop = nullptr;
	RaffleManager* raffle = nullptr;
	HeroManager* heroes = nullptr;
};

TEST_F(ShopWinTest, TheSlotsShowTheOfferWithShortPricesAndThePiecePackSellsFive)
{
	ASSERT_EQ(Part<toolkit::List>(win, "List_goods")->numItems(), 9);
	for (int i = 0; i < 9; ++i) {
		SCOPED_TRACE(i);
		// The first eight slots come from the goods list. The ninth is the piece pack, which is
		// kept apart in piceInfo and must not be looked up in the list.
		const ItemInfo& row = i < 8 ? shop->goodsList[static_cast<std::size_t>(i)] : shop->piceInfo;
		// The pack's row holds the price of one piece, so a row priced 200 is offered at 1000 for
		// five.
		const int64_t price = i < 8 ? row.price : row.price * 5;
		toolkit::Component* button = Slot(i)->child("button");
		EXPECT_EQ(Slot(i)->text(), MathUtil::GetCurrencyDisplay(price));
		EXPECT_EQ(button->text(), i < 8 ? "1" : "5");
		EXPECT_EQ(button->icon(), "ui://Texture_Item/" + row.url);
		EXPECT_EQ(button->child("quality")->icon(), "ui://03_Bag/Item_Quality" + std::to_string(row.quality));
		EXPECT_EQ(SlotState(i), 0);
	}
	// The shop screen's own button is the current one and takes no tap.
	toolkit::Component* own = Part(win, "Lable_system/Btn_shop");
	EXPECT_EQ(own->controller("curSelect")->selectedIndex(), 1);
	// Besides showing as selected, the button refuses touches, so a tap cannot open the shop from
	// within the shop.
	EXPECT_FALSE(own->touchable());
	EXPECT_TRUE(shop->isShowShop);
	// The animation canvas is hosted over the shop at the screen's proportions.
	ASSERT_NE(Part<ShopCanvas>(win, "ani_container/ShopCanvas"), nullptr);
	EXPECT_EQ(Part<ShopCanvas>(win, "ani_container/ShopCanvas")->parent(), Part(win, "ani_container"));
	EXPECT_FLOAT_EQ(Part<ShopCanvas>(win, "ani_container/ShopCanvas")->height(), ShopCanvas::HeightFor(engine.screenWidth(), engine.screenHeight()));
}

TEST_F(ShopWinTest, BuyingFromTheCardPaysAndTheGoodsArrive)
{
	// Slot 0 sells one of its row, the pack slot five at five times the price.
	for (const int slot : {0, 8}) {
		SCOPED_TRACE(slot);
		// The row is copied, so the expected name, price and id stay fixed whatever the purchase
		// does to the shop's own data.
		const ItemInfo row = slot < 8 ? shop->goodsList[0] : shop->piceInfo;
		const int64_t price = slot < 8 ? row.price : row.price * 5;
		const int64_t units = slot < 8 ? 1 : 5;
		// One more than the price is the smallest balance that buys, since a balance equal to the
		// price is refused. It also leaves exactly 1 behind, which shows the full price was taken
		// once.
		SetBalance(ItemManager::kViews, price + 1);
		const int64_t had = items->Count(row.id);

		Tap(Slot(slot)->child("button"));
		ASSERT_EQ(PartController(win, "", "ItemInfo")->selectedIndex(), 1);
		// Page 2 is the form of the card used for buying, with the price and the buy button.
		EXPECT_EQ(PartController(win, "GirdWin", "GirdType")->selectedIndex(), 2);
		EXPECT_EQ(Part(win, "GirdWin/Txt_name")->text(), row.name);
		EXPECT_EQ(Part(win, "GirdWin/Txt_price")->text(), MathUtil::GetCurrencyDisplay(price));
		EXPECT_EQ(Part(win, "GirdWin/Loader_item")->icon(), "ui://Texture_Item/" + row.url);
		EXPECT_EQ(Part(win, "GirdWin/Label_itemSkill/type")->text(), LanguageManager::GetString(5007));
		Tap(Part(win, "GirdWin/Btn_buyGoods"));

		EXPECT_EQ(items->Count(ItemManager::kViews), 1);
		// Counted from what was there before, so goods already in the bag do not upset the check.
		// The pack must deliver all five units it charged for.
		EXPECT_EQ(items->Count(row.id), had + units);
		EXPECT_EQ(PartController(win, "", "ItemInfo")->selectedIndex(), 0) << "the card closes";
		EXPECT_EQ(SlotState(slot), 1) << "the slot shows as sold";
		// A sold slot opens no card.
		Tap(Slot(slot)->child("button"));
		EXPECT_EQ(PartController(win, "", "ItemInfo")->selectedIndex(), 0);
	}
}

TEST_F(ShopWinTest, ARefusedPurchaseShowsWhyAndTakesNothing)
{
	const ItemInfo row = shop->goodsList[0];
	struct Case {
		const char* what;
		int64_t views;
		bool fullBag;
		const char* notice;
	};
	// A purchase needs more views than the price: at a price of 100, a balance of 100 is refused
	// and 101 is enough. The third case has plenty of views, so only the bag can be the reason for
	// its refusal.
	const Case cases[] = {
		{"exactly the price", row.price, false, "观看量不足"},
		{"none at all", 0, false, "观看量不足"},
		{"a new kind for a full bag", row.price + 1000, true, "背包容量不足"},
	};
	// BagRoom overwrites the base capacity, so the original is kept here and put back at the start
	// of each case.
	const int32_t capacity = items->capacity;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		items->capacity = capacity;
		// With none of these goods in the bag, a purchase would need a new place. This has to come
		// before BagRoom, which works out the capacity from the current item count.
		if (items->Count(row.id) > 0)
			items->RemoveItem(row.id, items->Count(row.id));
		SetBalance(ItemManager::kViews, c.views);
		if (c.fullBag)
			BagRoom(0);
		Tap(Slot(0)->child("button"));
		Tap(Part(win, "GirdWin/Btn_buyGoods"));
		ASSERT_TRUE(PopupOpen());
		EXPECT_EQ(PopupPage(), ShopWin::kNoticePage);
		EXPECT_EQ(PopupText(), c.notice);
		EXPECT_EQ(items->Count(ItemManager::kViews), c.views);
		EXPECT_EQ(items->Count(row.id), 0);
		EXPECT_EQ(SlotState(0), 0);
		Tap(Part(win, "Label_tips/confirm"));
		EXPECT_FALSE(PopupOpen());
		// The card is closed by hand so that the next case starts from the plain list and its tap
		// reaches the slot.
		Tap(Part(win, "GirdWin/Btn_popupClose"));
		EXPECT_EQ(PartController(win, "", "ItemInfo")->selectedIndex(), 0);
	}
}

TEST_F(ShopWinTest, TheCountdownShowsMinutesAndSecondsAndItsEndRedrawsTheGoods)
{
	TimeClock* clock = TimeClock::Existing();
	// Both parts are padded to two digits, so 65 s read 01:05 and 9 s read 00:09.
	const std::pair<int32_t, const char*> cases[] = {{1800, "商品刷新 30:00"}, {65, "商品刷新 01:05"}, {9, "商品刷新 00:09"}};
	for (const auto& [seconds, shown] : cases) {
		clock->SetLeftTime(seconds);
		EXPECT_EQ(Part<toolkit::Text>(win, "Lable_refresh/title")->displayText(), shown) << seconds;
	}

	// A sold slot is on sale again after the clock's redraw, and the count starts over.
	SetBalance(ItemManager::kViews, shop->goodsList[0].price + 1);
	Tap(Slot(0)->child("button"));
	Tap(Part(win, "GirdWin/Btn_buyGoods"));
	ASSERT_EQ(SlotState(0), 1);
	clock->SetLeftTime(2);
	// At 50 frames a second this is 3 s, so the 2 s that were left run out and the new count has
	// just begun.
	Frames(50 * 3);
	EXPECT_EQ(SlotState(0), 0);
	EXPECT_EQ(Slot(0)->child("button")->icon(), "ui://Texture_Item/" + shop->goodsList[0].url);
	// The title is cut by bytes, not characters: four Chinese characters at 3 bytes each, one
	// space and "29:" make 16. The exact second is left out because it depends on when the redraw
	// fell.
	EXPECT_EQ(Part<toolkit::Text>(win, "Lable_refresh/title")->displayText().substr(0, 16), "商品刷新 29:");

	// Hidden, the window hears no countdown.
	ui->CloseWind("ShopWin");
	// Gives the window time to finish hiding before its silence is tested.
	Frames(30);
	EXPECT_FALSE(shop->isShowShop);
	const std::string shown = Part<toolkit::Text>(win, "Lable_refresh/title")->displayText();
	clock->SetLeftTime(100);
	EXPECT_EQ(Part<toolkit::Text>(win, "Lable_refresh/title")->displayText(), shown);
}

TEST_F(ShopWinTest, ThePaidRefreshTakesFiveDiamondsOrShowsTheNotice)
{
	// A slot is sold first because its state then tells the two outcomes apart: still sold after a
	// refused refresh, on sale again after a paid one.
	SetBalance(ItemManager::kViews, shop->goodsList[0].price + 1);
	Tap(Slot(0)->child("button"));
	Tap(Part(win, "GirdWin/Btn_buyGoods"));
	ASSERT_EQ(SlotState(0), 1);

	// 4 and 5 lie on either side of the price. Unlike a purchase with views, a balance equal to
	// the price is accepted here.
	SetBalance(ItemManager::kDiamond, 4);
	Tap(Part(win, "Lable_refresh/Btn_refresh"));
	ASSERT_TRUE(PopupOpen());
	EXPECT_EQ(PopupPage(), ShopWin::kNoticePage);
	EXPECT_EQ(PopupText(), LanguageManager::GetString(ShopWin::kDiamondNotice));
	EXPECT_EQ(items->Count(ItemManager::kDiamond), 4);
	EXPECT_EQ(SlotState(0), 1) << "refused: the same goods";
	Tap(Part(win, "Label_tips/confirm"));
	EXPECT_FALSE(PopupOpen());

	SetBalance(ItemManager::kDiamond, 5);
	Tap(Part(win, "Lable_refresh/Btn_refresh"));
	EXPECT_FALSE(PopupOpen());
	EXPECT_EQ(items->Count(ItemManager::kDiamond), 0) << "exactly 5 is enough";
	EXPECT_EQ(SlotState(0), 0) << "a new offer";
}

TEST_F(ShopWinTest, ASingleDrawIsFreeFirstThenPaidAndADuplicateBecomesPieces)
{
	// Copied from the table, since the weights of all rows are changed further down.
	const RaffleInfo freeRow = *raffle->itemDic.find(RaffleManager::kFreeRow);
	ASSERT_EQ(freeRow.type, static_cast<int32_t>(RewardType::hero));
	EXPECT_EQ(Part(win, "Btn_once")->find("cost")->text(), "免费");
	// With no diamonds at all, the first draw can go through only if it is really free.
	SetBalance(ItemManager::kDiamond, 0);
	// The shop tells a running tutorial; this game started past it, so it is put back.
	WindowAccess::Guide()->guideFinished = false;
	std::vector<int> guide;
	// Records the steps as they are raised, so the checks can tell that nothing came during the
	// animation or while the results were up, and that one step came on closing.
	win->onGuide.add([&guide](int step) { guide.push_back(step); });

	Tap(Part(win, "Btn_once"));
	EXPECT_EQ(PartController(win, "", "playAni")->selectedIndex(), 1);
	EXPECT_TRUE(Part<ShopCanvas>(win, "ani_container/ShopCanvas")->Playing());
	EXPECT_TRUE(Part<toolkit::Loader>(win, "ani_container/ShopCanvas/bgAni")->shown());
	EXPECT_EQ(PartController(win, "", "GetReward")->selectedIndex(), 0) << "the results wait for the animation";
	PlayOut();
	EXPECT_FALSE(Part<ShopCanvas>(win, "ani_container/ShopCanvas")->Playing());
	EXPECT_FALSE(Part<toolkit::Loader>(win, "ani_container/ShopCanvas/bgAni")->shown());
	ASSERT_EQ(PartController(win, "", "GetReward")->selectedIndex(), 1);
	ASSERT_EQ(Part<toolkit::List>(win, "Label_reward/reward")->numItems(), 1);
	toolkit::Component* cell = Part<toolkit::List>(win, "Label_reward/reward")->itemAt(0);
	// Page 1 marks a streamer, whose picture is in the child "head"; other rewards use "item".
	EXPECT_EQ(cell->controller("rewardType")->selectedIndex(), 1);
	EXPECT_EQ(cell->child("head")->icon(), "ui://Texture_Head/" + heroes->itemDic.find(freeRow.reward)->url);
	EXPECT_EQ(cell->find("head/quality")->icon(), "ui://03_Bag/Hero_Quality1");
	EXPECT_NE(heroes->GetHero(freeRow.reward), nullptr);
	EXPECT_FALSE(Part(win, "")->transition("tipsAni")->playing()) << "a new streamer plays no tip";
	EXPECT_EQ(Part(win, "Btn_once")->find("cost")->text(), "5");
	EXPECT_TRUE(guide.empty());
	Tap(Part(win, "mask"));
	EXPECT_EQ(PartController(win, "", "GetReward")->selectedIndex(), 0);
	EXPECT_EQ(guide, std::vector<int>{ShopWin::kGuideRecruitClosed}) << "the tutorial hears the results close";

	// The second draw costs 5 diamonds.
	Tap(Part(win, "Btn_once"));
	// The balance is still 0, so the draw that is no longer free is refused before any animation
	// starts.
	ASSERT_TRUE(PopupOpen());
	EXPECT_EQ(PopupText(), LanguageManager::GetString(5000));
	EXPECT_EQ(PartController(win, "", "playAni")->selectedIndex(), 0);
	Tap(Part(win, "Label_tips/confirm"));

	// Only the streamer already owned can come up: 30 pieces and the tip.
	for (auto& [id, row] : raffle->itemDic)
		row.weight = id == RaffleManager::kFreeRow ? 1 : 0;
	// Changed weights count only once the ranges are built again. With weight 1 on one row and 0
	// on the others, the outcome is certain and the test needs no luck.
	ASSERT_TRUE(raffle->BuildRanges());
	// A streamer's pieces are an item of their own, with the streamer's id plus a fixed offset as
	// its id.
	const int32_t pice = freeRow.reward + ItemManager::kPiceOffset;
	const int64_t pieces = items->Count(pice);
	SetBalance(ItemManager::kDiamond, 5);
	Tap(Part(win, "Btn_once"));
	PlayOut();
	EXPECT_EQ(items->Count(ItemManager::kDiamond), 0);
	EXPECT_EQ(items->Count(pice), pieces + 30);
	ASSERT_EQ(Part<toolkit::List>(win, "Label_reward/reward")->numItems(), 1);
	EXPECT_TRUE(Part(win, "")->transition("tipsAni")->playing()) << "the tip says the duplicate became pieces";
	// A tap on the results themselves closes them too.
	Tap(Part<toolkit::List>(win, "Label_reward/reward")->itemAt(0));
	EXPECT_EQ(PartController(win, "", "GetReward")->selectedIndex(), 0);
}

TEST_F(ShopWinTest, ATenDrawPaysFortyFiveAndListsTenResults)
{
	// One short of the price of 45. Ten single draws would cost 50, so this also shows that the
	// bundle price is the one in use.
	SetBalance(ItemManager::kDiamond, 44);
	Tap(Part(win, "Btn_tenTimes"));
	ASSERT_TRUE(PopupOpen());
	EXPECT_EQ(PopupText(), LanguageManager::GetString(5000));
	EXPECT_EQ(items->Count(ItemManager::kDiamond), 44);
	Tap(Part(win, "Label_tips/confirm"));

	SetBalance(ItemManager::kDiamond, 45);
	EXPECT_EQ(Part(win, "Btn_tenTimes")->find("cost")->text(), "45");
	Tap(Part(win, "Btn_tenTimes"));
	// Checked before PlayOut, because the diamonds are taken at the tap and not when the results
	// appear.
	EXPECT_EQ(items->Count(ItemManager::kDiamond), 0);
	PlayOut();
	ASSERT_EQ(Part<toolkit::List>(win, "Label_reward/reward")->numItems(), 10);
	for (int i = 0; i < 10; ++i) {
		SCOPED_TRACE(i);
		toolkit::Component* cell = Part<toolkit::List>(win, "Label_reward/reward")->itemAt(i);
		// The kinds of the ten rewards are random, so each cell says which of its two children
		// should be filled.
		const bool hero = cell->controller("rewardType")->selectedIndex() == 1;
		toolkit::Component* button = cell->child(hero ? "head" : "item");
		EXPECT_TRUE(button->shown());
		EXPECT_FALSE(button->icon().empty());
		EXPECT_FALSE(button->child("quality")->icon().empty());
	}
	EXPECT_EQ(raffle->certainlyGet, 2);
	// No second draw while the results are up.
	SetBalance(ItemManager::kDiamond, 45);
	// Called directly, since a tap while the results are up would close them and prove nothing
	// about the draw. The balance is enough for another ten, so only the open results can hold it
	// back.
	win->Raffle(RaffleType::tence);
	EXPECT_EQ(items->Count(ItemManager::kDiamond), 45);
}

TEST_F(ShopWinTest, ADrawIntoAFullBagAsksFirstAndDrawsOnlyWhenTheAnswerIsYes)
{
	// Without the free draw a single draw costs 5, so both cases have a payment to check.
	raffle->isFirst = false;
	struct Case {
		RaffleType type;
		int32_t room;
		int64_t price;
	};
	// A single draw asks with no room left; a ten-draw with fewer than ten places.
	const Case cases[] = {{RaffleType::once, 0, 5}, {RaffleType::tence, 9, 45}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.room);
		BagRoom(c.room);
		SetBalance(ItemManager::kDiamond, 100);
		toolkit::Component* button = c.type == RaffleType::once ? Part(win, "Btn_once") : Part(win, "Btn_tenTimes");
		Tap(button);
		ASSERT_TRUE(PopupOpen());
		EXPECT_EQ(PopupPage(), ShopWin::kQuestionPage);
		EXPECT_EQ(PopupText(), RefusalText::Of(RaffleReason::BagFull));
		Tap(Part(win, "Label_tips/cancel"));
		EXPECT_EQ(items->Count(ItemManager::kDiamond), 100) << "cancelled: nothing drawn or paid";
		EXPECT_EQ(PartController(win, "", "playAni")->selectedIndex(), 0);

		// Cancelling is not remembered as an answer, so the same tap asks again, and this time the
		// answer is yes.
		Tap(button);
		Tap(Part(win, "Label_tips/sure"));
		EXPECT_FALSE(PopupOpen());
		// Leaves 95 after the single draw and 55 after the ten.
		EXPECT_EQ(items->Count(ItemManager::kDiamond), 100 - c.price);
		PlayOut();
		Tap(Part(win, "mask"));

		// The agreement lasts until the shop is shown again.
		ui->CloseWind("ShopWin");
		Frames(30);
		ui->ShowWind("ShopWin");
		Frames(30);
		// The draw has changed what is in the bag, so the same shortage is set up again before
		// asking.
		BagRoom(c.room);
		Tap(button);
		EXPECT_TRUE(PopupOpen()) << "asked again on a new visit";
		// Closes the question so that the next case does not begin under an open popup.
		Tap(Part(win, "Label_tips/cancel"));
	}
}

TEST_F(ShopWinTest, LeavingDuringTheAnimationTakesItOffTheScreen)
{
	Tap(Part(win, "Btn_once"));
	ASSERT_TRUE(Part<ShopCanvas>(win, "ani_container/ShopCanvas")->Playing());
	ui->CloseWind("ShopWin");
	// 100 frames are 2 s, long enough for the window to hide and for anything wrongly left running
	// to show itself.
	Frames(100);
	EXPECT_FALSE(Part<ShopCanvas>(win, "ani_container/ShopCanvas")->Playing());
	EXPECT_EQ(PartController(win, "", "playAni")->selectedIndex(), 0);
	EXPECT_EQ(PartController(win, "", "GetReward")->selectedIndex(), 0);
	EXPECT_FALSE(Part(win, "")->transition("tipsAni")->playing());
	// The draw was granted all the same.
	EXPECT_FALSE(raffle->isFirst);
	ui->ShowWind("ShopWin");
	// The same wait after coming back, in case results held over from the interrupted draw turn up
	// late.
	Frames(100);
	EXPECT_EQ(PartController(win, "", "GetReward")->selectedIndex(), 0) << "no stale results on the next visit";
}

TEST_F(ShopWinTest, ARaffleTableThatAllowsNoDrawTakesNothingAndSaysSoInTheLog)
{
	// The started game logs only with the debug switch on.
	platform::Log::setEnabled(true);
	// The free draw is switched off, so both buttons take the paid path.
	raffle->isFirst = false;
	// Rows without weight get no share of the draw. When that is true of all of them nothing can
	// be drawn, and BuildRanges says so by returning false.
	for (auto& [id, row] : raffle->itemDic)
		row.weight = 0;
	EXPECT_FALSE(raffle->BuildRanges());
	// 100 covers either price, so neither refusal can come from a lack of diamonds.
	SetBalance(ItemManager::kDiamond, 100);
	for (toolkit::Component* button : {Part(win, "Btn_once"), Part(win, "Btn_tenTimes")}) {
		Tap(button);
		EXPECT_EQ(items->Count(ItemManager::kDiamond), 100);
		EXPECT_EQ(PartController(win, "", "playAni")->selectedIndex(), 0);
		// The player gets no popup for this refusal, because the cause lies in the table and not
		// in anything the player did. The log is where it shows.
		EXPECT_FALSE(PopupOpen());
	}
	// The reason appears as a bare number in the log, so this text depends on the order of the
	// refusal reasons as well as on the wording.
	EXPECT_TRUE(Logged("the raffle refused a draw (reason 3)"));
}
