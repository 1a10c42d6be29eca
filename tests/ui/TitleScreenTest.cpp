// The title screen drawn through the UI and the whole start reaching the main
// panel through the real preload: from the source tree's package folders and
// from the built bundles.

#include "UiFixture.h"

#include "core/GameInit.h"
#include "core/MessageManager.h"
#include "data/DataInit.h"
#include "game/GameEnter.h"
#include "game/GameManager.h"
#include "save/SaveCenter.h"
#include "ui/framework/AniEndEvent.h"

#include "platform/SceneObject.h"

#include "toolkit/RecordingCanvas.h"
#include "toolkit/Root.h"

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class TitleScreenTest : public UiFixture {
protected:
	void SetUp() override
	{
		UiFixture::SetUp();
		folder = fs::temp_directory_path() / ("agency-ui-" + std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
	}
	void TearDown() override
	{
		if (SaveCenter* save = SaveCenter::Existing())
			save->WaitForWriter(5.0);
		GameBoot::Reset();
		fs::remove_all(folder);
		UiFixture::TearDown();
	}
	void Start(const fs::path& content, bool debug = false)
	{
		BootSettings boot;
		// The debug switch keeps the game's log on, for the tests that read it.
		boot.init.isDebug = debug;
		boot.dataFolder = folder;
		boot.contentRoot = content;
		DataInit::tablesFolder = content / "tables";
		GameBoot::Start(engine, boot);
	}
	void Tap(toolkit::Component* target)
	{
		toolkit::Vec2 at = target->localToRoot({target->width() / 2, target->height() / 2});
		engine.input().pushTouch({platform::TouchPhase::Begin, 0, at.x, at.y});
		engine.input().pushTouch({platform::TouchPhase::End, 0, at.x, at.y});
		engine.step(0.02);
	}
	std::string Drawn()
	{
		toolkit::RecordingCanvas canvas;
		Root().drawAll(canvas);
		return canvas.allText();
	}

	fs::path folder;
};

} // namespace

TEST_F(TitleScreenTest, LogoFadesStartWaitsForTheMainWindowAndFiresTheStartHook)
{
	Start(fs::path(AGENCY_SOURCE_DIR) / "content");
	int fired = 0;
	GameEnter::onStart.push_back([&] { ++fired; });
	auto* title = engine.find("GameEnter")->get<GameEnter>();
	toolkit::Component* view = title->View();
	ASSERT_NE(view, nullptr);
	toolkit::Component* start = view->child("start");
	toolkit::Component* logoImage = view->find("logo/logo");
	ASSERT_TRUE(start && logoImage);
	EXPECT_NE(Drawn().find("开始游戏"), std::string::npos);

	// Before the main window is up the button takes no tap.
	Tap(start);
	EXPECT_EQ(fired, 0);
	for (int i = 0; i < 4; ++i)
		engine.step(0.02);
	ASSERT_TRUE(UIManager::Instance()->IsShowing("MainWin"));
	EXPECT_FALSE(StartupError::Message());
	EXPECT_EQ(PanelManager::Instance()->CurrentPanel(), "MainPanel");
	EXPECT_EQ(Root().childAt(Root().numChildren() - 1), view) << "the title stays above the windows";

	for (int i = 0; i < 71; ++i)  // 1.5 s since the fade began
		engine.step(0.02);
	EXPECT_NEAR(logoImage->alpha(), 0.5f, 1e-4f);
	for (int i = 0; i < 76; ++i)
		engine.step(0.02);
	EXPECT_FALSE(view->child("logo")->visible()) << "the splash and its glow are gone";
	EXPECT_FALSE(title->logo->activeSelf());
	for (int i = 0; i < 35; ++i)
		engine.step(0.02);
	ASSERT_NE(title->NameView(), nullptr);
	EXPECT_TRUE(title->NameView()->visible());
	EXPECT_FLOAT_EQ(title->NameView()->alpha(), 1.0f) << "the title keeps the game's name";

	Tap(start);
	EXPECT_EQ(fired, 1);
	EXPECT_FALSE(start->visible());
	EXPECT_FALSE(title->start->activeSelf());
	EXPECT_FALSE(view->visible());
	EXPECT_NE(Drawn().find("直播"), std::string::npos) << "the main screen is uncovered";

	// With the game up, an animation's end reaches the bus.
	static int ends = 0;
	ends = 0;
	GameManager::Instance()->MessageMgr()->Register("AniPlayEnd", [](const MessageData*) { ++ends; });
	platform::SceneObject* holder = engine.create("bgAni");
	engine.create("end", holder)->add<AniEndEvent>()->OnAniEnd();
	EXPECT_EQ(ends, 1);
	EXPECT_FALSE(holder->activeSelf());
}

