/*
 * Wires a window's bars to each other and to the UI manager through static steps that hold no
 * state of their own. Binding installs callbacks that keep references to the caller's tip and
 * window, so both must outlive the bars and buttons that hold them. Managers are looked up when a
 * callback runs, not when it is bound, so binding may come before they exist.
 */
#include "ui/framework/WindowChrome.h"

#include "ui/framework/SystemBar.h"
#include "ui/framework/TopInfoBar.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WaveTip.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowParts.h"

#include "develop/LeaderManager.h"
#include "goals/AchivementManager.h"
#include "office/MapManager.h"

#include <string>

void WindowChrome::BindTips(toolkit::Component* pane, WindowParts& parts, WaveTip& tip, TopInfoBar& top)
{
	tip.Bind(parts.Need(pane, "Label_waveTips"), parts);
	top.Bind(parts.Need(pane, "Lable_topInfo"), parts, [&tip](const std::string& text) { tip.Show(text); });
}

void WindowChrome::BindSystemBar(toolkit::Component* pane, WindowParts& parts, SystemBar& bar, int own,
	const UIBase& window, std::string_view alsoClose)
{
	// alsoClose is captured as a view, not a copy, so its characters must live as long as the
	// bar's callback; a string literal does.
	bar.Bind(parts.Need(pane, "Lable_system"), parts, own, [&window, alsoClose] {
		if (UIManager* ui = UIManager::Instance()) {
			ui->CloseWind(window.WinName());
			if (!alsoClose.empty())
				ui->CloseWind(alsoClose);
		}
		// Whichever screen is left, the office under the next one takes no touches.
		if (MapManager* office = WindowAccess::Map())
			office->CloseMapEditor();
	});
}

void WindowChrome::BackToMain(toolkit::Component* button, const UIBase& window)
{
	button->onClick.add([&window](toolkit::Event&) {
		if (UIManager* ui = UIManager::Instance())
			ui->BackToMain(window.Panel());
	});
}

void WindowChrome::Shown(TopInfoBar& top, SystemBar& bar)
{
	bar.SetTouchable(false);
	top.FollowSettings(true);
}

void WindowChrome::Hidden(TopInfoBar& top, SystemBar& bar)
{
	top.FollowSettings(false);
	bar.SetTouchable(false);
}

void WindowChrome::MarkCurrent(SystemBar& bar, int system, bool current)
{
	bar.MarkCurrent(system, current);
}

void WindowChrome::LightRedPoints(SystemBar& bar)
{
	// These steps only switch points on; when nothing waits, a point keeps the state it already
	// had.
	if (const AchivementManager* achivements = WindowAccess::Achivements(); achivements && achivements->ComplelteNums() > 0)
		bar.SetRedPoint(SystemBar::kAchivement, true);
	if (const LeaderManager* leader = WindowAccess::Leader(); leader && leader->GiftPoint())
		bar.SetRedPoint(SystemBar::kTalent, true);
}
