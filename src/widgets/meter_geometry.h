// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Pure geometry of the 180-degree meter: where the needle points and where the scale marks go.
// Angles are in degrees, counter-clockwise from the pivot's right-hand horizontal (the usual
// mathematical sense): 180 is the left end of the scale (value 0), 0 the right end (full scale).
namespace widgets::meter {

// How far past the full-scale end the needle may travel before it rests on its stop, in degrees.
inline constexpr double kOverTravelDegrees = 4.0;

// Needle angle for `value` on a scale from 0 to `fullScale`: 180 at 0, 0 at full scale, linear in
// between. Below 0 the needle rests at 180; above full scale at -kOverTravelDegrees. A full
// scale that is not positive leaves the needle at 180.
double needleAngle(double value, double fullScale);

// Whether the meter shows its overflow mark: the value lies beyond the full scale.
bool overflows(double value, double fullScale);

struct Tick {
  double value; // scale value at the mark
  double angle; // needle angle of that value
  bool major;   // a labelled step mark, else a sub-step mark
};

// Marks from 0 to `fullScale`, in increasing value: steps + 1 major marks (labelled) with
// subSteps - 1 minor marks between neighbours, i.e. each step is split into `subSteps` parts.
// Steps below 1 count as 1, sub-steps below 1 as 1; a full scale that is not positive gives none.
std::vector<Tick> scaleTicks(double fullScale, int steps, int subSteps);

// Label of a major mark: the value rounded to a whole number ("600", "3", "0").
std::string tickLabel(double value);

} // namespace widgets::meter
