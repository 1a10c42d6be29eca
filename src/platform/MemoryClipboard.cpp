/*
 * Keeps the last text set; text() is nullopt until there is one.
 */
#include "platform/MemoryClipboard.h"

namespace platform {

bool MemoryClipboard::setText(const std::string& text)
{
	held = text;
	return true;
}

std::optional<std::string> MemoryClipboard::text() const
{
	return held;
}

} // namespace platform
