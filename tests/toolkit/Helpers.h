#pragma once

// Small builders shared by the toolkit tests: a root at design size, plain
// components of a given size, and in-memory packages.

#include <toolkit/Component.h>
#include <toolkit/ResourceSource.h>
#include <toolkit/Root.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testing_toolkit {

// The header of a PNG of the given size: enough for the package loader,
// which reads sizes only (pixels are the back end's business).
inline std::vector<uint8_t> pngHeader(int w, int h)
{
	std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
	for (int v : {w, h}) {
		b.push_back(static_cast<uint8_t>(v >> 24));
		b.push_back(static_cast<uint8_t>(v >> 16));
		b.push_back(static_cast<uint8_t>(v >> 8));
		b.push_back(static_cast<uint8_t>(v));
	}
	for (int i = 0; i < 9; ++i)
		b.push_back(0);
	return b;
}

template <class T = toolkit::Component>
std::unique_ptr<T> make(const std::string& name, float x, float y, float w, float h)
{
	auto c = std::make_unique<T>();
	c->setName(name);
	c->setPosition(x, y);
	c->setSize(w, h);
	return c;
}

// Steps a root in frames of dt until `seconds` have passed.
inline void run(toolkit::Root& root, float seconds, float dt = 1.0f / 60.0f)
{
	int frames = static_cast<int>(seconds / dt + 0.5f);
	for (int i = 0; i < frames; ++i)
		root.update(dt);
}

} // namespace testing_toolkit
