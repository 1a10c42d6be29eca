/*
 * Keeps the state of an audio output in plain fields and plays nothing. Clip bytes are ignored, so
 * even an empty clip counts as played.
 */
#include "ui/audio/SilentAudio.h"

namespace {

// Valid sources are 0 to 4. Calls with another number change nothing and report false where they
// return a value.
bool validSource(int source)
{
	return source >= 0 && source < AudioOutput::kMaxEffectSources;
}

} // namespace

bool SilentAudio::playMusic(std::string_view name, const std::vector<uint8_t>&)
{
	musicClip = std::string(name);
	return true;
}

void SilentAudio::stopMusic()
{
	musicClip.clear();
}

void SilentAudio::setMusicVolume(float volume)
{
	musicLevel = volume;
}

bool SilentAudio::playEffect(int source, std::string_view name, const std::vector<uint8_t>&)
{
	if (!validSource(source))
		return false;
	Source& s = effects[static_cast<std::size_t>(source)];
	s.clip = std::string(name);
	s.playing = true;
	// Counts each start, including one that replaces a clip still marked as playing.
	++s.starts;
	return true;
}

bool SilentAudio::effectPlaying(int source) const
{
	return validSource(source) && effects[static_cast<std::size_t>(source)].playing;
}

void SilentAudio::stopEffect(int source)
{
	if (validSource(source))
		effects[static_cast<std::size_t>(source)].playing = false;
}

void SilentAudio::setEffectVolume(int source, float volume)
{
	if (validSource(source))
		effects[static_cast<std::size_t>(source)].volume = volume;
}

// Clears only the playing flags; clip names, volumes and start counts stay readable.
void SilentAudio::finishEffects()
{
	for (Source& s : effects)
		s.playing = false;
}

bool SilentAudio::playInterfaceSound(std::string_view, const std::vector<uint8_t>&, float volume)
{
	++interfaceCount;
	interfaceLevel = volume;
	return true;
}
