/*
 * Takes the running game through its screens and collects the texts that overflow or stay
 * untranslated. The walk waits for the main window, reads the title, starts the game, visits each
 * listed panel, then goes back to the main panel and opens and closes the other windows one by
 * one. At each stop the component tree is read from the stage's root, so whatever else is visible
 * is read too. A set shared by all stops drops repeats, and the final list decides both the
 * printed lines and the exit status.
 */
#include "app/TextAudit.h"

#include "app/WindowFrontEnd.h"

#include "data/LanguageManager.h"
#include "game/GameEnter.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIStage.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include "toolkit/Root.h"
#include "toolkit/Text.h"
#include "toolkit/TextLayout.h"

#include <fmt/format.h>

#include <ostream>
#include <set>
#include <unordered_set>

namespace {

// Each step draws a frame off-screen; long steps keep the walk short.
constexpr double kFrameSeconds = 0.1;

// True at the first ideograph, such as U+4E2D. Chinese punctuation such as U+3002 lies below the
// first range and does not count.
bool Han(const std::string& text)
{
	for (char32_t c : toolkit::TextLayout::decode(text))
		if ((c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF))
			return true;
	return false;
}

// Texts the table writes alike in both columns: they are meant to be read as they are.
const std::unordered_set<std::string>& SameInBoth()
{
	// The set is kept between calls and rebuilt when the table's row count changes, so it fills
	// once the table has been loaded.
	static std::unordered_set<std::string> same;
	static std::size_t rows = 0;
	if (rows != LanguageManager::itemDic.size()) {
		same.clear();
		for (const auto& [id, info] : LanguageManager::itemDic)
			if (info.ch == info.en)
				same.insert(info.en);
		rows = LanguageManager::itemDic.size();
	}
	return same;
}

// Tests the component and its ancestors one at a time. Alphas are not multiplied, so 0.1 inside
// 0.1 still counts as seen.
bool Seen(const toolkit::Component& c)
{
	for (const toolkit::Component* at = &c; at; at = at->parent())
		if (!at->shown() || at->alpha() <= 0.01f)
			return false;
	return true;
}

void ReadTree(toolkit::Component& c, const std::string& where, bool english, std::vector<TextAudit::Problem>& out)
{
	// A hidden component ends its whole branch, so its children are not read.
	if (!c.shown() || c.alpha() <= 0.01f)
		return;
	if (auto* text = dynamic_cast<toolkit::Text*>(&c); text && Seen(c)) {
		const std::string shown = toolkit::TextLayout::stripMarkup(text->displayText());
		if (!shown.empty()) {
			const toolkit::TextLayoutResult& laid = text->layout();
			// One pixel of tolerance: in a box 100 wide, a text of 100.8 passes and one of 103 is
			// reported. Only the first overflow that applies is named, in the order cut, width,
			// height.
			const float slack = 1.0f;
			std::string what;
			if (laid.truncated)
				what = "is cut off";
			else if (text->width() > 0 && laid.width > text->width() + slack
				&& text->autoSize() != toolkit::Text::AutoSize::Both)
				what = fmt::format("is {0:.0f} px wide in a box of {1:.0f}", laid.width, text->width());
			else if (text->height() > 0 && laid.height > text->height() + slack
				&& text->autoSize() == toolkit::Text::AutoSize::None)
				what = fmt::format("is {0:.0f} px tall in a box of {1:.0f}", laid.height, text->height());
			if (!what.empty())
				out.push_back({where + " " + c.path(), shown, what});
			// Looked up with and without markup, since the table's own text may contain it.
			if (english && Han(shown) && !SameInBoth().count(text->displayText()) && !SameInBoth().count(shown))
				out.push_back({where + " " + c.path(), shown, "is still Chinese"});
		}
	}
	for (std::size_t i = 0; i < c.numChildren(); ++i)
		ReadTree(*c.childAt(i), where, english, out);
}

// The texts are measured with the fonts the front end installed when it
// opened; one drawn frame before each reading is all the drawing it needs.
void Step(platform::Engine& engine, WindowFrontEnd* frontEnd, double seconds)
{
	// 0.6 s makes six engine steps, but the result is presented only once, after the last.
	for (double t = 0; t < seconds; t += kFrameSeconds)
		engine.step(kFrameSeconds);
	if (frontEnd)
		frontEnd->present(engine);
}

} // namespace

std::vector<TextAudit::Problem> TextAudit::Read(const std::string& where)
{
	std::vector<Problem> problems;
	UIStage* stage = UIStage::Existing();
	if (!stage)
		return problems;
	ReadTree(stage->root(), where, LanguageManager::CurrentLanguage() == "en", problems);
	return problems;
}

std::vector<TextAudit::Problem> TextAudit::Walk(platform::Engine& engine, WindowFrontEnd* frontEnd)
{
	std::vector<Problem> problems;
	std::set<std::pair<std::string, std::string>> said;
	auto note = [&](const std::string& where) {
		// The part after the first space is the component's path, so "BagPanel a/b" is keyed as
		// "a/b" with its text. A repeat at a later stop is dropped and the first stop keeps it.
		// Stop names must therefore contain no space.
		for (Problem& p : Read(where))
			if (said.emplace(p.where.substr(p.where.find(' ') + 1), p.text).second)
				problems.push_back(std::move(p));
	};
	// Past the title to the main screen.
	for (int i = 0; i < 500; ++i) {
		// Waits at most 500 steps of 0.1 s, 50 s of game time, then carries on whether or not the
		// window showed.
		UIManager* ui = UIManager::Existing();
		if (ui && ui->IsShowing("MainWin"))
			break;
		Step(engine, frontEnd, kFrameSeconds);
	}
	note("title");
	if (platform::SceneObject* title = engine.find("GameEnter"))
		if (GameEnter* enter = title->get<GameEnter>())
			enter->OnClickStart();
	Step(engine, frontEnd, 0.5);
	PanelManager* panels = PanelManager::Instance();
	UIManager* ui = UIManager::Instance();
	if (!panels || !ui)
		return problems;
	for (const std::string& panel : PanelManager::PanelClassNames()) {
		panels->GoToPanel(panel);
		Step(engine, frontEnd, 0.6);
		note(panel);
	}
	// The windows are opened from the main panel, not from whichever panel came last.
	panels->GoToPanel("MainPanel");
	Step(engine, frontEnd, 0.5);
	for (const std::string& window : UIManager::WindowClassNames()) {
		if (window == "MainWin")
			continue;
		ui->ShowWind(window);
		Step(engine, frontEnd, 0.6);
		note(window);
		// Closed and stepped before the next one opens, so that one window's texts are not read
		// under another's name.
		ui->CloseWind(window);
		Step(engine, frontEnd, 0.5);
	}
	return problems;
}

int TextAudit::Run(platform::Engine& engine, WindowFrontEnd* frontEnd, std::ostream& out)
{
	const std::vector<Problem> problems = Walk(engine, frontEnd);
	for (const Problem& p : problems)
		out << fmt::format("{0}: \"{1}\" {2}\n", p.where, p.text, p.what);
	out << fmt::format("texts: {0} problems in {1}\n", problems.size(), LanguageManager::CurrentLanguage());
	return problems.empty() ? 0 : 1;
}
