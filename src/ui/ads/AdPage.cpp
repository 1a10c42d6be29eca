/*
 * Puts the local ad service's video on screen and passes the player's skip or close back to it.
 * The page is built once on creation and stays hidden; after that onFrame polls the service, tells
 * a newly found one that it is watched, and opens, redraws or hides the page to match its state.
 * If the page cannot be built, view stays null and no service is told that it is watched.
 */
#include "ui/ads/AdPage.h"

#include "ui/framework/UIStage.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowParts.h"

#include "ads/AdManager.h"
#include "ads/LocalAdService.h"
#include "data/LanguageManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

#include "toolkit/Component.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Root.h"
#include "toolkit/Transition.h"

#include <cmath>

namespace {

constexpr std::string_view kTag = "Reward";
constexpr std::string_view kMascot = "ui://07_Talent/leader";
constexpr std::string_view kMascotPackage = "07_Talent";

// Replaces only the first occurrence of the key; a text without it comes back unchanged.
std::string Replace(std::string text, std::string_view key, const std::string& value)
{
	if (const std::size_t at = text.find(key); at != std::string::npos)
		text.replace(at, key.size(), value);
	return text;
}

} // namespace

// Finds the page by its object name, so a second call returns the first page instead of making
// another. Without an engine the result is null.
AdPage* AdPage::Attach()
{
	platform::Engine* engine = platform::Engine::current();
	if (!engine)
		return nullptr;
	if (platform::SceneObject* found = engine->find(std::string(kName)))
		return found->get<AdPage>();
	platform::SceneObject* host = engine->create(std::string(kName));
	host->setPersistent(true);
	return host->add<AdPage>();
}

std::string AdPage::CountdownText(double secondsLeft)
{
	// 2.1 seconds left reads 3, and a negative rest reads 0.
	const double whole = std::ceil(std::max(0.0, secondsLeft));
	return Replace(LanguageManager::GetString(kCountdownText), "{0}", std::to_string(static_cast<int64_t>(whole)));
}

void AdPage::onCreate()
{
	Build();
}

// The page reads the public package itself, as the title does: it may be asked for before the
// resource manager has built the windows.
void AdPage::Build()
{
	UIStage* stage = UIStage::Instance();
	if (!stage)
		return;
	std::string error;
	std::unique_ptr<toolkit::Component> made;
	if (stage->LoadPackage("01_Public", &error))
		made = stage->packages().createObject("01_Public", "AdPage", &error);
	if (!made) {
		platform::Log::warning(kTag, "the ad page cannot be drawn: {0}; ads run unwatched", error);
		return;
	}
	toolkit::Root& root = stage->root();
	made->setSize(root.width(), root.height());
	// Collects what is missing across all the lookups below, so a single Ok() test covers the
	// whole layout.
	WindowParts parts{"AdPage"};
	toolkit::Component* page = made.get();
	screen = parts.Need(page, "Com_ad");
	skip = parts.Need(screen, "Btn_skip");
	close = parts.Need(screen, "Btn_close");
	countdown = parts.Need(screen, "Txt_countdown");
	bar = parts.Need<toolkit::ProgressBar>(screen, "Bar_time", "progress bar");
	toolkit::Component* card = parts.Need(screen, "Com_card");
	cardTitle = parts.Need(card, "title");
	cardAni = parts.NeedTransition(card, "cardAni");
	tag = parts.Need(screen, "Txt_tag");
	mascot = parts.Need(card, "mascot");
	notice.Bind(parts.Need(page, "Label_notice"), parts);
	if (!parts.Ok()) {
		platform::Log::warning(kTag, "the ad page cannot be drawn: {0}; ads run unwatched", parts.Error());
		// The component tree is still owned by made and dies on return, so pointers into it must
		// not be kept.
		screen = skip = close = countdown = cardTitle = tag = mascot = nullptr;
		bar = nullptr;
		cardAni = nullptr;
		notice = WaveTip{};
		return;
	}
	// Ownership passes to the root here; view and the part pointers only refer to the tree from
	// now on.
	view = root.addChild(std::move(made));
	stage->KeepOnTop(view);
	view->setVisible(false);
	skip->onClick.add([this](toolkit::Event&) { Skip(); });
	close->onClick.add([this](toolkit::Event&) { Close(); });
}

