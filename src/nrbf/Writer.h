#pragma once

// Encodes a Graph as one binary object-graph stream, byte for byte the way
// the reference serializer writes that graph: the root first, then every
// object it refers to in the order it first met them (breadth first), ids
// numbered as it numbers them, class metadata written once and then referred
// to, libraries written just before the first record that needs them, and
// nulls in arrays folded into runs.

#include "nrbf/Error.h"
#include "nrbf/Graph.h"
#include "nrbf/Limits.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace nrbf {

struct WriteResult {
	std::vector<uint8_t> bytes;
	std::optional<Error> error;

	bool ok() const { return !error; }
};

class Writer {
public:
	static WriteResult write(const Graph& graph, const Limits& limits = {});
};

} // namespace nrbf
