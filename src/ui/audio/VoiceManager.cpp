/*
 * Loads clips by name and plays them on the installed output, or on the silent one if none is
 * installed. Two switches, music and effects, drive all volumes: each setter changes them, applies
 * them and stores them in the preferences. The manager also registers as the toolkit's sound
 * player, so interface sounds follow the effects switch.
 */
#include "ui/audio/VoiceManager.h"

#include "assets/AssetData.h"
#include "assets/AssetManager.h"
#include "assets/PathUtil.h"
#include "ui/framework/WindowAccess.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

void VoiceManager::SetOutput(AudioOutput* output)
{
	// Volumes are not sent here; an output installed later gets them at the next ApplyVolumes.
	installed = output;
}

void VoiceManager::OnSingletonCreate()
{
	toolkit::UIConfig::soundPlayer = this;
	platform::Preferences& preferences = engine().preferences();
	// A preference that was never stored reads as 1, so both switches start on.
	musicOn = preferences.getInt("music", 1) != 0;
	effectsOn = preferences.getInt("effects", 1) != 0;
	ApplyVolumes();
}

VoiceManager::~VoiceManager()
{
	// Cleared only if still ours, so a player registered since then is left in place.
	if (toolkit::UIConfig::soundPlayer == this)
		toolkit::UIConfig::soundPlayer = nullptr;
}

AudioOutput& VoiceManager::Output()
{
	return installed ? *installed : silent;
}

std::shared_ptr<const AssetData> VoiceManager::LoadClip(std::string_view audioName)
{
	// Never made from here: the asset manager has its own place in the start.
	std::shared_ptr<const AssetData> clip;
	if (AssetManager* assets = WindowAccess::Assets())
		clip = assets->LoadAsset(PathUtil::GetAudioClipPath(audioName), AssetType::Sound);
	if (clip && !clip->bytes.empty())
		return clip;
	// Said once per name: a build without its sounds would otherwise log every click.
	if (missing.emplace(audioName).second)
		platform::Log::warning("Voice", "no sound {0}, it stays silent", audioName);
	return nullptr;
}

void VoiceManager::PlayBgAudio(std::string_view audioName)
{
	AudioOutput& output = Output();
	// The old track stops before the new one is loaded, so a missing clip leaves silence and an
	// empty curBGM.
	output.stopMusic();
	curBGM.clear();
	auto clip = LoadClip(audioName);
	if (!clip)
		return;
	// With music off the track still starts, at volume 0, so switching it on later makes it heard
	// without a restart.
	output.setMusicVolume(musicOn ? 1.0f : 0.0f);
	if (output.playMusic(audioName, clip->bytes))
		curBGM = std::string(audioName);
}

// The clip is looked up first, so a missing one never cuts off an effect
// that is playing.
void VoiceManager::PlayContenEffect(std::string_view audioName)
{
	auto clip = LoadClip(audioName);
	if (!clip)
		return;
	AudioOutput& output = Output();
	// Each pass takes the first idle source. If none is idle, a source is added or, at the limit
	// of five, source 0 is stopped; the next pass then finds that one free.
	for (;;) {
		for (int source = 0; source < sourceCount; ++source) {
			if (!output.effectPlaying(source)) {
				output.playEffect(source, audioName, clip->bytes);
				return;
			}
		}
		if (sourceCount < AudioOutput::kMaxEffectSources) {
			// ApplyVolumes reaches only sources below sourceCount, so a new one needs its volume
			// before it is counted.
			output.setEffectVolume(sourceCount, effectsOn ? 1.0f : 0.0f);
			++sourceCount;
		} else {
			output.stopEffect(0);
		}
	}
}

void VoiceManager::VoiceChange()
{
	// voiceState is true if either switch is on, so with music on and effects off this turns both
	// off.
	SetVoiceVolume(!voiceState);
}

void VoiceManager::SetVoiceVolume(bool isOn)
{
	musicOn = effectsOn = isOn;
	ApplyVolumes();
	Store();
}

void VoiceManager::SetMusicOn(bool on)
{
	musicOn = on;
	ApplyVolumes();
	Store();
}

void VoiceManager::SetEffectsOn(bool on)
{
	effectsOn = on;
	ApplyVolumes();
	Store();
}

void VoiceManager::ApplyVolumes()
{
	voiceState = musicOn || effectsOn;
	const float effects = effectsOn ? 1.0f : 0.0f;
	toolkit::UIConfig::buttonSoundVolume = effects;
	AudioOutput& output = Output();
	output.setMusicVolume(musicOn ? 1.0f : 0.0f);
	for (int source = 0; source < sourceCount; ++source)
		output.setEffectVolume(source, effects);
}

void VoiceManager::Store()
{
	platform::Preferences& preferences = engine().preferences();
	// The chain stops at the first failure, so save runs only after both values were set.
	if (!preferences.setInt("music", musicOn ? 1 : 0) || !preferences.setInt("effects", effectsOn ? 1 : 0)
		|| !preferences.save())
		platform::Log::warning("Voice", "the sound choices could not be stored");
}

// A button with a sound of its own brings its own volume; the switch still
// silences it.
void VoiceManager::playSound(std::string_view name, float volume)
{
	// The effects switch acts only as a gate here; the given volume is passed on unscaled.
	if (!effectsOn || volume <= 0)
		return;
	if (auto clip = LoadClip(name))
		Output().playInterfaceSound(name, clip->bytes, volume);
}