TEST_F(TitleScreenTest, TheBuiltContentStartsOnTheMainPanelFromItsBundles)
{
	const fs::path built = fs::path(AGENCY_BINARY_DIR) / "content";
	// The build always makes the content: missing bundles are a failure, not a reason to skip.
	ASSERT_TRUE(fs::exists(built / "android" / "Panelkit" / "02_desc_bundle.desc")) << "no built content at " << built;
	Start(built);
	for (int i = 0; i < 5; ++i)
		engine.step(0.02);
	ASSERT_FALSE(StartupError::Message()) << *StartupError::Message();
	EXPECT_NE(ResourceManager::Instance()->DescBundle(2), nullptr);
	EXPECT_TRUE(ResourceManager::Instance()->isUILoadOk);
	EXPECT_EQ(PanelManager::Instance()->CurrentPanel(), "MainPanel");
	EXPECT_TRUE(UIManager::Instance()->IsShowing("MainWin"));
	EXPECT_FALSE(Logged("from its source folder"));
	for (const std::string& name : UIManager::WindowClassNames()) {
		if (UIBase* window = UIManager::Instance()->GetWindow(name)) {
			EXPECT_TRUE(window->isLoaded) << name;
		}
	}
}

// The packages are read on a thread of their own while the managers start; a bundle that cannot
// be read there is opened again on the UI load's frame, which names it, and the start goes on
// as it did when every package was read in place: the shop's layouts without their pictures.
TEST_F(TitleScreenTest, ABundleTheReadAheadCannotOpenIsStillNamedAndTheStartGoesOn)
{
	const fs::path built = fs::path(AGENCY_BINARY_DIR) / "content";
	ASSERT_TRUE(fs::exists(built / "android" / "Panelkit" / "05_res_bundle.res")) << "no built content at " << built;
	const fs::path content = folder / "content";
	fs::create_directories(content / "android" / "Panelkit");
	fs::create_directory_symlink(built / "tables", content / "tables");
	for (const auto& entry : fs::directory_iterator(built / "android")) {
		if (entry.path().filename() != "Panelkit")
			fs::create_directory_symlink(entry.path(), content / "android" / entry.path().filename());
	}
	for (const auto& entry : fs::directory_iterator(built / "android" / "Panelkit")) {
		if (entry.path().filename() != "05_res_bundle.res")
			fs::create_symlink(entry.path(), content / "android" / "Panelkit" / entry.path().filename());
	}
	// The shop's pictures bundle, cut short: not an archive any more.
	const fs::path cut = content / "android" / "Panelkit" / "05_res_bundle.res";
	fs::copy_file(built / "android" / "Panelkit" / "05_res_bundle.res", cut);
	fs::resize_file(cut, 1000);

	Start(content, true);
	for (int i = 0; i < 20 && !UIManager::Instance()->ScreensBuilt(); ++i)
		engine.step(0.02);
	ASSERT_FALSE(StartupError::Message()) << *StartupError::Message();
	EXPECT_TRUE(UIManager::Instance()->ScreensBuilt());
	EXPECT_TRUE(Logged("not a readable bundle " + cut.string()));
	EXPECT_EQ(ResourceManager::Instance()->ResBundle(5), nullptr);
	EXPECT_NE(ResourceManager::Instance()->DescBundle(5), nullptr);
	ASSERT_NE(UIManager::Instance()->GetWindow("ShopWin"), nullptr);
	EXPECT_TRUE(UIManager::Instance()->GetWindow("ShopWin")->isLoaded);
	EXPECT_TRUE(Logged("nothing at ui://05_Shop/")) << "the shop's missing pictures are named";
}
