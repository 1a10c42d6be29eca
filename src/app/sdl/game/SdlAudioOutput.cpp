/*
 * Plays the game's sounds through SDL_mixer once open has succeeded; until then the calls do
 * nothing or return false. Effects use the mixer channel with their source's number, and interface
 * sounds use one channel after those. Both draw on a shared cache of decoded clips, while music
 * streams from a private copy of its bytes that must outlive the track.
 */
#include "app/sdl/game/SdlAudioOutput.h"

#include "platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace {

int mixVolume(float volume)
{
	// Out-of-range volumes are clamped first: 0.5 gives 64 of 128, and 1.7 gives 128.
	return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Effect sources take channels 0 to kMaxEffectSources - 1, so this is the first free index and no
// effect can cut off an interface sound.
constexpr int kInterfaceChannel = AudioOutput::kMaxEffectSources;

bool validSource(int source)
{
	return source >= 0 && source < AudioOutput::kMaxEffectSources;
}

} // namespace

SdlAudioOutput::SdlAudioOutput() = default;

SdlAudioOutput::~SdlAudioOutput()
{
	if (!device.isOpen())
		return;
	// -1 halts all channels, so none is still reading a clip when it is freed below.
	Mix_HaltChannel(-1);
	stopMusic();
	for (auto& [name, c] : chunks) {
		if (c)
			Mix_FreeChunk(c);
	}
	chunks.clear();
	device.close();
}

bool SdlAudioOutput::open(std::string& error)
{
	if (!device.open(error))
		return false;
	Mix_AllocateChannels(kInterfaceChannel + 1);
	return true;
}

// The name alone is the key: on a later call with the same name the bytes are not looked at. A
// failed decode is stored as null, so it is neither retried nor logged again. The cache owns the
// clip.
Mix_Chunk* SdlAudioOutput::chunk(std::string_view name, const std::vector<uint8_t>& bytes)
{
	auto it = chunks.find(name);
	if (it != chunks.end())
		return it->second;
	Mix_Chunk* c = nullptr;
	if (!bytes.empty()) {
		SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
		c = Mix_LoadWAV_RW(rw, 1); // decoded into the chunk; the bytes may go
	}
	if (!c)
		platform::Log::warning("Voice", "sound {0} cannot be decoded: {1}", name, Mix_GetError());
	chunks.emplace(std::string(name), c);
	return c;
}

bool SdlAudioOutput::playMusic(std::string_view name, const std::vector<uint8_t>& bytes)
{
	if (!device.isOpen())
		return false;
	// Must come before musicBytes is replaced, since the current track still reads from that
	// buffer. If the new track fails to load, the old one stays stopped.
	stopMusic();
	// The music streams from memory, so its bytes live as long as it plays.
	musicBytes = bytes;
	SDL_RWops* rw = SDL_RWFromConstMem(musicBytes.data(), static_cast<int>(musicBytes.size()));
	music = Mix_LoadMUS_RW(rw, 1);
	if (!music) {
		platform::Log::warning("Voice", "music {0} cannot be decoded: {1}", name, Mix_GetError());
		musicBytes.clear();
		return false;
	}
	// -1 repeats the track until it is stopped.
	return Mix_PlayMusic(music, -1) == 0;
}

void SdlAudioOutput::stopMusic()
{
	if (music) {
		Mix_HaltMusic();
		Mix_FreeMusic(music);
		music = nullptr;
	}
	musicBytes.clear();
}

void SdlAudioOutput::setMusicVolume(float volume)
{
	if (device.isOpen())
		Mix_VolumeMusic(mixVolume(volume));
}

bool SdlAudioOutput::playEffect(int source, std::string_view name, const std::vector<uint8_t>& bytes)
{
	if (!device.isOpen() || !validSource(source))
		return false;
	Mix_Chunk* c = chunk(name, bytes);
	// Naming a channel replaces whatever it was playing. The mixer returns the channel used, or -1
	// on failure; 0 means no repeats.
	return c && Mix_PlayChannel(source, c, 0) == source;
}

bool SdlAudioOutput::effectPlaying(int source) const
{
	return device.isOpen() && validSource(source) && Mix_Playing(source) != 0;
}

void SdlAudioOutput::stopEffect(int source)
{
	if (device.isOpen() && validSource(source))
		Mix_HaltChannel(source);
}

void SdlAudioOutput::setEffectVolume(int source, float volume)
{
	if (device.isOpen() && validSource(source))
		Mix_Volume(source, mixVolume(volume));
}

bool SdlAudioOutput::playInterfaceSound(std::string_view name, const std::vector<uint8_t>& bytes, float volume)
{
	if (!device.isOpen())
		return false;
	Mix_Chunk* c = chunk(name, bytes);
	if (!c)
		return false;
	// The volume belongs to the channel, so it is set before the clip starts. A new interface
	// sound cuts off the previous one.
	Mix_Volume(kInterfaceChannel, mixVolume(volume));
	return Mix_PlayChannel(kInterfaceChannel, c, 0) == kInterfaceChannel;
}
