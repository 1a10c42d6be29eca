#pragma once

// Filling texts from the design tables. A table text such as
// "是否花费{0}个钻石解锁新的办公室工位" gets its "{0}", "{1}" ... replaced by
// literal token replacement only: the text is never handed to a format engine,
// so braces, percent signs or "{0:x}" in data stay as they are and cannot
// misbehave. Named variables ("{cur}" or "{cur=0}" with a default) serve the
// labels whose package text carries template variables.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace toolkit {

class TextTemplate {
public:
	// Replaces every "{0}" with args[0], "{1}" with args[1], and so on.
	// Tokens without an argument stay untouched.
	static std::string fill(std::string_view text, const std::vector<std::string>& args);
	// Replaces "{name}" and "{name=default}" with the value of `name`, or with
	// the default when `name` has no value; other braces stay untouched.
	static std::string fillNamed(std::string_view text,
		const std::vector<std::pair<std::string, std::string>>& values);
};

} // namespace toolkit
