#pragma once

// Decodes one binary object-graph stream into a Graph. The stream is treated
// as hostile: only the record kinds a serialized object graph needs are
// accepted, no type named in it is resolved or loaded, every id and reference
// is checked, and every length is bounded before anything is allocated.
// Anything else is an Error with the offset and a plain message.

#include "nrbf/Error.h"
#include "nrbf/Graph.h"
#include "nrbf/Limits.h"

#include <cstdint>
#include <optional>
#include <span>

namespace nrbf {

struct ReadResult {
	Graph graph;
	std::optional<Error> error;

	bool ok() const { return !error; }
};

class Reader {
public:
	static ReadResult read(std::span<const uint8_t> bytes, const Limits& limits = {});
};

} // namespace nrbf
