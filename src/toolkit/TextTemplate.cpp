/*
 * Fills brace tokens in one left-to-right pass: a recognised token is replaced and skipped whole,
 * anything else is copied byte by byte. Inserted values are not scanned again, so braces inside
 * them stay literal.
 */
#include "toolkit/TextTemplate.h"

namespace toolkit {

std::string TextTemplate::fill(std::string_view text, const std::vector<std::string>& args)
{
	std::string out;
	out.reserve(text.size());
	std::size_t i = 0;
	while (i < text.size()) {
		if (text[i] == '{') {
			std::size_t close = text.find('}', i + 1);
			if (close != std::string_view::npos && close > i + 1) {
				std::string_view digits = text.substr(i + 1, close - i - 1);
				// Three digits at most keep the index below 1000; a longer number stays as text.
				bool allDigits = digits.size() <= 3;
				std::size_t index = 0;
				for (char c : digits) {
					if (c < '0' || c > '9') {
						allDigits = false;
						break;
					}
					index = index * 10 + static_cast<std::size_t>(c - '0');
				}
				if (allDigits && index < args.size()) {
					out += args[index];
					i = close + 1;
					continue;
				}
			}
		}
		// Copies just the brace and goes on behind it, so "{{0}" with argument "x" becomes "{x".
		out += text[i];
		++i;
	}
	return out;
}

std::string TextTemplate::fillNamed(std::string_view text,
	const std::vector<std::pair<std::string, std::string>>& values)
{
	std::string out;
	out.reserve(text.size());
	std::size_t i = 0;
	while (i < text.size()) {
		if (text[i] == '{') {
			std::size_t close = text.find('}', i + 1);
			if (close != std::string_view::npos) {
				std::string_view inner = text.substr(i + 1, close - i - 1);
				std::size_t eq = inner.find('=');
				// Without '=' the whole inner text is the name.
				std::string_view name = inner.substr(0, eq);
				const std::string* value = nullptr;
				for (const auto& [key, v] : values) {
					if (key == name) {
						value = &v;
						break;
					}
				}
				if (value) {
					out += *value;
					i = close + 1;
					continue;
				}
				// A value wins over the default: "{cur=0}/{limit}" with only limit set to 5 gives
				// "0/5".
				if (eq != std::string_view::npos) {
					out += inner.substr(eq + 1);
					i = close + 1;
					continue;
				}
			}
		}
		out += text[i];
		++i;
	}
	return out;
}

} // namespace toolkit
