#pragma once

// Where the game's sound goes: one looping background track and a few
// numbered effect sources, each with its own volume, plus the UI's click
// channel. The voice manager decides
// which source an effect uses; an output only plays what it is told. Clips
// arrive as their encoded bytes (mp3 from the built content) with their name,
// so an output may decode each name once and keep it.
//
// The window front end installs the SDL mixer's output; headless runs and
// tests use SilentAudio, which plays nothing but keeps the same state.

#include <cstdint>
#include <string_view>
#include <vector>

class AudioOutput {
public:
	static constexpr int kMaxEffectSources = 5;

	virtual ~AudioOutput() = default;

	// The background track, looped, replacing the current one; false when the
	// clip cannot be played.
	virtual bool playMusic(std::string_view name, const std::vector<uint8_t>& bytes) = 0;
	virtual void stopMusic() = 0;
	virtual void setMusicVolume(float volume) = 0;

	// Effect source `source` (0 to kMaxEffectSources - 1) plays a clip once.
	virtual bool playEffect(int source, std::string_view name, const std::vector<uint8_t>& bytes) = 0;
	virtual bool effectPlaying(int source) const = 0;
	virtual void stopEffect(int source) = 0;
	virtual void setEffectVolume(int source, float volume) = 0;

	// The UI's own sounds (button clicks) on a channel of their own, so a
	// click never takes an effect's source.
	virtual bool playInterfaceSound(std::string_view name, const std::vector<uint8_t>& bytes, float volume) = 0;
};
