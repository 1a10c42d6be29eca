// SDL2_mixer on SDL's dummy audio driver (no sound card needed).

#include <app/sdl/SdlAudio.h>

#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One second of a 440 Hz tone as a 16-bit mono WAV file.
std::vector<uint8_t> toneWav()
{
	const uint32_t rate = 22050, samples = rate;
	std::vector<uint8_t> out;
	// WAV numbers are little-endian, so the lowest byte goes out first whatever the machine's own
	// order.
	auto put32 = [&](uint32_t v) {
		for (int i = 0; i < 4; ++i)
			out.push_back(static_cast<uint8_t>(v >> (8 * i)));
	};
	auto put16 = [&](uint16_t v) {
		out.push_back(static_cast<uint8_t>(v));
		out.push_back(static_cast<uint8_t>(v >> 8));
	};
	out.insert(out.end(), {'R', 'I', 'F', 'F'});
	// The size counts what follows this field: 36 bytes of header plus 44100 of samples, 44136 in
	// all.
	put32(36 + samples * 2);
	out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
	put32(16);
	// PCM, one channel, 22050 samples a second, 44100 bytes a second, 2 bytes a sample, 16 bits.
	put16(1);
	put16(1);
	put32(rate);
	put32(rate * 2);
	put16(2);
	put16(16);
	out.insert(out.end(), {'d', 'a', 't', 'a'});
	put32(samples * 2);
	for (uint32_t i = 0; i < samples; ++i)
		put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
	return out;
}

} // namespace

TEST(SdlAudio, FiveEffectChannelsTheSixthTakesTheOldestAndMuteSilencesEverything)
{
	// Set before `open`, since SDL picks its driver when audio starts.
	SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
	sdl::SdlAudio audio;
	std::string error;
	ASSERT_TRUE(audio.open(error)) << error;
	std::vector<uint8_t> wav = toneWav();
	int loads = 0;
	audio.setLoader([&](std::string_view name) -> std::optional<std::vector<uint8_t>> {
		++loads;
		if (name == "click_sound")
			return wav;
		return std::nullopt;
	});
	std::vector<int> channels;
	for (int i = 0; i < 6; ++i)
		channels.push_back(audio.playEffect("click_sound", 1));
	// Six plays needed one load, so the sound is kept after the first.
	EXPECT_EQ(loads, 1);
	EXPECT_EQ(audio.playingEffects(), 5);
	EXPECT_EQ(channels[5], channels[0]);  // the sixth stops the first and plays there
	EXPECT_EQ(audio.playEffect("missing_sound", 1), -1);
	EXPECT_EQ(audio.playEffect("missing_sound", 1), -1);
	// One load for each name: a miss is remembered too and not looked up again.
	EXPECT_EQ(loads, 2);

	audio.setMuted(true);
	EXPECT_EQ(audio.playingEffects(), 0);
	audio.playSound("click_sound", 1);  // a button click while muted
	EXPECT_EQ(audio.playingEffects(), 0);
	audio.setMuted(false);
	audio.playSound("click_sound", 1);
	// Exactly one: neither the effects stopped by muting nor the click made while muted come back.
	EXPECT_EQ(audio.playingEffects(), 1);
	audio.close();
}
