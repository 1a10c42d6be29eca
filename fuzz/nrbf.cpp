// Feeds arbitrary bytes to the save reader. Besides the sanitizers' checks,
// every stream the reader accepts must survive a round trip: the writer
// takes the graph, the reader takes the writer's bytes back to the same
// graph, and writing that again gives the same bytes.

#include "nrbf/Reader.h"
#include "nrbf/TypeName.h"
#include "nrbf/Writer.h"
#include "nrbf/compare.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	nrbf::ReadResult first = nrbf::Reader::read({data, size});
	if (!first.ok())
		return 0;
	// Type names come from the file too.
	for (uint32_t i = 0; i < first.graph.objects.size(); ++i) {
		std::optional<nrbf::TypeName> name = nrbf::TypeName::parse(first.graph.fullTypeName(i));
		if (name && !name->matches(*name)) {
			std::fprintf(stderr, "a type name does not match itself\n");
			std::abort();
		}
	}
	nrbf::WriteResult written = nrbf::Writer::write(first.graph);
	if (!written.ok()) {
		std::fprintf(stderr, "accepted graph not writable: %s\n", written.error->message.c_str());
		std::abort();
	}
	nrbf::ReadResult second = nrbf::Reader::read(written.bytes);
	if (!second.ok()) {
		std::fprintf(stderr, "written bytes refused at %zu: %s\n", second.error->offset,
		             second.error->message.c_str());
		std::abort();
	}
	std::string why;
	if (!nrbf::sameGraph(first.graph, second.graph, &why)) {
		std::fprintf(stderr, "round trip changed the graph: %s\n", why.c_str());
		std::abort();
	}
	nrbf::WriteResult again = nrbf::Writer::write(second.graph);
	if (!again.ok() || again.bytes != written.bytes) {
		std::fprintf(stderr, "writing is not stable\n");
		std::abort();
	}
	return 0;
}
