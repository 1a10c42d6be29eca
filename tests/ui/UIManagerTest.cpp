// The window framework: the start-up preload, its errors, panel switches with
// their fades, input during switches and fades, paused-game popups, and the
// touch routing between the UI and the game.

#include "UiFixture.h"

#include "ui/windows/ShopWin.h"

#include "toolkit/Root.h"
#include "toolkit/ResourceSource.h"

#include <stdexcept>

namespace {

// Drives the window framework on a hand-stepped engine and checks what it shows, logs and returns.
// Apart from the text-filling test, a test first calls Boot(), which makes the managers and runs
// the two frames of the UI load; Step() then moves fades and the later screens' building on by
// known times. Cases needing a faulty or bare window register a factory under a name and, where
// the component must exist, add the in-memory "Test" package. Panel tests go through PanelManager,
// which shows windows by way of UIManager, so both singletons carry state from step to step within
// a test.
const std::vector<std::string> kWindows = {"MainWin", "SettingWin", "ArchiveWin", "TaskWin", "AchivementWin",
	"BagWin", "TrainingWin", "ShopWin", "BattleWin", "TeamWin", "BossWin", "LeaderWin", "TalentWin"};

// A window of the test package: its name is its component, and it may ask
// for a transition or throw when shown.
class ProbeWin : public UIBase {
public:
	ProbeWin(std::string name, std::vector<std::string> tions = {}, bool throws = false)
		: name(std::move(name)), tions(std::move(tions)), throws(throws)
	{
	}
	std::string_view WinName() const override { return name; }
	std::string_view PanelName() const override { return "Test"; }
	std::string_view Panel() const override { return "MainPanel"; }
	std::vector<std::string> TionNameArray() const override { return tions; }
	void OnShowComplete() override { ++completes; }

	// Static so a test can read it without holding the window, which GoToPanel does not return. It
	// is shared by all probe windows, so a test sets it to true before relying on a false.
	inline static bool inputDuringShow = true;
	int completes = 0;

protected:
	void OnShown() override
	{
		// Read before the throw so that a failing window still leaves its reading. A window with
		// no root counts as input off.
		inputDuringShow = root() && root()->inputEnabled();
		if (throws)
			throw std::runtime_error("window code failed");
		UIBase::OnShown();
	}

private:
	std::string name;
	std::vector<std::string> tions;
	bool throws;
};

class ProbePanel : public PanelBase {
public:
	ProbePanel() : PanelBase({"BrokenWin"}) {}
	std::string_view FirstWinName() const override { return "BrokenWin"; }
	std::string_view PackageName() const override { return "Test"; }
	// Returns a reference, so the empty list has to be a member that lives as long as the panel.
	const std::vector<std::string>& AssetsGroup() const override { return none; }
	const std::vector<int>& AssetIndex() const override { return noIndex; }

private:
	std::vector<std::string> none;
	std::vector<int> noIndex;
};

// Gives three probe windows a component. GhostWin has none here on purpose, and TionWin's has no
// transitions, so those two fail at different steps of their creation.
void AddTestPackage()
{
	toolkit::MemorySource source;
	source.add("BrokenWin.json", std::string_view(R"({"size": [640, 1136]})"));
	source.add("TionWin.json", std::string_view(R"({"size": [640, 1136]})"));
	source.add("ProbeWin.json",
		std::string_view(R"({"size": [640, 1136], "children": [{"type": "graph", "name": "bg", "size": [100, 100]}]})"));
	ASSERT_TRUE(UIStage::Instance()->packages().addPackage("Test", source));
}

} // namespace

using UIManagerTest = UiFixture;

