#pragma once

// The built-in ad service: a short in-game "video" that needs no network. It
// runs for a fixed time driven by update(dt) and then reports Earned; closing
// it before the end reports Closed. The full-screen panel with its countdown
// and close button reads `showing` and `secondsLeft` and calls `close`; until
// the panel exists the service runs headless.

#include "ads/AdService.h"

#include <mutex>

class LocalAdService : public AdService {
public:
	static constexpr double kDefaultVideoSeconds = 5.0;

	explicit LocalAdService(double videoSeconds = kDefaultVideoSeconds);

	void initialise(const std::string& appId) override;
	void loadRewardedVideo(const std::string& placementId) override;
	bool isLoaded() const override;
	bool show() override;
	void setListener(Listener listener) override;

	// Advances the running video by real seconds (an ad is not paused with the game).
	void update(double dt);
	// The player's close button.
	void close();
	bool showing() const;
	double secondsLeft() const;

private:
	void report(AdNotice notice);

	double videoSeconds;
	bool loaded = false;
	bool running = false;
	double left = 0.0;

	std::mutex listenerMutex;
	Listener listener;
};
