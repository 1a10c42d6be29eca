#pragma once

// Whether two graphs hold the same objects, reached the same way from their
// roots: same classes and members, same values, and the same sharing (an
// object reached from two holders in one is one object reached from both in
// the other). Ids and the order of objects in memory do not count, since the
// writer numbers objects afresh. Used by the tests and the fuzzer.

#include "nrbf/Graph.h"

#include <string>

namespace nrbf {

// On a difference, `why` (if given) says where.
bool sameGraph(const Graph& a, const Graph& b, std::string* why = nullptr);

} // namespace nrbf
