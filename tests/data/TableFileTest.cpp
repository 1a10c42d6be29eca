/*
 * Feeds text straight to TableFile::Parse and checks the rows, or the start of the error message,
 * that come back. Accepted variants, refused files and random input are covered in turn, and the
 * random test also passes the resulting cells on to the PackedText parsers.
 */
#include "data/TableFile.h"

#include "data/DataError.h"
#include "data/PackedText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Returns "" when the text parses. An exception of another type is not caught here and fails the
// test.
std::string parseError(const std::string& text)
{
	try {
		TableFile::Parse("T.tsv", text);
	} catch (const DataError& error) {
		return error.what();
	}
	return "";
}

} // namespace

TEST(TableFile, AcceptsTheLineEndsAndMarksSpreadsheetsWrite)
{
	// The three texts use LF, CRLF and a leading byte order mark, and must give the same table.
	// The last line may lack its line end, and "2\t" still has a second, empty cell.
	for (const char* text : {"id\tch\n1\t好\n2\t\n", "id\tch\r\n1\t好\r\n2\t", "\xEF\xBB\xBFid\tch\n1\t好\n2\t"}) {
		TableFile table = TableFile::Parse("T.tsv", text);
		EXPECT_EQ(table.header, (std::vector<std::string>{"id", "ch"}));
		ASSERT_EQ(table.rows.size(), 2u);
		EXPECT_EQ(table.rows[0].cells, (std::vector<std::string>{"1", "好"}));
		EXPECT_EQ(table.rows[1].cells, (std::vector<std::string>{"2", ""}));
		EXPECT_EQ(table.rows[1].number, 3);
	}
}

TEST(TableFile, KeepsCellsAsWritten)
{
	// The \\n is a backslash and an n, not a line break. Neither it, the quotes nor the outer
	// spaces may be altered.
	TableFile table = TableFile::Parse("T.tsv", "id\ttext\n1\t \"a\\nb\" \n");
	EXPECT_EQ(table.rows[0].cells[1], " \"a\\nb\" ");
}

TEST(TableFile, RefusesBrokenFilesNamingTheLine)
{
	struct Case {
		const char* text;
		const char* message;
	};
	// One closing line end is fine, but a second makes a blank line. C3 needs a continuation byte,
	// which 28 is not, and ED A0 80 encodes a surrogate, which UTF-8 forbids.
	const Case cases[] = {
		{"", "T.tsv: the file is empty"},
		{"id\n1\n\n2\n", "T.tsv:3: a blank line"},
		{"id\n1\n\n", "T.tsv:3: a blank line"},
		{"id\n1\r2\n", "T.tsv:2: a carriage return inside a line"},
		{"id\tch\n1\t\xC3\x28\n", "T.tsv:2: the file is not valid UTF-8"},
		{"id\tch\n1\t\xED\xA0\x80\n", "T.tsv:2: the file is not valid UTF-8"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(parseError(c.text).rfind(c.message, 0), 0u) << "got: " << parseError(c.text);
}

// Whatever bytes a table file holds, reading it either succeeds or names the
// mistake; it never crashes or throws anything else.
TEST(TableFile, ArbitraryBytesGiveRowsOrADataError)
{
	const std::string alphabet[] = {"\t", "\n", "\r", "1", "-", ":", ";", "a", "好", "\xEF\xBB\xBF", "\xC3", "\xFF", " ", "0"};
	// A fixed seed makes a failing round repeatable.
	std::mt19937 random(20261223);
	std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
	std::uniform_int_distribution<int> length(0, 40);
	for (int round = 0; round < 3000; ++round) {
		std::string text = "id\tv\n";
		for (int i = length(random); i > 0; --i)
			text += alphabet[pick(random)];
		try {
			TableFile table = TableFile::Parse("T.tsv", text);
			for (const auto& row : table.rows) {
				std::string reason;
				for (const std::string& cell : row.cells) {
					PackedText::RewardList(cell, reason);
					PackedText::NumberLists(cell, reason);
					PackedText::TextIdList(cell, reason);
				}
			}
		} catch (const DataError&) {
		}
	}
}
