// Changing the language while playing: the open shop, the cached bag and the live room with its
// danmaku show the new language at once, the records the tables filled follow, the choice is
// stored, and the back key walks out of popups and windows before it asks to quit.

#include "GameFixture.h"

#include "battle/DanmakuManager.h"
#include "core/GameManager.h"
#include "data/LanguageManager.h"
#include "economy/ItemManager.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"
#include "ui/framework/BackKey.h"
#include "ui/framework/ILanguageSwitch.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/UIStage.h"

#include "platform/Preferences.h"

#include "toolkit/RecordingCanvas.h"
#include "toolkit/Root.h"

#include <string>

namespace {

bool HasHan(const std::string& text)
{
	for (std::size_t i = 0; i + 2 < text.size(); ++i) {
		const auto c = static_cast<unsigned char>(text[i]);
		// A three-byte UTF-8 sequence in the CJK blocks starts with E3..E9.
		if (c >= 0xE3 && c <= 0xE9)
			return true;
	}
	return false;
}

class LanguageSwitchTest : public GameFixture {
protected:
	void SetUp() override
	{
		GameFixture::SetUp();
		ASSERT_NO_FATAL_FAILURE(Launch("language", false));
		game = GameManager::Existing();
		ASSERT_NE(UIManager::languageSwitch, nullptr);
	}
	void TearDown() override
	{
		LanguageManager::curLanguage.clear();
		GameFixture::TearDown();
	}
	std::string Drawn()
	{
		toolkit::RecordingCanvas canvas;
		UIStage::Existing()->root().drawAll(canvas);
		return canvas.allText();
	}
	void Open(const char* panel)
	{
		ASSERT_TRUE(PanelManager::Instance()->GoToPanel(panel));
		Frames(30);
	}

	GameManager* game = nullptr;
};

} // namespace

TEST_F(LanguageSwitchTest, OpenAndCachedWindowsAndTheRecordsFollowTheSwitchAtOnce)
{
	// The bag is built and cached, the shop is on screen.
	ASSERT_NO_FATAL_FAILURE(Open("BagPanel"));
	ASSERT_NO_FATAL_FAILURE(Open("ShopPanel"));
	EXPECT_NE(Drawn().find("招募主播"), std::string::npos);
	const int32_t someHero = game->heroMgr()->itemDic.begin()->first;
	const std::string chineseName = game->heroMgr()->itemDic.find(someHero)->name;

	ASSERT_TRUE(UIManager::languageSwitch->SwitchLanguage("en"));
	Frames(2);
	const std::string shop = Drawn();
	EXPECT_NE(shop.find("Recruit"), std::string::npos);
	EXPECT_EQ(shop.find("招募主播"), std::string::npos);
	EXPECT_FALSE(HasHan(shop)) << shop;
	// The design rows resolved at start-up now read in English.
	EXPECT_NE(game->heroMgr()->itemDic.find(someHero)->name, chineseName);
	EXPECT_FALSE(HasHan(game->heroMgr()->itemDic.find(someHero)->name));
	// Stored for the next start.
	EXPECT_EQ(engine.preferences().getString("language", ""), "en");

	ASSERT_NO_FATAL_FAILURE(Open("BagPanel"));
	EXPECT_FALSE(HasHan(Drawn())) << Drawn();

	// The live room's danmaku change language on their lanes.
	ASSERT_NO_FATAL_FAILURE(Open("BattlePanel"));
	Frames(200);
	EXPECT_FALSE(HasHan(Drawn())) << Drawn();
	ASSERT_TRUE(UIManager::languageSwitch->SwitchLanguage("ch"));
	Frames(2);
	EXPECT_TRUE(HasHan(Drawn()));
	for (const std::string& text : DanmakuManager::Existing()->curDanmakuList)
		EXPECT_TRUE(text.empty() || HasHan(text)) << text;
	// A language the table does not have changes nothing.
	EXPECT_FALSE(UIManager::languageSwitch->SwitchLanguage("fr"));
	EXPECT_EQ(LanguageManager::CurrentLanguage(), "ch");
}

TEST_F(LanguageSwitchTest, TheBackKeyClosesThePopupThenTheWindowThenAsksBeforeQuitting)
{
	toolkit::Root& root = UIStage::Existing()->root();
	BackKey* back = ui->Back();
	ASSERT_NE(back, nullptr);
	// A full-screen panel goes back to the main screen.
	ASSERT_NO_FATAL_FAILURE(Open("ShopPanel"));
	root.key(toolkit::Root::Key::Back);
	Frames(30);
	EXPECT_EQ(PanelManager::Instance()->CurrentPanel(), "MainPanel");

	// The settings window with its page of further settings open: the page closes first.
	ui->ShowWind("SettingWin");
	Frames(30);
	toolkit::Controller* page = ui->GetWindow("SettingWin")->uiCtrls.find("headChange") ? *ui->GetWindow("SettingWin")->uiCtrls.find("headChange") : nullptr;
	ASSERT_NE(page, nullptr);
	page->setSelectedIndex(3);
	Frames(2);
	root.key(toolkit::Root::Key::Back);
	Frames(2);
	EXPECT_EQ(page->selectedIndex(), 0);
	EXPECT_TRUE(ui->IsShowing("SettingWin"));
	root.key(toolkit::Root::Key::Back);
	Frames(30);
	EXPECT_FALSE(ui->IsShowing("SettingWin"));

	// On the main screen it asks; the key again (or the cancel) closes the question, the confirm quits.
	EXPECT_EQ(back->QuitQuestion(), nullptr);
	root.key(toolkit::Root::Key::Back);
	ASSERT_NE(back->QuitQuestion(), nullptr);
	root.key(toolkit::Root::Key::Back);
	EXPECT_EQ(back->QuitQuestion(), nullptr);
	EXPECT_FALSE(engine.hasQuit());
	root.key(toolkit::Root::Key::Back);
	ASSERT_NE(back->QuitQuestion(), nullptr);
	toolkit::Component* yes = back->QuitQuestion()->child("Btn_confirm");
	ASSERT_NE(yes, nullptr);
	toolkit::Event e;
	e.target = e.sender = yes;
	yes->onClick.dispatch(e);
	EXPECT_TRUE(engine.hasQuit());
}
