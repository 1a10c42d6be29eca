#include "ui/framework/BackKey.h"

#include "ui/framework/UIBase.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIStage.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include "toolkit/Event.h"
#include "toolkit/Root.h"
#include "toolkit/UIPackages.h"

#include <array>
#include <memory>
#include <string_view>

namespace {

// The names the windows give the buttons that close a popup, in the order a
// popup usually offers them.
constexpr std::array<std::string_view, 5> kPopupCloses = {"Btn_popupClose", "Btn_cancel", "cancel", "Btn_back", "close"};
// The buttons that close a whole window or leave a panel.
constexpr std::array<std::string_view, 2> kWindowCloses = {"Btn_main", "Btn_Close"};

bool Seen(const toolkit::Component& c)
{
	for (const toolkit::Component* at = &c; at; at = at->parent())
		if (!at->shown() || at->alpha() <= 0.0f)
			return false;
	return c.onStage();
}

template <std::size_t N>
bool Named(const toolkit::Component& c, const std::array<std::string_view, N>& names)
{
	for (std::string_view name : names)
		if (c.name() == name)
			return true;
	return false;
}

// The last one drawn of the seen buttons under `c` with one of `names`: the
// one on top when popups stack.
template <std::size_t N>
toolkit::Component* TopButton(toolkit::Component& c, const std::array<std::string_view, N>& names)
{
	if (!c.shown())
		return nullptr;
	toolkit::Component* found = nullptr;
	for (std::size_t i = 0; i < c.numChildren(); ++i) {
		toolkit::Component* child = c.childAt(i);
		if (toolkit::Component* inner = TopButton(*child, names))
			found = inner;
		else if (Named(*child, names) && child->touchable() && Seen(*child))
			found = child;
	}
	return found;
}

void Press(toolkit::Component& button)
{
	toolkit::Event e;
	e.target = &button;
	e.sender = &button;
	button.onClick.dispatch(e);
}

UIBase* TopWindow(toolkit::Root& root)
{
	for (std::size_t i = root.numChildren(); i-- > 0;) {
		auto* window = dynamic_cast<UIBase*>(root.childAt(i));
		if (window && window->isShowing())
			return window;
	}
	return nullptr;
}

} // namespace

BackKey::BackKey(toolkit::Root& root, platform::Engine& engine) : root(root), engine(engine)
{
	listener = root.onBack.add([this] { Press(); });
}

BackKey::~BackKey()
{
	// The stage may have gone first at the end of a run.
	UIStage* stage = UIStage::Existing();
	if (!stage || &stage->root() != &root)
		return;
	root.onBack.remove(listener);
	if (quitPopup)
		root.hidePopup(quitPopup);
}

void BackKey::Press()
{
	// The root closes its own popups (the quit question among them) before
	// the key reaches here.
	UIBase* top = TopWindow(root);
	if (!top)
		return;
	if (toolkit::Component* close = TopButton(*top, kPopupCloses)) {
		::Press(*close);
		return;
	}
	if (top->WinName() == "MainWin") {
		AskQuit();
		return;
	}
	if (toolkit::Component* close = TopButton(*top, kWindowCloses)) {
		::Press(*close);
		return;
	}
	if (UIManager* ui = UIManager::Existing())
		ui->CloseWind(top->WinName());
}

toolkit::Component* BackKey::QuitQuestion() const
{
	return quitShown ? quitPopup : nullptr;
}

void BackKey::AskQuit()
{
	if (!quitPopup) {
		UIStage* stage = UIStage::Existing();
		if (!stage)
			return;
		std::string error;
		std::unique_ptr<toolkit::Component> made = stage->packages().createObject("01_Public", "QuitPopup", &error);
		if (!made) {
			platform::Log::warning("UI", "the quit question cannot be drawn ({0}); the game goes on", error);
			return;
		}
		// The root draws its popups itself, above everything; this object owns it.
		quitOwned = std::move(made);
		quitPopup = quitOwned.get();
		if (toolkit::Component* yes = quitPopup->child("Btn_confirm"))
			yes->onClick.add([this](toolkit::Event&) {
				root.hidePopup(quitPopup);
				quitShown = false;
				engine.quit();
			});
		if (toolkit::Component* no = quitPopup->child("Btn_cancel"))
			no->onClick.add([this](toolkit::Event&) {
				root.hidePopup(quitPopup);
				quitShown = false;
			});
	}
	quitPopup->retranslate();
	quitPopup->setPosition((root.width() - quitPopup->width()) / 2, (root.height() - quitPopup->height()) / 2);
	quitShown = true;
	root.showPopup(*quitPopup, [this] { quitShown = false; });
}
