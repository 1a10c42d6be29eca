#pragma once

// One raw field of a table's row class: its name as the table file's header
// spells it and the member it fills. A row class lists its columns in asset
// order, and the table reader holds the file's header to that list.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

template <class Row>
struct TableColumn {
	std::string_view name;
	std::variant<int32_t Row::*, std::string Row::*> member;
};
