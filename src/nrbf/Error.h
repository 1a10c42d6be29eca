#pragma once

// Why the codec refused a stream or a graph: the byte offset where the
// trouble was found and a plain message. Every refusal is one of these; the
// codec never throws past its boundary.

#include <cstddef>
#include <string>

namespace nrbf {

struct Error {
	std::size_t offset = 0;
	std::string message;
};

} // namespace nrbf
