#pragma once

// The scene-side manager of background music and sound effects: a persistent
// singleton object made at start-up. One looping background source; a pool
// of at most five effect sources, grown only when every source is busy, and
// when all five are busy the first one is cut off for the new effect. It is
// also the UI toolkit's sound player, so button clicks obey the sound switch.
//
// Music (the background source) and effects (every effect source and the
// UI's sounds) are switched apart, each stored in the preferences ("music",
// "effects") and both on in a new game. The one sound switch sets both, and
// reads on while either is; sources added while effects are off start at 0.
//
// Clips are read through the asset manager ("/Voice/<name>"); a missing clip
// is logged once and the request stays silent. Sound goes to the output the
// front end installed, or to a silent one.

#include "core/SceneSingleton.h"

#include "ui/audio/AudioOutput.h"
#include "ui/audio/SilentAudio.h"

#include "toolkit/UIConfig.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class AssetData;

class VoiceManager : public SceneSingleton<VoiceManager>, public toolkit::SoundPlayer {
public:
	static constexpr std::string_view kName = "VoiceManager";

	// The output of this run (not owned; null: silent). The front end sets it
	// before the start and clears it before the output goes.
	static void SetOutput(AudioOutput* output);

	void PlayBgAudio(std::string_view audioName);
	// The playing background clip's name, or "" when none plays.
	const std::string& GetCurBGM() const { return curBGM; }
	void PlayContenEffect(std::string_view audioName);
	void VoiceChange();
	void SetVoiceVolume(bool isOn);
	bool VoiceState() const { return voiceState; }
	// The two halves of the sound, each stored as soon as it changes.
	void SetMusicOn(bool on);
	void SetEffectsOn(bool on);
	bool MusicOn() const { return musicOn; }
	bool EffectsOn() const { return effectsOn; }
	// How many effect sources the pool has made so far.
	int EffectSourceCount() const { return sourceCount; }

	// toolkit::SoundPlayer: the UI's sounds.
	void playSound(std::string_view name, float volume) override;

protected:
	void OnSingletonCreate() override;

public:
	~VoiceManager() override;

private:
	AudioOutput& Output();
	void ApplyVolumes();
	void Store();
	std::shared_ptr<const AssetData> LoadClip(std::string_view audioName);

private:
	inline static AudioOutput* installed = nullptr;
	SilentAudio silent;
	std::set<std::string, std::less<>> missing;
	std::string curBGM;
	int sourceCount = 0;
	bool voiceState = true;
	bool musicOn = true;
	bool effectsOn = true;
};