// The main screen's windows are built with the UI load; the other screens' follow a few frames
// later, one screen a frame, so the title takes taps sooner.
TEST_F(UIManagerTest, PreloadBuildsEveryWindowOnceHiddenTheMainScreenFirst)
{
	Boot();
	const std::vector<std::string> mainScreen = {"MainWin", "SettingWin", "ArchiveWin", "TaskWin"};
	// Hidden windows stay children of the root, so the child count equals the windows built so
	// far: 4 here, 13 once the later screens are done.
	EXPECT_EQ(Root().numChildren(), mainScreen.size());
	for (const std::string& name : mainScreen)
		EXPECT_NE(ui->GetWindow(name), nullptr) << name;
	EXPECT_EQ(ui->GetWindow("ShopWin"), nullptr);
	EXPECT_FALSE(ui->ScreensBuilt());
	// Every screen's packages are read with the first ones.
	EXPECT_NE(UIStage::Instance()->packages().package("06_Battle"), nullptr);

	int frames = 0;
	// The cap of 20 makes a build that never finishes fail the checks below instead of hanging the
	// run.
	while (!ui->ScreensBuilt() && frames < 20) {
		Step(0.02);
		++frames;
	}
	// Fewer frames than later screens would mean some frame built two of them. The upper bound
	// allows the configured wait plus one frame for each screen.
	EXPECT_GE(frames, static_cast<int>(UIManager::LaterScreens().size())) << "one screen a frame";
	EXPECT_LE(frames, UIManager::kFramesBeforeLaterScreens + static_cast<int>(UIManager::LaterScreens().size()));
	for (const std::string& name : kWindows) {
		UIBase* window = ui->GetWindow(name);
		ASSERT_NE(window, nullptr) << name;
		EXPECT_TRUE(window->isLoaded) << name;
		EXPECT_FALSE(window->isShowing()) << name;
		// Alpha 0 is also where the next show starts its fade, so a preloaded window can be shown
		// without a flash.
		EXPECT_EQ(window->contentPane()->alpha(), 0.0f) << name << " waits at the end of a hide";
	}
	EXPECT_EQ(Root().numChildren(), kWindows.size());
	EXPECT_EQ(Root().tweens().running(), 0u) << "no fade is left running after the preload";
	EXPECT_FALSE(ResourceManager::Instance()->isPreLoad);
	EXPECT_EQ(ui->GetWindow("ShopWin")->uiTions.size(), 1u);
	EXPECT_EQ(ui->GetWindow("BossWin")->uiTions.size(), 2u);
	EXPECT_NE(ui->GetWindow("MainWin")->uiObjs.find("Lable_topInfo"), nullptr);
	EXPECT_EQ(PanelManager::Instance()->panelDict.size(), 6u);

	// Showing again reuses the cached window.
	UIBase* main = ui->ShowWind("MainWin");
	EXPECT_EQ(main, ui->GetWindow("MainWin"));
	// A second InitPanel must find the windows already made; building any of them again would
	// raise the count above 13.
	ui->InitPanel();
	EXPECT_EQ(Root().numChildren(), kWindows.size());
}

TEST_F(UIManagerTest, AWindowOpenedBeforeItsScreensTurnStaysOpen)
{
	Boot();
	// A window of another screen, from another package, opened on the first frame it can be.
	UIBase* leader = ui->ShowWind("LeaderWin");
	ASSERT_NE(leader, nullptr);
	EXPECT_TRUE(leader->isLoaded) << leader->InitError();
	// Runs the later screens' building past LeaderWin's own turn. It has to keep the window
	// already made, since a second one would replace the pointer and a preload's hide would close
	// it under the player.
	for (int i = 0; i < 20 && !ui->ScreensBuilt(); ++i)
		Step(0.02);
	ASSERT_TRUE(ui->ScreensBuilt());
	EXPECT_EQ(ui->GetWindow("LeaderWin"), leader);
	EXPECT_TRUE(leader->isShowing());
	EXPECT_FALSE(StartupError::Message());
}