void AdPage::onDestroy()
{
	// The stored pointer is used only if the manager still reports the same service, as the
	// service may have been replaced or destroyed.
	if (watching) {
		// The service must go on without a page; a reward already earned is paid now.
		if (AdManager* ads = WindowAccess::Ads(); ads && ads->LocalService() == watching)
			watching->setWatched(false);
		watching = nullptr;
	}
	// The stage is tested before view is touched, because the page belongs to the stage's tree and
	// may have gone with it.
	if (view && UIStage::Existing())
		if (toolkit::Component* parent = view->parent())
			parent->removeChild(view);
	view = screen = nullptr;
}

LocalAdService* AdPage::Service() const
{
	AdManager* ads = WindowAccess::Ads();
	return ads ? ads->LocalService() : nullptr;
}

bool AdPage::Showing() const
{
	return open;
}

void AdPage::onFrame()
{
	// Without a drawn page the service counts as absent, so it is never told that someone is
	// watching.
	LocalAdService* service = view ? Service() : nullptr;
	if (service != watching) {
		if (service)
			service->setWatched(true);
		watching = service;
	}
	if (!service || !service->showing()) {
		// With no ad running, an open page is hidden first; on later frames a page left up for its
		// notice goes once the notice is over.
		if (open)
			Hide();
		else if (view && view->visible() && !notice.Showing())
			view->setVisible(false);
		return;
	}
	if (!open)
		Open();
	Draw(*service);
}

void AdPage::Open()
{
	open = true;
	view->setVisible(true);
	screen->setVisible(true);
	// Texts and the mascot's picture are read when the ad opens: the page may be made before
	// the tables and the other packages are loaded, and the language may have changed since.
	tag->setText(LanguageManager::GetString(kTagText));
	skip->setText(LanguageManager::GetString(kSkipText));
	close->setText(LanguageManager::GetString(kCloseText));
	cardTitle->setText(LanguageManager::GetString(kCardText));
	// The mascot lives in the talent package, which is read with its panel.
	if (UIStage* stage = UIStage::Existing())
		stage->LoadPackage(kMascotPackage);
	mascot->setIcon(std::string(kMascot));
	cardAni->play(-1);
}

void AdPage::Hide()
{
	open = false;
	screen->setVisible(false);
	cardAni->stop(true, false);
	// The page itself stays up while its notice fades; it takes no tap then.
	view->setVisible(notice.Showing());
}

// Skip and close are never visible together: the earned flag swaps them, along with the countdown
// text.
void AdPage::Draw(const LocalAdService& service)
{
	const bool earned = service.earned();
	skip->setVisible(!earned);
	close->setVisible(earned);
	countdown->setText(earned ? LanguageManager::GetString(kEarnedText) : CountdownText(service.secondsLeft()));
	const double length = service.videoLength();
	bar->setMax(100);
	// The bar shows the part already played: a length of 30 with 12 seconds left gives 60. A
	// length of zero counts as full, which avoids a division by zero.
	bar->setValue(length > 0 ? 100.0 * (length - service.secondsLeft()) / length : 100.0);
}

// Ignored once the reward is earned, even if the tap comes before the buttons are swapped; from
// then on only Close ends the ad.
void AdPage::Skip()
{
	LocalAdService* service = Service();
	if (!service || !service->showing() || service->earned())
		return;
	service->close();
	Hide();
	// Hide has just set the page's visibility from a notice that may not be up yet, so the page is
	// shown again to carry the new one. onFrame takes it down later.
	view->setVisible(true);
	notice.Show(LanguageManager::GetString(kClosedEarlyText));
}

// Does nothing before the reward is earned, so at most one of Skip and Close acts on a given
// state.
void AdPage::Close()
{
	LocalAdService* service = Service();
	if (!service || !service->earned())
		return;
	service->close();
	Hide();
}
