/*
 * Plays named sound effects and one music track through SDL_mixer. Both kinds fetch their bytes
 * through the load callback: effects are decoded once and cached by name, while music streams from
 * a buffer held here. Until open() succeeds the play calls do nothing and report failure, and
 * close() releases everything in the order the mixer needs.
 */
#include "app/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <platform/Log.h>

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

// Clamps to 0..1 and scales to the mixer's range of 0 to 128, so 0.5 gives 64.
int mixVolume(float volume)
{
	return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio()
{
	close();
}

bool SdlAudio::open(std::string& error)
{
	if (opened)
		return true;
	if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
		error = SDL_GetError();
		return false;
	}
	Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
	if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
		error = Mix_GetError();
		// Undoes the subsystem start, so a failed open leaves nothing for close() to release and
		// can be tried again.
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
		return false;
	}
	Mix_AllocateChannels(kEffectChannels);
	opened = true;
	return true;
}

void SdlAudio::close()
{
	if (!opened)
		return;
	// Playback stops and the sounds are freed while the mixer is still open; freeing them after
	// Mix_CloseAudio is not allowed.
	Mix_HaltChannel(-1);
	stopMusic();
	for (auto& [name, c] : chunks) {
		if (c)
			Mix_FreeChunk(c);
	}
	chunks.clear();
	Mix_CloseAudio();
	Mix_Quit();
	SDL_QuitSubSystem(SDL_INIT_AUDIO);
	opened = false;
}

Mix_Chunk* SdlAudio::chunk(std::string_view name)
{
	auto it = chunks.find(name);
	if (it != chunks.end())
		return it->second;
	Mix_Chunk* c = nullptr;
	if (load) {
		if (auto bytes = load(name)) {
			SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
			c = Mix_LoadWAV_RW(rw, 1);  // decoded into the chunk; the bytes may go
		}
	}
	if (!c)
		platform::Log::warning("Voice", "no sound {0}", name);
	// A missing sound is remembered too, so it is looked for once.
	chunks.emplace(std::string(name), c);
	return c;
}

void SdlAudio::playSound(std::string_view name, float volume)
{
	playEffect(name, volume);
}

// Returns the mixer channel, or -1 when nothing was started. Effects asked for while muted are
// dropped, not held back.
int SdlAudio::playEffect(std::string_view name, float volume)
{
	if (!opened || isMuted)
		return -1;
	Mix_Chunk* c = chunk(name);
	if (!c)
		return -1;
	int channel = -1;
	// The lowest free channel is taken; only when all are busy is the earliest started effect cut
	// off. With start numbers 9, 7 and 8, the one numbered 7 goes.
	for (int i = 0; i < kEffectChannels; ++i) {
		if (!Mix_Playing(i)) {
			channel = i;
			break;
		}
	}
	if (channel < 0) {
		// Our own start order: the mixer's notion of "oldest" ties when
		// several effects start within one audio callback.
		channel = static_cast<int>(std::min_element(startOrder.begin(), startOrder.end()) - startOrder.begin());
		Mix_HaltChannel(channel);
	}
	Mix_Volume(channel, mixVolume(volume));
	startOrder[static_cast<std::size_t>(channel)] = ++started;
	return Mix_PlayChannel(channel, c, 0);
}

int SdlAudio::playingEffects() const
{
	return opened ? Mix_Playing(-1) : 0;
}

bool SdlAudio::playMusic(std::string_view name, float volume)
{
	if (!opened)
		return false;
	// Asking again for the track that is playing lets it run on instead of restarting it.
	if (music && musicName == name && Mix_PlayingMusic())
		return true;
	// The old track must be freed before its buffer is replaced below. It also means a missing new
	// track leaves silence.
	stopMusic();
	auto bytes = load ? load(name) : std::nullopt;
	if (!bytes) {
		platform::Log::warning("Voice", "no music {0}", name);
		return false;
	}
	// The music streams from memory, so its bytes live as long as it plays.
	musicBytes = std::move(*bytes);
	SDL_RWops* rw = SDL_RWFromConstMem(musicBytes.data(), static_cast<int>(musicBytes.size()));
	music = Mix_LoadMUS_RW(rw, 1);
	if (!music)
		return false;
	musicName = std::string(name);
	// The wanted volume is kept even while muted, so setMuted(false) can restore it.
	musicVolume = volume;
	Mix_VolumeMusic(isMuted ? 0 : mixVolume(volume));
	// The -1 repeats the track without end.
	return Mix_PlayMusic(music, -1) == 0;
}

void SdlAudio::stopMusic()
{
	if (music) {
		Mix_HaltMusic();
		Mix_FreeMusic(music);
		music = nullptr;
	}
	musicName.clear();
	// Cleared last, since the music object reads from this buffer until it is freed.
	musicBytes.clear();
}

bool SdlAudio::musicPlaying() const
{
	return opened && music && Mix_PlayingMusic();
}

// Muting cuts off running effects but only turns the music down to 0, so it plays on unheard and
// comes back mid-track. Before open() just the flag is stored, and later plays follow it.
void SdlAudio::setMuted(bool value)
{
	isMuted = value;
	if (!opened)
		return;
	if (isMuted)
		Mix_HaltChannel(-1);
	Mix_VolumeMusic(isMuted ? 0 : mixVolume(musicVolume));
}

} // namespace sdl
