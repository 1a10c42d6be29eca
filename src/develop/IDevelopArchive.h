#pragma once

// What the leader needs from the codex: at level 40 the codex system unlocks. The archive manager
// implements it and connects itself through DevelopLinks once its entries stand.

class IDevelopArchive {
public:
	virtual ~IDevelopArchive() = default;

	virtual bool IsArchiveLocked() const = 0;
	virtual void UnlockArchiveSystem() = 0;
};
