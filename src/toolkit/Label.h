#pragma once

// A component with a title and an icon: its child named "title" (a text or
// another label) shows `text`, its child named "icon" (a loader) shows
// `icon`. Most named pieces of the windows ("Lable_topInfo", list cells,
// reward rows) are labels. Missing children make the setters do nothing.

#include "toolkit/Component.h"

namespace toolkit {

class Text;

class Label : public Component {
public:
	Label();

	std::string text() const override;
	void setText(std::string value) override;
	std::string icon() const override;
	void setIcon(std::string url) override;
	Color color() const override;
	void setColor(Color value) override;

	// The title's text field, when the title is a text (null otherwise).
	Text* titleText() const;
};

} // namespace toolkit
