#pragma once

// A clipboard that lives in the process: what the headless runs and the
// tests copy and paste through.

#include "platform/Clipboard.h"

namespace platform {

class MemoryClipboard : public Clipboard {
public:
	bool setText(const std::string& text) override;
	std::optional<std::string> text() const override;

private:
	std::optional<std::string> held;
};

} // namespace platform
