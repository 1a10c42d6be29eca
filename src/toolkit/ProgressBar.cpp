/*
 * Keeps a value and a maximum, and updates the bar children and title after each change to them. A
 * bar's full length is captured from the child's size by captureBar or onChildChanged, and refresh
 * scales from that rather than from the current size, so repeated changes do not compound.
 * tweenValue goes through setValue on each step, so a slide redraws just as a direct change does.
 */
#include "toolkit/ProgressBar.h"

#include "toolkit/Image.h"
#include "toolkit/Loader.h"
#include "toolkit/Root.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// The 1e15 limit keeps the cast within the range of long long; 50.0 prints as "50" and 12.5 as
// "12.50".
std::string figure(double v)
{
	// Whole numbers print without a decimal point; others keep two places.
	if (std::isfinite(v) && std::fabs(v) < 1e15 && std::floor(v) == v)
		return fmt::format("{}", static_cast<long long>(v));
	return fmt::format("{:.2f}", v);
}

} // namespace

ProgressBar::ProgressBar() = default;

void ProgressBar::setValue(double value)
{
	current = value;
	refresh();
}

void ProgressBar::setMax(double value)
{
	maximum = value;
	refresh();
}

double ProgressBar::fraction() const
{
	// Written as a negation so that a NaN maximum also gives 0.
	if (!(maximum > 0) || !std::isfinite(current))
		return 0;
	return std::clamp(current / maximum, 0.0, 1.0);
}

void ProgressBar::setTitleType(TitleType value)
{
	titleKind = value;
	refresh();
}

// Call this while the bars have their full size: the size they have now becomes the length drawn
// at 100 percent.
void ProgressBar::captureBar()
{
	if (Component* bar = child("bar"))
		barWidth = bar->width();
	if (Component* bar = child("bar_v"))
		barHeight = bar->height();
	refresh();
}

void ProgressBar::onChildChanged(Component*)
{
	if (refreshing)
		return;
	// Negative means not captured yet; once set, later resizing by refresh cannot replace the full
	// length.
	if (barWidth < 0 && child("bar"))
		barWidth = child("bar")->width();
	if (barHeight < 0 && child("bar_v"))
		barHeight = child("bar_v")->height();
}

void ProgressBar::refresh()
{
	refreshing = true;
	auto f = static_cast<float>(fraction());
	auto applyTo = [f](Component* bar, float full, bool horizontal) {
		if (!bar)
			return;
		if (auto* image = dynamic_cast<Image*>(bar); image && image->fill().method != FillMethod::None) {
			image->setFillAmount(f);
			return;
		}
		if (auto* loader = dynamic_cast<Loader*>(bar); loader && loader->fillSettings().method != FillMethod::None) {
			loader->setFillAmount(f);
			return;
		}
		if (full < 0)
			return;
		bar->setVisible(f > 0);
		if (horizontal)
			bar->setSize(std::round(full * f), bar->height());
		else
			bar->setSize(bar->width(), std::round(full * f));
	};
	applyTo(child("bar"), barWidth, true);
	applyTo(child("bar_v"), barHeight, false);
	if (Component* title = child("title")) {
		switch (titleKind) {
		// Rounded down so that a nearly full bar does not claim 100%: 199 of 200 shows 99%.
		case TitleType::Percent: title->setText(figure(std::floor(fraction() * 100)) + "%"); break;
		case TitleType::ValueAndMax: title->setText(figure(current) + "/" + figure(maximum)); break;
		case TitleType::Value: title->setText(figure(current)); break;
		case TitleType::Max: title->setText(figure(maximum)); break;
		}
	}
	refreshing = false;
}

void ProgressBar::tweenValue(double target, float seconds, std::function<void()> onComplete)
{
	Root* r = root();
	if (!r || seconds <= 0) {
		setValue(target);
		if (onComplete)
			onComplete();
		return;
	}
	// An earlier slide left running would keep writing the value alongside the new one.
	r->tweens().kill(this, false);
	double from = current;
	Tween& t = r->tweens().to(0, 1, seconds);
	t.setTarget(this).setOwner(lifetime()).setEase(Ease::Linear).onUpdate([this, from, target](float k) {
		setValue(from + (target - from) * k);
	});
	if (onComplete)
		t.onComplete(std::move(onComplete));
}

} // namespace toolkit
