#pragma once

// A scratch copy of a fixture table set that a test can break one cell, row or
// column at a time, so each case shows exactly one mistake.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class TableCopy {
public:
	using Lines = std::vector<std::vector<std::string>>;

	// Copies tests/fixtures/data/<fixture> into a fresh temporary folder.
	explicit TableCopy(const std::string& fixture = "minimal");
	~TableCopy();
	TableCopy(const TableCopy&) = delete;
	TableCopy& operator=(const TableCopy&) = delete;

	const std::filesystem::path& folder() const;

	// Edits: the table's lines split into cells (header first), rewritten after `edit`.
	void edit(const std::string& table, const std::function<void(Lines&)>& edit);
	// Sets one cell of the row whose id cell is `id`.
	void set(const std::string& table, const std::string& id, const std::string& field, const std::string& value);
	void removeRow(const std::string& table, const std::string& id);
	void removeColumn(const std::string& table, const std::string& field);
	void removeTable(const std::string& table);
	void writeRaw(const std::string& table, const std::string& text);

private:
	std::filesystem::path root;
	std::filesystem::path tables;
};
