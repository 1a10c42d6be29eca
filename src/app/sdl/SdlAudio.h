#pragma once

// Sound through SDL2_mixer: one looping music track and five effect
// channels. An effect started while all five play stops the one that has
// played longest and takes its channel. Sounds are read by name through the
// host's loader (the asset manager serves "/Voice/<name>.mp3"; mp3 and ogg
// decode through Debian's SDL2_mixer) and kept once loaded. It is the UI's
// sound player, so every button click arrives here; muting silences music,
// effects and clicks alike, including sounds started later.

#include <toolkit/UIConfig.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sdl {

class SdlAudio : public toolkit::SoundPlayer {
public:
	static constexpr int kEffectChannels = 5;
	using Loader = std::function<std::optional<std::vector<uint8_t>>(std::string_view name)>;

	SdlAudio();
	~SdlAudio() override;
	SdlAudio(const SdlAudio&) = delete;
	SdlAudio& operator=(const SdlAudio&) = delete;

	// Opening: false with a reason when there is no audio device.
	bool open(std::string& error);
	void close();
	bool isOpen() const { return opened; }
	void setLoader(Loader loader) { load = std::move(loader); }

	// Effects (SoundPlayer). Returns the channel used, or -1.
	void playSound(std::string_view name, float volume) override;
	int playEffect(std::string_view name, float volume);
	int playingEffects() const;

	// Music.
	bool playMusic(std::string_view name, float volume);
	void stopMusic();
	bool musicPlaying() const;

	// The sound switch.
	void setMuted(bool value);
	bool muted() const { return isMuted; }

private:
	Mix_Chunk* chunk(std::string_view name);

private:
	Loader load;
	std::map<std::string, Mix_Chunk*, std::less<>> chunks;
	std::array<uint64_t, kEffectChannels> startOrder{};
	uint64_t started = 0;
	std::vector<uint8_t> musicBytes;
	Mix_Music* music = nullptr;
	std::string musicName;
	float musicVolume = 1;
	bool opened = false;
	bool isMuted = false;
};

} // namespace sdl
