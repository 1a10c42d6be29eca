#pragma once

// The game's audio output on SDL2_mixer: the music stream for the background
// track and one mixer channel per effect source. Clips are decoded once per
// name and kept for the run; clicks have a sixth channel; a clip the mixer cannot decode is logged once
// and stays silent.

#include "ui/audio/AudioOutput.h"

#include "app/sdl/SdlAudio.h"

#include <map>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class SdlAudioOutput : public AudioOutput {
public:
	SdlAudioOutput();
	~SdlAudioOutput() override;
	SdlAudioOutput(const SdlAudioOutput&) = delete;
	SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

	// Opens the sound device; false with a reason when there is none.
	bool open(std::string& error);

	bool playMusic(std::string_view name, const std::vector<uint8_t>& bytes) override;
	void stopMusic() override;
	void setMusicVolume(float volume) override;
	bool playEffect(int source, std::string_view name, const std::vector<uint8_t>& bytes) override;
	bool effectPlaying(int source) const override;
	void stopEffect(int source) override;
	void setEffectVolume(int source, float volume) override;
	bool playInterfaceSound(std::string_view name, const std::vector<uint8_t>& bytes, float volume) override;

private:
	Mix_Chunk* chunk(std::string_view name, const std::vector<uint8_t>& bytes);

private:
	// Opens and closes the device.
	sdl::SdlAudio device;
	std::map<std::string, Mix_Chunk*, std::less<>> chunks;
	std::vector<uint8_t> musicBytes;
	Mix_Music* music = nullptr;
};
