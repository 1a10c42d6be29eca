/*
 * Decodes ten fixtures, encodes them again and reports the position of the first differing byte.
 */
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
TEST(Scratch, Recode)
{
	for (const char* n : {"unit", "primitives", "arrays", "nulls", "lists", "dicts", "shared", "string", "save-small", "large"}) {
		std::ifstream f(std::string(AGENCY_FIXTURES_DIR) + "/nrbf/" + n + ".bin", std::ios::binary);
		std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), {});
		auto r = nrbf::Reader::read(b);
		ASSERT_TRUE(r.ok()) << n << " " << r.error->offset << " " << r.error->message;
		auto w = nrbf::Writer::write(r.graph);
		ASSERT_TRUE(w.ok()) << n << w.error->message;
		size_t i = 0;
		while (i < b.size() && i < w.bytes.size() && b[i] == w.bytes[i]) ++i;
		// The loop below the shorter length cannot see surplus output, so sizes are compared as
		// well.
		EXPECT_EQ(w.bytes.size(), b.size()) << n;
		EXPECT_EQ(i, b.size()) << n << " first difference at " << i;
	}
}
