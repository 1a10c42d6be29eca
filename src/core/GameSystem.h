#pragma once

// The base of the eighteen logic managers that GameManager owns and drives.
// GameManager calls the first four in its fixed list order during start-up:
// Init (own containers), InitLater (message handlers, state that needs other
// managers' Init), InitNex (state derived from the loaded save) and OnStart on
// the first frame. The last four are hooks that nothing in the lifecycle calls.



class GameSystem {
public:
	virtual ~GameSystem() = default;

	// The start-up passes, in call order.
	virtual void Init() {}
	virtual void InitLater() {}
	virtual void InitNex() {}
	virtual void OnStart(bool isInit) { (void)isInit; }

	// Hooks with no caller in the lifecycle.
	virtual void Unit() {}
	virtual void Save() {}
	virtual void Destroy() {}
	virtual void OnMainLoaded() {}
};