TEST_F(UIManagerTest, AMissingPartOnALaterScreenStillStopsTheStart)
{
	// The shop's window asks for a component no package has.
	UIManager::RegisterWindowClass("ShopWin", [] { return std::make_unique<ProbeWin>("ShopWin"); });
	// The factory is registered on the class, not on this test's manager, so the real one is put
	// back from a destructor, which also runs when an ASSERT leaves the test early.
	struct Restore {
		~Restore() { UIManager::RegisterWindowClass("ShopWin", [] { return std::make_unique<ShopWin>(); }); }
	} restore;
	Boot();
	// Repeats Boot's own check because an ASSERT inside Boot returns from Boot alone, not from
	// this test. It also shows that the error comes from a later frame.
	ASSERT_FALSE(StartupError::Message());
	for (int i = 0; i < 20 && !StartupError::Message(); ++i)
		Step(0.02);
	ASSERT_TRUE(StartupError::Message());
	EXPECT_NE(StartupError::Message()->find("创建ShopWin窗口页面失败!"), std::string::npos) << *StartupError::Message();
	// A failed screen must not count as built, or the start would look finished.
	EXPECT_FALSE(ui->ScreensBuilt());
}

TEST_F(UIManagerTest, AMissingWindowComponentOrTransitionStopsTheStartNamingIt)
{
	Boot();
	AddTestPackage();
	UIManager::RegisterWindowClass("GhostWin", [] {
		auto w = std::make_unique<ProbeWin>("GhostWin");
		return std::unique_ptr<UIBase>(std::move(w));
	});
	// The component exists, but the transition the window asks for does not, so creation gets
	// further than GhostWin's before it fails.
	UIManager::RegisterWindowClass("TionWin", [] { return std::make_unique<ProbeWin>("TionWin", std::vector<std::string>{"tipsAni"}); });
	struct Case {
		std::string window;
		std::string error;
	};
	for (const Case& c : std::vector<Case>{{"NoSuchWin", "不存在NoSuchWin页面"}, {"GhostWin", "创建GhostWin窗口页面失败!"},
			 {"TionWin", "动效[tipsAni]不存在"}}) {
		// Clears the previous case's message, so the one checked below belongs to this window.
		StartupError::Reset();
		// The miss becomes a start-up error because it happens inside PreloadPanels; the plain
		// ShowWind further down meets the same missing component and sets no message.
		ResourceManager::Instance()->PreloadPanels([&] { ui->PreLoadWin({c.window}); });
		ASSERT_TRUE(StartupError::Message()) << c.window;
		EXPECT_NE(StartupError::Message()->find(c.error), std::string::npos) << *StartupError::Message();
	}

	// After the start a miss is only logged.
	StartupError::Reset();
	EXPECT_FALSE(ui->CloseWind("NoSuchWin"));
	EXPECT_EQ(ui->ShowWind("GhostWin"), nullptr);
	EXPECT_FALSE(StartupError::Message());
	EXPECT_TRUE(Logged("改页面不存在!"));
	EXPECT_TRUE(Logged("创建GhostWin窗口页面失败!"));
}

