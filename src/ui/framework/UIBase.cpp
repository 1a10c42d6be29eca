/*
 * Builds a window from its UI package and runs its showing and hiding. OnInit creates the content,
 * indexes its named children, controllers and transitions, and sets isLoaded only when all of that
 * succeeded. Showing attaches listeners and fades the content in before OnShowComplete; hiding
 * fades it out before hideImmediately, and OnHide then undoes what showing set up. At most one
 * fade is tracked, in fadeTween, so a new one replaces the old. The lowercase hooks forward to
 * capitalised ones.
 */
#include "ui/framework/UIBase.h"

#include "ui/framework/PanelManager.h"
#include "ui/framework/WindowAccess.h"

#include "assets/ResourceManager.h"

#include "ui/framework/UIStage.h"
#include "ui/framework/WindowParts.h"

#include "data/LanguageManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include "toolkit/Root.h"
#include "toolkit/TextTemplate.h"

#include <algorithm>
#include <cmath>

using platform::Log;

std::vector<std::string> UIBase::TionNameArray() const
{
	return {};
}

void UIBase::AddListener()
{
}

void UIBase::RemoveListener()
{
}

void UIBase::OnBtnClose()
{
}

void UIBase::OnShowComplete()
{
}

void UIBase::PreInit()
{
	init();
}

std::string UIBase::FillText(std::string_view text, const std::vector<std::string>& args)
{
	return toolkit::TextTemplate::fill(text, args);
}

bool UIBase::IsPreLoading()
{
	ResourceManager* resources = WindowAccess::Resources();
	return resources && resources->isPreLoad;
}

bool UIBase::Fail(std::string message)
{
	initError = std::move(message);
	Log::error("UI", "{0}", initError);
	return false;
}

// A window built already (the preload built it) keeps its parts and handlers.
bool UIBase::BeginBuild()
{
	// True comes back only when this very call built the window, so a caller adds its handlers
	// once. Naming UIBase runs the base build directly, which lets an OnInit override call
	// BeginBuild without recursing.
	if (isLoaded)
		return false;
	UIBase::OnInit();
	return isLoaded;
}

bool UIBase::FinishBuild(const WindowParts& parts)
{
	if (parts.Ok())
		return true;
	// A window with missing parts no longer counts as loaded, although its content was created.
	isLoaded = false;
	Fail(parts.Error());
	return false;
}

void UIBase::onInit()
{
	OnInit();
}

void UIBase::OnInit()
{
	if (isLoaded)
		return;
	UIStage* stage = UIStage::Instance();
	const std::string name(WinName());
	std::string why;
	std::unique_ptr<toolkit::Component> content;
	if (stage)
		content = stage->packages().createObject(PanelName(), name, &why);
	if (!content) {
		Fail("创建" + name + "窗口页面失败!" + (why.empty() ? "" : " (" + why + ")"));
		return;
	}
	content->setPosition(0, 0);
	content->setScale(1, 1);
	// Every showing fades in, the first one too.
	content->setAlpha(0);
	toolkit::Root& root = stage->root();
	content->setSize(root.width(), root.height());
	setSize(root.width(), root.height());
	// A full-screen window follows a taller screen, and its parts by their anchors.
	const toolkit::Anchor stretch{toolkit::Anchor::Horizontal::Stretch, toolkit::Anchor::Vertical::Stretch};
	content->setAnchor(stretch);
	setAnchor(stretch);
	// The raw pointer is taken before the move, which leaves content empty.
	toolkit::Component* pane = content.get();
	setContentPane(std::move(content));

	// Only direct children are indexed. The first child with the close or drag name is used, and a
	// close button or drag area set earlier is kept.
	for (std::size_t i = 0; i < pane->numChildren(); ++i) {
		toolkit::Component* child = pane->childAt(i);
		if (child->name().empty())
			continue;
		uiObjs.insert(child->name(), child);
		if (child->name() == CloseBtnName && !closeButton) {
			closeButton = child;
			closeButton->onClick.add([this](toolkit::Event&) { hide(); });
		} else if (child->name() == DragAreanName && !dragArea) {
			dragArea = child;
		}
	}
	for (const auto& controller : pane->controllers())
		uiCtrls.insert(controller->name(), controller.get());
	// Returning here leaves isLoaded false, so one missing transition fails the whole build.
	for (const std::string& tion : TionNameArray()) {
		toolkit::Transition* transition = pane->transition(tion);
		if (!transition) {
			Fail("动效[" + tion + "]不存在");
			return;
		}
		uiTions.insert(tion, transition);
	}
	setPivot(0.5f, 0.5f);

	if (PanelManager* panels = PanelManager::Instance()) {
		if (PanelBase* panel = panels->Create(std::string(Panel()))) {
			std::vector<std::string>& group = panel->WinGroup();
			// The name is added once, however often the window is built.
			if (std::find(group.begin(), group.end(), name) == group.end())
				group.push_back(name);
		}
	}
	isLoaded = true;
}

