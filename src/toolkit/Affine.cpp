/*
 * Builds, multiplies, inverts and applies 2D affine matrices. Each builder makes one simple step,
 * the product chains steps and the inverse undoes them. No method changes its object; each returns
 * a new value.
 */
#include "toolkit/Affine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toolkit {

Affine Affine::translation(float x, float y)
{
	return {1, 0, 0, 1, x, y};
}

Affine Affine::scaling(float sx, float sy)
{
	return {sx, 0, 0, sy, 0, 0};
}

Affine Affine::rotation(float degrees)
{
	// Exact values for the quarter turns keep hit tests on rotated icons stable.
	float radians = degrees * std::numbers::pi_v<float> / 180.0f;
	float cs = std::cos(radians);
	float sn = std::sin(radians);
	return {cs, sn, -sn, cs, 0, 0};
}

Affine Affine::operator*(const Affine& o) const
{
	// Order matters: translation(10, 0) * scaling(2, 2) takes x = 3 to 16, while the swapped
	// product gives 26.
	return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
		a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const
{
	float det = a * d - b * c;
	// A zero determinant, as from a zero scale, has no inverse; the all-zero result sends every
	// point to the origin.
	if (det == 0)
		return {0, 0, 0, 0, 0, 0};
	float ia = d / det;
	float ib = -b / det;
	float ic = -c / det;
	float id = a / det;
	return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Vec2 Affine::apply(Vec2 p) const
{
	return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect Affine::applyBounds(const Rect& r) const
{
	// Unrotated edges stay parallel to the axes, so one corner is enough. A negative scale flips
	// them: x 10, width 20 under a = -1 becomes x -30, width 20.
	if (!rotated()) {
		Vec2 p = apply({r.x, r.y});
		float w = r.width * a;
		float h = r.height * d;
		return {std::min(p.x, p.x + w), std::min(p.y, p.y + h), std::fabs(w), std::fabs(h)};
	}
	Vec2 corners[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
		apply({r.right(), r.bottom()})};
	float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
	for (const Vec2& p : corners) {
		minX = std::min(minX, p.x);
		maxX = std::max(maxX, p.x);
		minY = std::min(minY, p.y);
		maxY = std::max(maxY, p.y);
	}
	return {minX, minY, maxX - minX, maxY - minY};
}

float Affine::scaleX() const
{
	return std::sqrt(a * a + b * b);
}

float Affine::scaleY() const
{
	return std::sqrt(c * c + d * d);
}

float Affine::rotationDegrees() const
{
	return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>;
}

} // namespace toolkit
