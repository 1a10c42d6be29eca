#pragma once

// A JSON reader for answers from outside. The text is refused whole when it is
// larger than the size limit, nests deeper than the depth limit or is not JSON,
// so a hostile answer costs at most the limits and never half-fills a value.
//
// `scalarAt` reads one scalar by a path of object keys and hands numbers back
// as the literal text they were written with, so a caller can apply its own
// digit rules without the value having passed through a double.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace net {

struct JsonLimits {
	size_t maxBytes = 64 * 1024;
	size_t maxDepth = 32;
};

struct JsonScalar {
	enum class Kind { Missing, String, Number, Other };
	Kind kind = Kind::Missing;
	// Unescaped for strings, the literal token for numbers, empty otherwise.
	std::string text;
};

class JsonReader {
public:
	// The whole document, or nothing with the reason in `error`.
	static std::optional<nlohmann::json> parse(std::string_view text, const JsonLimits& limits, std::string& error);
	// The scalar at `path` (Missing when absent or not a scalar); nothing, with
	// the reason in `error`, when the document itself is refused. With a key
	// written twice the last one counts, as in `parse`.
	static std::optional<JsonScalar> scalarAt(std::string_view text, std::initializer_list<std::string_view> path,
		const JsonLimits& limits, std::string& error);
};

} // namespace net
