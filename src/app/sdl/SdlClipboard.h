#pragma once

// The system clipboard through SDL, for a run with a window (SDL's video
// subsystem must be up).

#include "platform/Clipboard.h"

namespace sdl {

class SdlClipboard : public platform::Clipboard {
public:
	bool setText(const std::string& text) override;
	std::optional<std::string> text() const override;
};

} // namespace sdl
