/*
 * Holds the UI-wide settings with their start values and answers two lookups that work before
 * anything is connected: a text id without a catalog, and a measurer before one is installed.
 */
#include "toolkit/UIConfig.h"

#include "toolkit/TextMeasurer.h"

namespace toolkit {

namespace {

TextMeasurer* installedMeasurer = nullptr;
int generation = 0;

} // namespace

std::string UIConfig::defaultFont = "ZhanKuWenYiTi-2";
std::string UIConfig::buttonSound = "click_sound";
float UIConfig::buttonSoundVolume = 1.0f;
SoundPlayer* UIConfig::soundPlayer = nullptr;
TextCatalog* UIConfig::textCatalog = nullptr;
bool UIConfig::reduceMotion = false;
float UIConfig::clickDragSensitivity = 10.0f;
float UIConfig::touchScrollSensitivity = 10.0f;
float UIConfig::longPressSeconds = 0.8f;
Color UIConfig::modalLayerColor = {0, 0, 0, 102};

std::string UIConfig::resolveText(int32_t id)
{
	if (textCatalog)
		return textCatalog->text(id);
	return "#" + std::to_string(id);
}

TextMeasurer& UIConfig::measurer()
{
	static FixedTextMeasurer fixed;
	return installedMeasurer ? *installedMeasurer : fixed;
}

void UIConfig::setMeasurer(TextMeasurer* value)
{
	// Installing the same pointer again keeps the generation, so no text is laid out anew; passing
	// null goes back to the fixed measurer.
	if (value != installedMeasurer)
		++generation;
	installedMeasurer = value;
}

int UIConfig::measurerGeneration()
{
	return generation;
}

} // namespace toolkit
