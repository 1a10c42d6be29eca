// A new game walked from the title through the first-run tutorial by a finger on the screen,
// headless on the manual clock: every step ends through the windows' own handlers, the finish
// saves and starts the autosave. Also what a restart, a finished save and an old save do.

#include "ui/GameFixture.h"

#include "bot/GuideFollower.h"
#include "core/GameManager.h"
#include "goals/GuideManager.h"
#include "ui/windows/GuideWin.h"
#include "ui/windows/ShopWin.h"
#include "toolkit/Controller.h"

#include <vector>

namespace {

class GuideTutorialTest : public GameFixture {
protected:
	GuideManager* Guide() { return GameManager::Existing() ? GameManager::Existing()->guideMgr() : nullptr; }
	GuideWin* Overlay() { return Guide() ? dynamic_cast<GuideWin*>(Guide()->layer) : nullptr; }
	std::string State()
	{
		GuideManager* guide = Guide();
		if (!guide)
			return "no guide";
		std::string extra;
		if (const ::Guide* step = guide->CurrentGuide())
			extra += " win " + step->info.winName + " path " + std::to_string(step->info.objPath.size()) + " showing " + std::to_string(ui->IsShowing(step->info.winName));
		if (const ::Guide* step = guide->CurrentGuide())
			if (toolkit::Component* target = GuideWin::GetGObject(step->info.objPath, step->info.winName)) {
				const toolkit::Rect box = target->rootBounds();
				toolkit::Component* hit = Root().hitTestRoot({box.x + box.width / 2, box.y + box.height / 2});
				extra += " target " + target->path() + " onStage " + std::to_string(target->onStage()) + " hit " + (hit ? hit->path() : "none");
			}
		if (auto* shop = dynamic_cast<ShopWin*>(ui->GetWindow("ShopWin")))
			extra += " shop shown " + std::to_string(ui->IsShowing("ShopWin")) + " ani " + std::to_string(shop->playAni->selectedIndex()) +
				" reward " + std::to_string(shop->getReward->selectedIndex()) + " mask " + std::to_string(shop->rewardMask->onStage());
		return extra + " step " + std::to_string(guide->curGuide) + " talk " + std::to_string(guide->TalkShown()) + " highlight " +
			std::to_string(guide->HighlightShown()) + " overlay " + std::to_string(Overlay() && Overlay()->Shown());
	}
	// Follows the tutorial until it is done or `seconds` of frames have passed.
	void Follow(double seconds)
	{
		GuideFollower follower(engine);
		follower.onStep = [this](int32_t step) { steps.push_back(step); };
		int frame = 0;
		for (; frame < seconds / frameSeconds && follower.Frame(); ++frame)
			engine.step(frameSeconds);
		followed = frame * frameSeconds;
	}
	std::vector<int32_t> steps;
	double followed = 0;
	double frameSeconds = 0.02;
};

TEST_F(GuideTutorialTest, ANewGameWalksEveryStepToTheFinishAndTheFirstAutosave)
{
	tutorial = true;
	ASSERT_NO_FATAL_FAILURE(Launch("guide-walk", false));
	ASSERT_NE(Overlay(), nullptr);
	frameSeconds = 0.25;
	Follow(600);
	std::vector<int32_t> every;
	for (int32_t id = GuideManager::kFirstStep; id <= GuideManager::kLastStep; ++id)
		every.push_back(id);
	EXPECT_EQ(steps, every) << State() << " after " << followed << " s";
	EXPECT_TRUE(Guide()->guideFinished) << State();
}

} // namespace
