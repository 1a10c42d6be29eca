// The tutorial's rules on a small chain of steps, with doubles of the overlay, the save and the
// outcomes a loaded game shows: talk and highlights, ending steps, delays that come late,
// missing steps and targets, the finish, and old saves.

#include "goals/GuideManager.h"
#include "goals/IGuideLayer.h"
#include "goals/IGuideProgress.h"
#include "goals/IGuideSave.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records what the manager asks of the overlay and keeps the callbacks it hands over without
// running them, so a test decides when a tap lands or a delay runs out.
struct Layer : IGuideLayer {
	bool Create(std::function<void()> onTalkTap, bool blockUntilStart) override
	{
		talkTap = std::move(onTalkTap);
		blocked = blockUntilStart;
		++creates;
		return true;
	}
	void ReleaseStartMask() override { blocked = false; }
	void ShowTalk(const std::string& line) override
	{
		shown = true;
		talk.push_back(line);
	}
	void HideTalk() override {}
	// With `found` set to false this plays a control that cannot be located: the attempt is still
	// recorded, the layer drops its own display and the false result leaves the manager to move
	// on.
	bool Highlight(const GuideInfo& step, bool adAction, std::function<void()> onTargetTap) override
	{
		highlights.push_back(step.id);
		lastAdAction = adAction;
		targetTap = std::move(onTargetTap);
		if (!found)
			StepEnd();
		return found;
	}
	void StepEnd() override { shown = false; }
	void Delay(float seconds, std::function<void()> action) override
	{
		delays.push_back(seconds);
		later.push_back(std::move(action));
	}
	void SetGuideLayer(bool isShow) override { shown = isShow; }
	bool IsShowing(const std::string& winName) const override { return winName == showing; }

	std::function<void()> talkTap;
	std::function<void()> targetTap;
	std::vector<std::function<void()>> later;
	std::vector<float> delays;
	std::vector<std::string> talk;
	std::vector<int32_t> highlights;
	bool found = true;
	std::string showing;
	bool blocked = false;
	bool shown = false;
	bool lastAdAction = false;
	int creates = 0;
};

// One list for both calls, so a test can check their order as well as their number.
struct Save : IGuideSave {
	void SaveGame() override { calls.push_back("save"); }
	void OnAutoSave() override { calls.push_back("autosave"); }
	std::vector<std::string> calls;
};

struct Progress : IGuideProgress {
	bool HasStreamer() const override { return streamer; }
	bool HasPassedLevel() const override { return level; }
	bool HasPlacedTile() const override { return tile; }
	bool streamer = false;
	bool level = false;
	bool tile = false;
};

// The steps share one window and one control; what sets them apart is the type, the next id, the
// talk and `data`, which for the shop step is the window name that EndStepIf must be given.
GuideInfo Step(int32_t id, int32_t type, int32_t next, std::vector<std::string> talk, std::string data = {}, float delay = 0)
{
	GuideInfo info;
	info.id = id;
	info.type = type;
	info.nextId = next;
	info.talk = std::move(talk);
	info.winName = "MainWin";
	info.objPath = {"Btn_x"};
	info.data = std::move(data);
	info.delay = delay;
	return info;
}

class GuideManagerTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		platform::Log::setEnabled(true);
		// The sink captures the fixture, so TearDown has to replace it before the fixture is
		// destroyed.
		platform::Log::setSink([this](platform::LogLevel, std::string_view line) { logged.emplace_back(line); });
		// 101 opens the shop (two lines), 102 is a tap with no talk, 103 a recruit after a
		// delay, 123 the end.
		for (const GuideInfo& info : {Step(101, 1, 102, {"a", "b"}, "ShopWin"), Step(102, 3, 103, {}),
				 Step(103, 2, 123, {"c"}, {}, 0.3f), Step(123, 0, 0, {"end"})})
			guide.itemDic.insert(info.id, info);
		// Comes after the rows are in `itemDic`; a test that edits a row afterwards calls it again
		// before starting the guide.
		guide.InitLater();
		guide.layer = &layer;
		guide.save = &save;
		guide.progress = &progress;
	}
	void TearDown() override
	{
		platform::Log::setSink({});
		platform::Log::setEnabled(false);
	}
	// Needs a started guide: `talkTap` is empty until Create has run, and calling an empty
	// std::function throws.
	void Tap(int times = 1)
	{
		for (int i = 0; i < times; ++i)
			layer.talkTap();
	}
	void RunLater()
	{
		// The list is moved out first because an action may ask for another delay, which would
		// grow the vector during the loop. Such a new delay waits for the next RunLater.
		auto due = std::move(layer.later);
		layer.later.clear();
		for (auto& action : due)
			action();
	}

	GuideManager guide;
	Layer layer;
	Save save;
	Progress progress;
	std::vector<std::string> logged;
};

