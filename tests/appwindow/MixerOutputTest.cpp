// The game's mixer output on SDL's dummy audio driver: an mp3 clip decodes
// and plays on the source it is given, volumes reach the mixer, clicks have
// their own channel, and bad requests are refused.

#include "app/sdl/game/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::vector<uint8_t> fixtureMp3()
{
	// A 0.4 s tone made with sox and lame, as the sound generator makes the game's.
	std::ifstream in(std::filesystem::path(AGENCY_SOURCE_DIR) / "tests" / "appwindow" / "data" / "tone.mp3",
		std::ios::binary);
	return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(MixerOutput, PlaysMp3OnTheChosenSourceAndKeepsClicksApart)
{
	SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
	SdlAudioOutput output;
	std::string error;
	ASSERT_TRUE(output.open(error)) << error;
	const auto clip = fixtureMp3();
	ASSERT_FALSE(clip.empty());

	EXPECT_TRUE(output.playEffect(2, "click_sound", clip));
	EXPECT_TRUE(output.effectPlaying(2));
	EXPECT_FALSE(output.effectPlaying(0));
	output.setEffectVolume(2, 0);
	EXPECT_EQ(Mix_Volume(2, -1), 0);
	EXPECT_TRUE(output.playInterfaceSound("click_sound", clip, 0.5f));
	EXPECT_TRUE(output.effectPlaying(2));
	output.stopEffect(2);
	EXPECT_FALSE(output.effectPlaying(2));

	// Out-of-range sources and undecodable bytes are refused, never a crash.
	EXPECT_FALSE(output.playEffect(5, "click_sound", clip));
	EXPECT_FALSE(output.playEffect(-1, "click_sound", clip));
	EXPECT_FALSE(output.playEffect(0, "broken", {'n', 'o', 'p', 'e'}));
	EXPECT_FALSE(output.playMusic("broken_bgm", {'n', 'o', 'p', 'e'}));
	EXPECT_TRUE(output.playMusic("main_bgm", clip));
	output.setMusicVolume(0);
	EXPECT_EQ(Mix_VolumeMusic(-1), 0);
}
