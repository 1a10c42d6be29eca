/*
 * Adds a handler to a window's notification that tries to end the current tutorial step.
 */
#include "ui/framework/GuideSteps.h"

#include "ui/framework/WindowAccess.h"

#include "goals/GuideManager.h"

#include <memory>

namespace {

GuideManager* RunningGuide()
{
	return WindowAccess::Guide();
}

} // namespace

void GuideSteps::Listen(toolkit::DelegateList<int>& onGuide, std::string_view winName, std::vector<Rule> rules)
{
	// A window built before the game (a test) still listens: the guide is looked up per call.
	if (GuideManager* guide = RunningGuide(); guide && !guide->AddAction(winName))
		return;
	// The id is known only after add returns, so the handler shares a heap value that is filled in
	// afterwards.
	auto id = std::make_shared<toolkit::DelegateList<int>::Id>(0);
	*id = onGuide.add([&onGuide, id, name = std::string(winName), rules = std::move(rules)](int event) {
		GuideManager* guide = RunningGuide();
		if (!guide)
			return;
		if (guide->guideFinished) {
			onGuide.remove(*id);
			return;
		}
		if (event == kShown && guide->EndStepIf(GuideType::NewWindow, name))
			return;
		// The first rule that ends a step stops the search, so one notification ends at most one.
		for (const Rule& rule : rules) {
			if (rule.event == event && guide->EndStepIf(rule.type, rule.data))
				return;
		}
	});
}