// A window opened over a paused game (a popup over a challenge) must keep the
// paused screen under it from being tapped.
void UIBase::doShowAnimation()
{
	platform::Engine* engine = platform::Engine::current();
	const bool paused = engine && std::abs(engine->timeScale()) < 1e-6f;
	// A window that is modal already is left alone. The flag records that modality was added here,
	// so OnHide removes only that.
	if (paused && !modal()) {
		setModal(true);
		modalForPause = true;
	}
	DoShowAnimation();
}

void UIBase::doHideAnimation()
{
	DoHideAnimation();
}

void UIBase::onShown()
{
	OnShown();
}

void UIBase::onHide()
{
	OnHide();
}

bool UIBase::ComesAtOnce() const
{
	return false;
}

void UIBase::DoShowAnimation()
{
	// Listeners are attached before the fade, so messages that arrive during it are handled.
	OnShown();
	toolkit::Component* pane = contentPane();
	if (!pane)
		return;
	// During preload the content appears without a fade and OnShowComplete is not called.
	if (IsPreLoading()) {
		pane->setAlpha(1);
		return;
	}
	if (ComesAtOnce()) {
		pane->setAlpha(1);
		OnShowComplete();
		return;
	}
	FadeContent(1, [this] { OnShowComplete(); });
}

void UIBase::DoHideAnimation()
{
	toolkit::Component* pane = contentPane();
	if (!pane || IsPreLoading() || ComesAtOnce()) {
		if (pane)
			pane->setAlpha(0);
		hideImmediately();
		return;
	}
	FadeContent(0, [this] { hideImmediately(); });
}

void UIBase::OnShown()
{
	AddListener();
	setVisible(true);
}

void UIBase::OnHide()
{
	RemoveListener();
	for (auto& [name, transition] : uiTions)
		transition->stop();
	if (modalForPause) {
		setModal(false);
		modalForPause = false;
	}
	// A show fade still running must not call OnShowComplete on a hidden window.
	if (fadeTween) {
		if (toolkit::Root* r = root())
			r->tweens().killId(fadeTween, false);
		fadeTween = 0;
	}
}

// Fades from the current alpha, so a hide that interrupts a show at 0.4 starts from 0.4 instead of
// jumping to 1. The replaced fade's completion is dropped.
void UIBase::FadeContent(float alpha, std::function<void()> done)
{
	toolkit::Component* pane = contentPane();
	toolkit::Root* r = root();
	if (fadeTween && r)
		r->tweens().killId(fadeTween, false);
	fadeTween = 0;
	// Without a root there are no tweens to run, so the end state and the callback come at once.
	if (!r) {
		pane->setAlpha(alpha);
		if (done)
			done();
		return;
	}
	toolkit::Tween& tween = r->tweens().to(pane->alpha(), alpha, kFadeSeconds);
	tween.setTarget(pane).setOwner(pane->lifetime()).setEase(toolkit::Ease::Linear).onUpdate([pane](float v) {
		pane->setAlpha(v);
	});
	const uint64_t id = tween.id();
	tween.onComplete([this, id, done = std::move(done)] {
		// Cleared before done runs, because done may hide the window and OnHide would then try to
		// kill the tween that is completing. The id check spares a newer fade.
		if (fadeTween == id)
			fadeTween = 0;
		if (done)
			done();
	});
	fadeTween = id;
}

namespace {

// Walks the whole tree but replaces only non-empty texts of components without a text id. The old
// text and the language it was shown in give the new one, and an unchanged text is not set again.
void retranslateTableTexts(toolkit::Component& c, const std::string& from)
{
	if (c.textId() == 0) {
		std::string shown = c.text();
		if (!shown.empty()) {
			std::string now = LanguageManager::Retranslate(shown, from);
			if (now != shown)
				c.setText(std::move(now));
		}
	}
	for (std::size_t i = 0; i < c.numChildren(); ++i)
		retranslateTableTexts(*c.childAt(i), from);
}

} // namespace

void UIBase::Retranslate(const std::string& from)
{
	retranslate();
	retranslateTableTexts(*this, from);
	// The hook runs last, after the general passes, so an override can replace what they set. A
	// window not built yet skips it.
	if (isLoaded)
		OnLanguageChanged();
}

void UIBase::OnLanguageChanged()
{
}
