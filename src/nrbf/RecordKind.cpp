/*
 * Maps a record's leading byte to a printable label that repeats the number. Any byte is accepted:
 * 18 to 20 and everything above 22 come back as "unknown", without the number. The labels are
 * string literals, so the pointer stays valid and the caller must not free it.
 */
#include "nrbf/RecordKind.h"

namespace nrbf {

const char* recordKindName(uint8_t code)
{
	switch (code) {
	case 0: return "header (0)";
	case 1: return "class with id (1)";
	case 2: return "system class without member types (2)";
	case 3: return "class without member types (3)";
	case 4: return "system class with members and types (4)";
	case 5: return "class with members and types (5)";
	case 6: return "string (6)";
	case 7: return "binary array (7)";
	case 8: return "typed primitive (8)";
	case 9: return "member reference (9)";
	case 10: return "null (10)";
	case 11: return "end of message (11)";
	case 12: return "library (12)";
	case 13: return "null run up to 255 (13)";
	case 14: return "null run (14)";
	case 15: return "primitive array (15)";
	case 16: return "object array (16)";
	case 17: return "string array (17)";
	case 21: return "method call (21)";
	case 22: return "method return (22)";
	default: return "unknown";
	}
}

} // namespace nrbf
