// SPDX-License-Identifier: MIT
#ifndef _POINT_H
#define _POINT_H

#include <SupportDefs.h>

class BRect;

// A position on a view or the screen, in floating-point pixels.
// clang-format off
class BPoint {
public:
	float				x = 0.0f;
	float				y = 0.0f;

	constexpr			BPoint() = default;
	constexpr			BPoint(float X, float Y) : x(X), y(Y) {}

			void		Set(float X, float Y) { x = X; y = Y; }
			void		ConstrainTo(BRect rect);
			void		PrintToStream() const;

			BPoint		operator+(const BPoint& other) const;
			BPoint		operator-(const BPoint& other) const;
			BPoint		operator-() const;
			BPoint&		operator+=(const BPoint& other);
			BPoint&		operator-=(const BPoint& other);
			bool		operator==(const BPoint& other) const;
			bool		operator!=(const BPoint& other) const;
};
// clang-format on

extern const BPoint B_ORIGIN;

#endif // _POINT_H
