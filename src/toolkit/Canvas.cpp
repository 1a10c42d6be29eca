/*
 * Provides the default canvas behaviour: a nine-slice picture becomes up to nine plain picture
 * draws, and the layer calls do nothing, so cached parts are drawn directly.
 */
#include "toolkit/Canvas.h"

#include <algorithm>

namespace toolkit {

void Canvas::drawNineSlice(const Picture& picture, const Rect& dest, Color tint, bool gray)
{
	NineSlice s = picture.nineSlice.value_or(NineSlice{});
	float pw = static_cast<float>(picture.width);
	float ph = static_cast<float>(picture.height);
	// Corners shrink together when the destination is smaller than both
	// corners, so a tiny button still shows its rounded ends.
	float kx = std::min(1.0f, dest.width / std::max(1.0f, s.left + s.right));
	float ky = std::min(1.0f, dest.height / std::max(1.0f, s.top + s.bottom));
	float sx[4] = {0, s.left, pw - s.right, pw};
	float sy[4] = {0, s.top, ph - s.bottom, ph};
	// With 10-pixel corners and a destination 12 wide, kx is 0.6: each corner gets 6 pixels, both
	// inner edges meet at x + 6, and the empty middle column is skipped below.
	float dx[4] = {dest.x, dest.x + s.left * kx, dest.right() - s.right * kx, dest.right()};
	float dy[4] = {dest.y, dest.y + s.top * ky, dest.bottom() - s.bottom * ky, dest.bottom()};
	for (int row = 0; row < 3; ++row) {
		for (int col = 0; col < 3; ++col) {
			Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
			Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
			if (src.empty() || dst.empty())
				continue;
			drawPicture(picture, src, dst, tint, gray);
		}
	}
}

void Canvas::beginLayer(const void*)
{
}

void Canvas::endLayer()
{
}

} // namespace toolkit
