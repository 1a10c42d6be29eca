/*
 * Shows a coloured line of text on a bound component and restarts its transition for each message,
 * doing nothing until Bind has supplied a root.
 */
#include "ui/framework/WaveTip.h"

#include "ui/framework/WindowParts.h"

void WaveTip::Bind(toolkit::Component* tip, WindowParts& parts)
{
	root = tip;
	title = parts.Need(tip, "title");
	wave = parts.NeedTransition(tip, "wave");
	if (wave) {
		toolkit::Transition* t = wave;
		wave->setHook("delay", [t] { t->setTimeScale(kSlowScale); });
		wave->setHook("revert", [t] { t->setTimeScale(1.0f); });
	}
}

void WaveTip::Show(const std::string& text)
{
	Show(text, toolkit::Color::yellow());
}

void WaveTip::Show(const std::string& text, toolkit::Color color)
{
	if (!root)
		return;
	if (title) {
		title->setText(text);
		title->setColor(color);
	}
	root->setVisible(true);
	if (wave) {
		// A new message can cut in between the two hooks, while the scale is still 0.3, so it is
		// reset before playing.
		wave->stop(false);
		wave->setTimeScale(1.0f);
		wave->play();
	}
}

void WaveTip::Hide()
{
	if (root)
		root->setVisible(false);
}

bool WaveTip::Showing() const
{
	return root && root->visible();
}
