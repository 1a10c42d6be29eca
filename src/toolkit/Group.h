#pragma once

// A group: a container that can line its visible children up horizontally or
// vertically with a gap, and resizes itself to them. With no layout it is a
// plain container used to show, hide or move several pieces at once.

#include "toolkit/Component.h"

namespace toolkit {

class Group : public Component {
public:
	enum class Layout { None, Horizontal, Vertical };

	Group();

	Layout layout() const { return arrangement; }
	void setLayout(Layout value, float gap);
	void arrange();

protected:
	void onChildChanged(Component* child) override;

private:
	Layout arrangement = Layout::None;
	float gap = 0;
	bool arranging = false;
};

} // namespace toolkit
