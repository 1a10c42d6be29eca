#pragma once

// The audio output of headless runs and tests: nothing is heard, but the
// state a real mixer would have is kept (what plays where, at what volume),
// so the voice manager's rules can be watched. An effect plays until it is
// stopped or `finishEffects` says the clips ended.

#include "ui/audio/AudioOutput.h"

#include <array>
#include <string>

class SilentAudio : public AudioOutput {
public:
	struct Source {
		std::string clip;
		bool playing = false;
		float volume = 1;
		int starts = 0;
	};

	bool playMusic(std::string_view name, const std::vector<uint8_t>& bytes) override;
	void stopMusic() override;
	void setMusicVolume(float volume) override;
	bool playEffect(int source, std::string_view name, const std::vector<uint8_t>& bytes) override;
	bool effectPlaying(int source) const override;
	void stopEffect(int source) override;
	void setEffectVolume(int source, float volume) override;
	bool playInterfaceSound(std::string_view name, const std::vector<uint8_t>& bytes, float volume) override;

	// For tests.
	void finishEffects();
	const Source& effect(int source) const { return effects.at(static_cast<std::size_t>(source)); }
	const std::string& music() const { return musicClip; }
	float musicVolume() const { return musicLevel; }
	int interfaceSounds() const { return interfaceCount; }
	float lastInterfaceVolume() const { return interfaceLevel; }

private:
	std::array<Source, kMaxEffectSources> effects{};
	std::string musicClip;
	float musicLevel = 1;
	int interfaceCount = 0;
	float interfaceLevel = 0;
};
