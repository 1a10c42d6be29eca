#pragma once

// The live room's backdrop inside "label_bg": the picture of the room's first content
// attribute with its floating animation, the attribute's particles (its emoji, a heart, a
// star, a sparkle: one strip of square cells) rising slowly over it. The room's attributes
// change every few minutes, so the backdrop swaps by name; each attribute's pictures are read
// from the content bundles once per backdrop. An attribute without pictures leaves the plain
// colour of "label_bg" showing.

#include "toolkit/Component.h"
#include "toolkit/Picture.h"

#include <map>
#include <string>
#include <string_view>

class RoomBackdrop : public toolkit::Component {
public:
	static constexpr int kParticles = 10;

	RoomBackdrop();

	// The backdrop named after an attribute ("music"); empty shows nothing.
	void Show(std::string_view attributeName);
	const std::string& Shown() const { return shownName; }
	bool HasPicture() const { return current && current->backdrop.png; }

	void update(float dt) override;

protected:
	void drawSelf(toolkit::Canvas& canvas, const toolkit::DrawState& state) override;
	bool hitsSelf(toolkit::Vec2 local) const override;

private:
	struct Pictures {
		toolkit::Picture backdrop;
		toolkit::Picture particles;
	};
	static bool Read(std::string_view path, std::string key, toolkit::Picture& into);

	std::map<std::string, Pictures, std::less<>> read;
	const Pictures* current = nullptr;
	std::string shownName;
	double time = 0;
};