TEST_F(GuideManagerTest, TalkThenHighlightThenTheWindowsEventEndsEachStepOnce)
{
	guide.StartGuide();
	EXPECT_EQ(guide.curGuide, 101);
	EXPECT_TRUE(layer.blocked) << "until the title's start button, nothing under the overlay takes a tap";
	guide.OnGameStart();
	EXPECT_FALSE(layer.blocked);
	EXPECT_EQ(layer.talk, (std::vector<std::string>{"a"}));
	Tap();
	EXPECT_EQ(layer.talk.back(), "b");
	EXPECT_TRUE(layer.highlights.empty());
	Tap();
	ASSERT_EQ(layer.highlights, std::vector<int32_t>{101});
	EXPECT_TRUE(layer.lastAdAction) << "a NewWindow highlight stays until the window opens";
	Tap(3);
	EXPECT_EQ(layer.highlights.size(), 1u) << "taps after the last line ask for nothing";

	// The type alone is not enough: the window name has to match too, and the next call shows that
	// a different type is refused as well.
	EXPECT_FALSE(guide.EndStepIf(GuideType::NewWindow, "BagWin")) << "another window";
	EXPECT_FALSE(guide.EndStepIf(GuideType::Recruit));
	EXPECT_TRUE(guide.EndStepIf(GuideType::NewWindow, "ShopWin"));
	// 102 has no talk: its highlight comes at once, and a tap on the target ends it.
	EXPECT_EQ(guide.curGuide, 102);
	ASSERT_EQ(layer.highlights.back(), 102);
	ASSERT_TRUE(layer.targetTap);
	EXPECT_FALSE(layer.lastAdAction);
	// A copy, because a later highlight overwrites `layer.targetTap`; the second call below must
	// still be the callback of step 102.
	const std::function<void()> tapTarget = layer.targetTap;
	tapTarget();
	EXPECT_EQ(guide.curGuide, 103);
	tapTarget();
	EXPECT_EQ(guide.curGuide, 103) << "a second tap on an ended step does nothing";
	EXPECT_TRUE(guide.guideDic.find(102)->Ended());
	EXPECT_FALSE(guide.EndStepIf(GuideType::NewWindow, "ShopWin")) << "an ended step does not end again";
	EXPECT_TRUE(save.calls.empty()) << "nothing is saved before the finish";
}

TEST_F(GuideManagerTest, ADelayedHighlightShowsOnlyForTheStepStillCurrent)
{
	guide.StartGuide();
	guide.EndStepIf(GuideType::NewWindow, "ShopWin");
	layer.targetTap();
	ASSERT_EQ(guide.curGuide, 103);
	// Step 103 has a single line, so one tap ends its talk and its 0.3 seconds go to Delay instead
	// of straight to a highlight.
	Tap();
	ASSERT_EQ(layer.delays, std::vector<float>{0.3f});
	EXPECT_EQ(layer.highlights.back(), 102) << "not yet";
	RunLater();
	EXPECT_EQ(layer.highlights.back(), 103);

	// The player is quicker than the delay: the late highlight of an ended step does nothing.
	GuideManager other;
	Layer otherLayer;
	// The same rows in a second manager with its own layer, so the recruit can end this time while
	// the delayed highlight is still pending.
	for (const auto& [id, row] : guide.itemDic)
		other.itemDic.insert(id, row);
	other.InitLater();
	other.layer = &otherLayer;
	other.StartGuide();
	other.EndStepIf(GuideType::NewWindow, "ShopWin");
	otherLayer.targetTap();
	otherLayer.talkTap();
	ASSERT_EQ(otherLayer.later.size(), 1u);
	ASSERT_TRUE(other.EndStepIf(GuideType::Recruit));
	const std::size_t before = otherLayer.highlights.size();
	// Copied out of the vector so that the callback stays alive even if running it were to queue
	// another delay.
	auto late = otherLayer.later.front();
	late();
	EXPECT_EQ(otherLayer.highlights.size(), before) << "step 103 ended before its highlight came";
}

TEST_F(GuideManagerTest, ReachingStep123FinishesSavesAndStartsTheAutosaveWhileItsTalkStillShows)
{
	guide.StartGuide();
	guide.EndStepIf(GuideType::NewWindow, "ShopWin");
	layer.targetTap();
	// Ending 103 leads to 123, and arriving there is what finishes the tutorial: no tap on the
	// last talk is needed.
	ASSERT_TRUE(guide.EndStepIf(GuideType::Recruit));
	EXPECT_TRUE(guide.guideFinished);
	EXPECT_EQ(guide.curGuide, 123);
	EXPECT_EQ(save.calls, (std::vector<std::string>{"save", "autosave"}));
	EXPECT_EQ(layer.talk.back(), "end") << "the last talk still shows";
	EXPECT_FALSE(guide.EndStepIf(GuideType::None)) << "a finished tutorial ends no step";
	EXPECT_FALSE(guide.AddAction("MainWin")) << "no window registers a handler any more";
}