TEST_F(UIManagerTest, PanelSwitchesShowAndHideTheirWindowsWithFadesAtExactTimes)
{
	Boot();
	PanelManager* panels = PanelManager::Instance();
	ASSERT_TRUE(panels->GoToPanel("MainPanel"));
	EXPECT_TRUE(ui->IsShowing("MainWin"));
	// GoToPanel shows the window at once, but no time has passed, so the fade is still at its
	// start. It lasts 0.3 s: 0.15 s gives 0.5 and 0.3 s gives 1.
	EXPECT_FLOAT_EQ(Alpha("MainWin"), 0.0f);
	Step(0.15);
	EXPECT_NEAR(Alpha("MainWin"), 0.5f, 1e-4);
	Step(0.15);
	EXPECT_FLOAT_EQ(Alpha("MainWin"), 1.0f);

	// The target shows; the caller closes its own window.
	ASSERT_TRUE(panels->GoToPanel("BagPanel"));
	EXPECT_TRUE(ui->IsShowing("BagWin"));
	EXPECT_TRUE(ui->IsShowing("MainWin"));
	// Leaving a panel appends it to OldScenes: Main to Bag gives [Main], then Bag to Shop gives
	// [Main, Bag]. The first GoToPanel had nothing to record.
	ASSERT_EQ(panels->OldScenes.size(), 1u);
	EXPECT_EQ(panels->OldScenes[0]->PanelName, "MainPanel");
	ASSERT_TRUE(panels->GoToPanel("ShopPanel"));
	ASSERT_EQ(panels->OldScenes.size(), 2u);
	EXPECT_EQ(panels->OldScenes[1]->PanelName, "BagPanel");

	// The same panel again changes nothing and the UI still takes input.
	EXPECT_FALSE(panels->GoToPanel("ShopPanel"));
	EXPECT_EQ(panels->OldScenes.size(), 2u);
	// The repeated target is refused with an early false, and that path too must leave input on.
	EXPECT_TRUE(Root().inputEnabled());
	EXPECT_TRUE(Logged("当前场景和要到的目标重复ShopPanel"));

	// Back to the main screen from the live room closes its three windows.
	ASSERT_TRUE(panels->GoToPanel("BattlePanel"));
	ui->ShowWind("TeamWin");
	ui->ShowWind("BossWin");
	Step(0.3);
	// MainWin has been open since the first switch. Closing it and waiting out the 0.3 s hide puts
	// it at alpha 0, so the 0.5 measured below proves that BackToMain showed it again.
	ui->CloseWind("MainWin");
	Step(0.3);
	ui->BackToMain("BattlePanel");
	EXPECT_EQ(panels->CurrentPanel(), "MainPanel");
	for (const char* name : {"BattleWin", "TeamWin", "BossWin"}) {
		UIBase* window = ui->GetWindow(name);
		EXPECT_TRUE(window->isHiding()) << name;
		EXPECT_TRUE(window->visible()) << name << " stays on screen during its fade";
	}
	Step(0.15);
	// Halfway through, the two fades cross: BattleWin falls from 1 and MainWin rises from 0, both
	// at 0.5.
	EXPECT_NEAR(Alpha("BattleWin"), 0.5f, 1e-4);
	EXPECT_NEAR(Alpha("MainWin"), 0.5f, 1e-4);
	Step(0.15);
	for (const char* name : {"BattleWin", "TeamWin", "BossWin"})
		EXPECT_FALSE(ui->GetWindow(name)->visible()) << name;
	EXPECT_TRUE(ui->IsShowing("MainWin"));
}

TEST_F(UIManagerTest, AWindowTakesNoTouchFromTheStartOfItsHideAndTheGameGetsWhatTheUiLeft)
{
	Boot();
	PanelManager::Instance()->GoToPanel("MainPanel");
	Step(0.3);
	int uiTaps = 0;
	int gameTouches = 0;
	ui->GetWindow("MainWin")->uiObjs.find("bg")[0]->onClick.add([&](toolkit::Event&) { ++uiTaps; });
	// Both phases are queued before a single step, so one frame delivers the whole tap.
	auto tap = [&] {
		engine.input().pushTouch({platform::TouchPhase::Begin, 0, 320, 600});
		engine.input().pushTouch({platform::TouchPhase::End, 0, 320, 600});
		Step(0.02);
	};
	// The game's listener may remove itself and add another while it runs.
	toolkit::DelegateList<const platform::TouchEvent&>::Id self = 0;
	// The id is captured by reference because it is known only after add returns. Begin counts 1
	// and swaps the listeners, then End reaches the new one and counts 2. A total of 3 or more
	// would mean the removed listener ran again or the added one already heard Begin.
	self = UIStage::Instance()->onGameTouch.add([&](const platform::TouchEvent&) {
		++gameTouches;
		UIStage::Instance()->onGameTouch.remove(self);
		UIStage::Instance()->onGameTouch.add([&](const platform::TouchEvent&) { ++gameTouches; });
	});

	tap();
	EXPECT_EQ(uiTaps, 1);
	EXPECT_EQ(gameTouches, 0);
	EXPECT_TRUE(UIStage::Instance()->GameTouches().empty());

	ui->CloseWind("MainWin");
	// Only 0.02 s of the 0.3 s fade passes here, so the window is still on screen and it is the
	// hiding state, not invisibility, that lets the touch through.
	tap();
	EXPECT_EQ(uiTaps, 1) << "a hiding window takes no tap";
	EXPECT_EQ(gameTouches, 2) << "both phases fall through to the game";
	EXPECT_EQ(UIStage::Instance()->GameTouches().size(), 2u);
}

