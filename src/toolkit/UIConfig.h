#pragma once

// Settings shared by the whole UI, set once at start by whoever owns the root:
// the default font, the button click sound, the text measurer of the back end,
// input thresholds and the modal layer colour. Defaults suit the tests.

#include "toolkit/Color.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace toolkit {

class TextMeasurer;

// Plays a named UI sound (the button click); the lead connects the game's audio.
class SoundPlayer {
public:
	virtual ~SoundPlayer() = default;
	virtual void playSound(std::string_view name, float volume) = 0;
};

// Turns a text id of a layout into the text of the current language; the game
// connects its language table.
class TextCatalog {
public:
	virtual ~TextCatalog() = default;
	virtual std::string text(int32_t id) const = 0;
};

struct UIConfig {
	// The game's own font name; back ends map it to a real file.
	static std::string defaultFont;
	// Played by every button on click unless the button names its own sound
	// ("" switches the button's sound off).
	static std::string buttonSound;
	static float buttonSoundVolume;
	static SoundPlayer* soundPlayer;

	// Never null: a fixed-width measurer until a back end installs its own.
	static TextMeasurer& measurer();
	static void setMeasurer(TextMeasurer* measurer);
	// Changes whenever the measurer does, so texts laid out with the old one
	// lay themselves out again.
	static int measurerGeneration();

	// The texts behind layout text ids. Without a catalog an id shows as "#id",
	// so a layout whose texts were never connected is plain to see.
	static TextCatalog* textCatalog;
	static std::string resolveText(int32_t id);

	// The player's reduce-motion choice: movements (position, size, scale and
	// rotation tweens) land at once, and the game leaves out its bursts.
	// Fades, colours and timing stay, so nothing the motion said is lost.
	static bool reduceMotion;

	// Input, in design pixels and seconds.
	static float clickDragSensitivity;  // a touch moving further is no click
	static float touchScrollSensitivity; // a scroll pane takes a touch beyond this
	static float longPressSeconds;
	static Color modalLayerColor;
};

} // namespace toolkit
