/*
 * Passes text, icon and colour calls on to the children named "title" and "icon". They are looked
 * up on each call and nothing is stored here, so a value set before its child exists is lost.
 */
#include "toolkit/Label.h"

#include "toolkit/Text.h"

namespace toolkit {

Label::Label()
{
	setOpaque(true);
}

std::string Label::text() const
{
	Component* title = child("title");
	return title ? title->text() : std::string();
}

void Label::setText(std::string value)
{
	if (Component* title = child("title"))
		title->setText(std::move(value));
}

std::string Label::icon() const
{
	Component* i = child("icon");
	return i ? i->icon() : std::string();
}

void Label::setIcon(std::string url)
{
	if (Component* i = child("icon"))
		i->setIcon(std::move(url));
}

Color Label::color() const
{
	Component* title = child("title");
	return title ? title->color() : Color::white();
}

void Label::setColor(Color value)
{
	if (Component* title = child("title"))
		title->setColor(value);
}

Text* Label::titleText() const
{
	// A title that is itself a label also gives null.
	return dynamic_cast<Text*>(child("title"));
}

} // namespace toolkit
