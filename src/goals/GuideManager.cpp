#include "goals/GuideManager.h"

#include "core/GameInit.h"
#include "core/LogUtil.h"
#include "goals/IGuideLayer.h"
#include "goals/IGuideProgress.h"
#include "goals/IGuideSave.h"

#include "platform/Log.h"

namespace {

constexpr std::string_view kTag = "Guide";
// A NewWindow step that waits for a level to start rather than a window.
constexpr std::string_view kLevelStarted = "Level";

} // namespace

void GuideManager::Init()
{
	itemDic = GuideData::Instance().dic;
}

void GuideManager::InitLater()
{
	guideDic.clear();
	for (const auto& [id, row] : itemDic)
		guideDic.insert(id, Guide(*this, row));
	// A developer's run (a test, a screenshot) can start past the tutorial; a player's build
	// always has the switch on. A loaded save replaces the flag afterwards.
	if (GameInit::isDebug || !GameInit::isGuide)
		guideFinished = !GameInit::isGuide;
}

// Saves written before the tutorial stored its end say "not finished" for
// players who have long played. All three of the tutorial's outcomes must
// show, so a player who quit in the middle of it still gets the rest.
void GuideManager::InitNex()
{
	if (guideFinished || !progress)
		return;
	if (progress->HasStreamer() && progress->HasPassedLevel() && progress->HasPlacedTile()) {
		guideFinished = true;
		LogUtil::Log(kTag, "the save shows a streamer, a passed level and a placed tile; the tutorial counts as done");
	}
}

void GuideManager::StartGuide()
{
	if (started)
		return;
	started = true;
	if (guideFinished) {
		StartAutoSave();
		return;
	}
	if (layer)
		overlayMade = layer->Create([this] { NextTalk(); }, !gameStarted);
	curGuide = kFirstStep;
	if (!guideDic.contains(curGuide)) {
		platform::Log::error(kTag, "the tutorial has no step {0}; it is left out", curGuide);
		Finish();
		return;
	}
	StartTalk();
}

void GuideManager::OnGameStart()
{
	gameStarted = true;
	if (layer && overlayMade)
		layer->ReleaseStartMask();
}

void GuideManager::StartTalk()
{
	const Guide* guide = guideDic.find(curGuide);
	if (!guide)
		return;
	talkIndex = 0;
	highlightShown = false;
	LogUtil::Log(kTag, "step {0}", curGuide);
	// After a restart in the middle the chain begins again at 101, but the free first recruit
	// is gone: a streamer already in the roster is that step's outcome.
	if (guide->info.type == static_cast<int32_t>(GuideType::Recruit) && progress && progress->HasStreamer() && !guideFinished) {
		LogUtil::Log(kTag, "step {0}: a streamer is already recruited; the step is passed", curGuide);
		guideDic.find(curGuide)->OnForceEnd();
		return;
	}
	if (guide->info.talk.empty()) {
		NextTalk();
		return;
	}
	talkShown = true;
	if (layer)
		layer->ShowTalk(guide->info.talk.front());
}

void GuideManager::NextTalk()
{
	const Guide* guide = guideDic.find(curGuide);
	if (!guide || guide->Ended())
		return;
	// A tap that comes after the last line was already passed asks for nothing.
	if (!talkShown && !guide->info.talk.empty())
		return;
	++talkIndex;
	if (talkIndex < static_cast<int32_t>(guide->info.talk.size())) {
		if (layer)
			layer->ShowTalk(guide->info.talk[static_cast<std::size_t>(talkIndex)]);
		return;
	}
	talkShown = false;
	if (layer)
		layer->HideTalk();
	const int32_t step = curGuide;
	if (guide->info.delay > 0 && layer) {
		std::weak_ptr<int> live = alive;
		layer->Delay(guide->info.delay, [this, live, step] {
			if (!live.expired())
				ShowHighlight(step);
		});
	} else {
		ShowHighlight(step);
	}
}

// Acts only for the step it was asked for: a delayed highlight whose step has
// meanwhile ended (the player was quicker) would point at the wrong control.
void GuideManager::ShowHighlight(int32_t step)
{
	Guide* guide = guideDic.find(step);
	if (!guide || curGuide != step || guide->Ended() || talkShown)
		return;
	const GuideType type = static_cast<GuideType>(guide->info.type);
	// After a restart in the middle the window a step waits for can be open already (a
	// streamer already on the team opens her training at once); it would never open again.
	if (type == GuideType::NewWindow && layer && guide->info.data != kLevelStarted && layer->IsShowing(guide->info.data)) {
		LogUtil::Log(kTag, "step {0}: {1} is already open; the step is passed", step, guide->info.data);
		guide->OnForceEnd();
		return;
	}
	const bool adAction = type == GuideType::NewWindow;
	std::function<void()> onTap;
	if (type == GuideType::NormalCick)
		onTap = [this, step] {
			if (Guide* tapped = guideDic.find(step))
				tapped->OnForceEnd();
		};
	highlightShown = true;
	const bool found = layer && layer->Highlight(guide->info, adAction, onTap);
	if (found)
		return;
	highlightShown = false;
	if (!layer)
		return;
	// A tap that can never be made would hold the tutorial (and the autosave)
	// back for good; the step is passed instead.
	if (type == GuideType::NormalCick) {
		std::string path;
		for (const std::string& part : guide->info.objPath)
			path += (path.empty() ? "" : ";") + part;
		platform::Log::warning(kTag, "step {0}: no control at {1} in {2}; the step is passed", step, path, guide->info.winName);
		guide->OnForceEnd();
	}
}

void GuideManager::StepEnd()
{
	highlightShown = false;
	if (layer)
		layer->StepEnd();
}

void GuideManager::SetGuideLayer(bool isShow)
{
	if (layer && overlayMade)
		layer->SetGuideLayer(isShow);
}

bool GuideManager::EndStepIf(GuideType type, std::string_view data)
{
	if (guideFinished || !started)
		return false;
	Guide* guide = guideDic.find(curGuide);
	if (!guide || guide->Ended() || guide->info.type != static_cast<int32_t>(type))
		return false;
	if (type == GuideType::NewWindow && guide->info.data != data)
		return false;
	guide->OnForceEnd();
	return true;
}

bool GuideManager::AddAction(std::string_view winName)
{
	if (guideFinished)
		return false;
	return actions.insert(std::string(winName)).second;
}

Guide* GuideManager::CurrentGuide()
{
	return guideDic.find(curGuide);
}

bool GuideManager::IsRunning() const
{
	return started && !guideFinished;
}

bool GuideManager::IsStarted() const
{
	return started;
}

bool GuideManager::TalkShown() const
{
	return talkShown;
}

bool GuideManager::HighlightShown() const
{
	return highlightShown;
}

void GuideManager::GoTo(int32_t nextId)
{
	// The overlay of the step that ended goes; the next talk brings it back.
	StepEnd();
	curGuide = nextId;
	if (!guideDic.contains(nextId)) {
		platform::Log::error(kTag, "the tutorial goes on to step {0}, which is not in the guide table; it ends here", nextId);
		Finish();
		return;
	}
	if (nextId == kLastStep)
		Finish();
	StartTalk();
}

void GuideManager::Finish()
{
	if (guideFinished)
		return;
	guideFinished = true;
	LogUtil::Log(kTag, "the tutorial is finished");
	if (save)
		save->SaveGame();
	StartAutoSave();
}

void GuideManager::StartAutoSave()
{
	if (save)
		save->OnAutoSave();
}
