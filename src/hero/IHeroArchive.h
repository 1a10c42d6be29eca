#pragma once

// What a streamer's codex bonus needs from the codex: the bonus row of a completed entry. The
// archive manager implements it and connects itself through HeroLinks once its entries stand.

#include <cstdint>

class Archive;

class IHeroArchive {
public:
	virtual ~IHeroArchive() = default;

	virtual int32_t ArchiveBuffId(const Archive& archive) const = 0;
};
