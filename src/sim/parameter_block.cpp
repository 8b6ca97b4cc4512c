// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/parameter_block.h"

namespace sim {

ParameterBlock::ParameterBlock()
    : values_{{
          105, 140, 10,     // 401-403 mains: min and max phase voltage, settling time
          105, 5,   140, 3, // 404-407 generator under- and over-voltage with their delays
          5,                // 408 warm-up
          55,  5,   65,  3, // 409-412 generator under- and over-frequency with their delays
          100, 80,  10,     // 413-415 CT ratio (/5 A), maximum load, overload time
          3,   3,   5,      // 416-418 wait before start, start attempts, crank time
          150, 600,         // 419-420 crank cut-out: 1.50 bar, 600 rpm
          5,   2,   60,     // 421-423 generator settling, transfer interval, cool-down
          1,   0,   3,   5, // 424-427 input 1 emergency stop; input 2 low fuel after 5 s
          0,   0,   0,   0, // 428-431 inputs 3 and 4 disabled
          1,   5,   3,      // 432-434 outputs: choke, horn; choke time
          3,   98,  40,  5, // 435-438 PT100 sensor, maximum and pre-heat temperature, alarm delay
          3,   100, 5,      // 439-441 0-10 bar sensor, minimum 1.00 bar, alarm delay
          1,   110,         // 442-443 speed from the generator frequency; ring gear teeth
          220, 220,         // 444-445 VT primary and secondary: direct measurement
          1,   250,         // 446-447 maintenance warning on, every 250 h
      }} {}

} // namespace sim