TEST_F(GuideManagerTest, ABrokenChainOrAnUnfindableTapIsPassedAndNeverHoldsTheAutosaveBack)
{
	// A step that names a missing one finishes the tutorial: saved, autosave on, an error.
	guide.itemDic.find(101)->nextId = 150;
	// Run again so that the guide starts from the changed row, whose next step is in no table.
	guide.InitLater();
	guide.StartGuide();
	ASSERT_TRUE(guide.EndStepIf(GuideType::NewWindow, "ShopWin"));
	EXPECT_TRUE(guide.guideFinished);
	EXPECT_EQ(save.calls, (std::vector<std::string>{"save", "autosave"}));
	bool named = false;
	for (const std::string& line : logged)
		named = named || line.find("step 150") != std::string::npos;
	EXPECT_TRUE(named) << "the error names the missing step";

	// A tap step whose control cannot be found is passed, not waited for.
	GuideManager other;
	Layer otherLayer;
	otherLayer.found = false;
	for (const auto& [id, row] : guide.itemDic)
		other.itemDic.insert(id, row);
	// The copied rows carry the broken 150 from above, so the link to 102 is restored before this
	// manager is set up.
	other.itemDic.find(101)->nextId = 102;
	other.InitLater();
	other.layer = &otherLayer;
	other.StartGuide();
	// One call moves two steps: 101 ends, 102 has no talk and asks for its highlight at once, the
	// layer answers false, and 103 begins.
	other.EndStepIf(GuideType::NewWindow, "ShopWin");
	EXPECT_EQ(other.curGuide, 103) << "step 102's tap can never land";
	EXPECT_EQ(otherLayer.talk.back(), "c") << "the next step talks";
}

TEST_F(GuideManagerTest, AFinishedTutorialNeverBuildsItsOverlayAndStartsTheAutosaveAtOnce)
{
	guide.guideFinished = true;
	guide.StartGuide();
	// The second start must not ask for the autosave again, which the single entry in `save.calls`
	// shows.
	guide.StartGuide();
	EXPECT_EQ(layer.creates, 0);
	EXPECT_EQ(save.calls, std::vector<std::string>{"autosave"}) << "once, and no save of its own";
	EXPECT_FALSE(guide.IsRunning());
}

TEST_F(GuideManagerTest, AnOldSaveCountsAsFinishedOnlyWhenItShowsAllThreeOutcomes)
{
	struct Case {
		bool streamer, level, tile, finished;
	};
	// After the complete save, each outcome is missing once on its own, then all three together,
	// so no pair of outcomes can pass for a finished tutorial.
	for (const Case c : {Case{true, true, true, true}, Case{true, true, false, false}, Case{true, false, true, false},
			 Case{false, true, true, false}, Case{false, false, false, false}}) {
		// A new manager for each case, since a `guideFinished` set by the first would carry over
		// into the others.
		GuideManager loaded;
		Progress shows;
		shows.streamer = c.streamer;
		shows.level = c.level;
		shows.tile = c.tile;
		loaded.progress = &shows;
		loaded.InitNex();
		EXPECT_EQ(loaded.guideFinished, c.finished) << c.streamer << c.level << c.tile;
	}
}

TEST_F(GuideManagerTest, ARestartWithTheFirstRecruitDoneStillGetsPastTheRecruit)
{
	progress.streamer = true;
	guide.StartGuide();
	guide.EndStepIf(GuideType::NewWindow, "ShopWin");
	// The tap ends 102, and 103 is passed within the same call because a streamer already exists.
	// No Recruit event is sent here; a step that waited for one would stop the guide at 103.
	layer.targetTap();
	EXPECT_TRUE(guide.guideFinished) << "step 103 (the recruit) was passed: the free draw is gone";
}

TEST_F(GuideManagerTest, AWindowRegistersItsHandlerOnce)
{
	// Registration is kept per window name: a repeat is refused, while another window is still
	// accepted.
	EXPECT_TRUE(guide.AddAction("ShopWin"));
	EXPECT_FALSE(guide.AddAction("ShopWin"));
	EXPECT_TRUE(guide.AddAction("MainWin"));
}

TEST_F(GuideManagerTest, AWindowStepWhoseWindowIsAlreadyOpenIsPassedAfterItsTalk)
{
	// Equals the `data` of step 101, so IsShowing answers true for the window that step wants
	// opened.
	layer.showing = "ShopWin";
	guide.StartGuide();
	EXPECT_EQ(guide.curGuide, 101) << "the talk still shows";
	// The first tap brings line "b" and the second ends the talk; only then is the open window
	// noticed. Without that check the step would wait for an opening that has already happened.
	Tap(2);
	EXPECT_EQ(guide.curGuide, 102) << "the shop it asks for is open already";
}

} // namespace
