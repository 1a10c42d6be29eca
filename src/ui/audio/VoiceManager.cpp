#include "ui/audio/VoiceManager.h"

#include "assets/AssetData.h"
#include "assets/AssetManager.h"
#include "assets/PathUtil.h"

#include "platform/Log.h"

void VoiceManager::SetOutput(AudioOutput* output)
{
	installed = output;
}

void VoiceManager::OnSingletonCreate()
{
	toolkit::UIConfig::soundPlayer = this;
	SetVoiceVolume(voiceState);
}

VoiceManager::~VoiceManager()
{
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
	if (AssetManager* assets = AssetManager::Existing())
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
	output.stopMusic();
	curBGM.clear();
	auto clip = LoadClip(audioName);
	if (!clip)
		return;
	output.setMusicVolume(voiceState ? 1.0f : 0.0f);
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
	for (;;) {
		for (int source = 0; source < sourceCount; ++source) {
			if (!output.effectPlaying(source)) {
				output.playEffect(source, audioName, clip->bytes);
				return;
			}
		}
		if (sourceCount < AudioOutput::kMaxEffectSources) {
			output.setEffectVolume(sourceCount, voiceState ? 1.0f : 0.0f);
			++sourceCount;
		} else {
			output.stopEffect(0);
		}
	}
}

void VoiceManager::VoiceChange()
{
	voiceState = !voiceState;
	SetVoiceVolume(voiceState);
}

void VoiceManager::SetVoiceVolume(bool isOn)
{
	const float volume = isOn ? 1.0f : 0.0f;
	toolkit::UIConfig::buttonSoundVolume = volume;
	AudioOutput& output = Output();
	output.setMusicVolume(volume);
	for (int source = 0; source < sourceCount; ++source)
		output.setEffectVolume(source, volume);
}

// A button with a sound of its own brings its own volume; the switch still
// silences it.
void VoiceManager::playSound(std::string_view name, float volume)
{
	if (!voiceState || volume <= 0)
		return;
	if (auto clip = LoadClip(name))
		Output().playInterfaceSound(name, clip->bytes, volume);
}