TEST_F(UIManagerTest, GoToPanelGivesInputBackWhenAStepThrows)
{
	Boot();
	AddTestPackage();
	UIManager::RegisterWindowClass("BrokenWin", [] { return std::make_unique<ProbeWin>("BrokenWin", std::vector<std::string>{}, true); });
	PanelManager::RegisterPanelClass("BrokenPanel", [] { return std::make_unique<ProbePanel>(); });
	// Set to true first, so the false found afterwards can only come from OnShown having run
	// during the switch.
	ProbeWin::inputDuringShow = true;
	// The window's exception must not escape: the switch returns false, logs its text and turns
	// input back on.
	EXPECT_FALSE(PanelManager::Instance()->GoToPanel("BrokenPanel"));
	EXPECT_FALSE(ProbeWin::inputDuringShow) << "the switch runs with input off";
	EXPECT_TRUE(Root().inputEnabled());
	EXPECT_TRUE(Logged("GoToPanel BrokenPanel failed: window code failed"));

	// Unknown panels also leave input on.
	EXPECT_FALSE(PanelManager::Instance()->GoToPanel("NoPanel"));
	EXPECT_TRUE(Root().inputEnabled());
	EXPECT_TRUE(Logged("不存在NoPanel页面"));
}

TEST_F(UIManagerTest, AWindowOverAPausedGameIsModalAndStillFadesInRealTime)
{
	Boot();
	AddTestPackage();
	UIManager::RegisterWindowClass("ProbeWin", [] { return std::make_unique<ProbeWin>("ProbeWin"); });
	PanelManager::Instance()->GoToPanel("BattlePanel");
	Step(0.3);
	float gameTween = 0;
	// Linear from 0 to 1 over one second, so the value equals the game time passed.
	UIStage::Instance()->gameTweens().to(0, 1, 1).setEase(toolkit::Ease::Linear).onUpdate([&](float v) { gameTween = v; });

	engine.setTimeScale(0);
	auto* probe = static_cast<ProbeWin*>(ui->ShowWind("ProbeWin"));
	ASSERT_NE(probe, nullptr);
	// Modality follows the time scale at the moment of showing, which is why the scale is set to 0
	// before ShowWind.
	EXPECT_TRUE(probe->modal());
	Step(0.15);
	EXPECT_NEAR(probe->contentPane()->alpha(), 0.5f, 1e-4);
	Step(0.15);
	EXPECT_EQ(probe->completes, 1);
	EXPECT_EQ(gameTween, 0.0f) << "game-time tweens stand still while paused";
	// Nothing under the modal window is reachable.
	EXPECT_EQ(Root().hitTestRoot({320, 600}), &Root());

	ui->CloseWind("ProbeWin");
	Step(0.3);
	EXPECT_FALSE(probe->visible());
	EXPECT_FALSE(probe->modal()) << "the next showing over a running game is not modal";
	engine.setTimeScale(1);
	Step(0.1);
	// The pause covered 0.15 + 0.15 + 0.3 = 0.6 s of steps. The tween reads 0.1, not 0.7, so
	// paused time is not made up afterwards.
	EXPECT_NEAR(gameTween, 0.1f, 1e-4);
}

TEST_F(UIManagerTest, TableTextsAreFilledByLiteralTokensOnly)
{
	struct Case {
		std::string text;
		std::vector<std::string> args;
		std::string filled;
	};
	// The second case keeps {1} because there is no second argument, and leaves other placeholder
	// styles alone. In the third, both {0} become the text "{1}", which is not scanned again;
	// otherwise the result would be "xx".
	for (const Case& c : std::vector<Case>{{"是否花费{0}个钻石", {"50"}, "是否花费50个钻石"},
			 {"{0:x} {1} %s {}", {"7"}, "{0:x} {1} %s {}"}, {"{0}{0}", {"{1}", "x"}, "{1}{1}"}}) {
		EXPECT_EQ(UIBase::FillText(c.text, c.args), c.filled) << c.text;
	}
}
