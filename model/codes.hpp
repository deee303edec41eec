// The codes of the input data file. The records keep each code as the integer
// read: the reader, the unit labels, the checks and the echo run before the stop
// that refuses a code outside its list, and that stop prints the value as given,
// so a code outside every enumerator must survive unchanged to there. The
// records' accessors give the code as its enum (a fixed int base holds any read
// value, so nothing is lost), and every decision asks those or the predicates.
//
// Which unit rule each stage uses:
// - the reader, the unit labels, the soil-depth check, the working inputs, the
//   echo and the setup stops run before the code stop and meet any code as read:
//   English conversions and texts for exactly 1 (english()); where a stage has an
//   SI branch of its own it is for exactly 2 (si()) and any other code takes
//   neither (water table from the unit weight, soil depth, modulus label);
//   otherwise any code but 1 takes the SI branch.
// - every stage after the stops (soil column, capacity methods, tables,
//   load-settlement) sees 1 or 2 only and asks english() alone; the soil column
//   still leaves the stress uncapped for a code that is neither (known_units()).
#pragma once

namespace kerop {

enum class UnitSystem : int { english = 1, si = 2 };

enum class PileType : int {
    steel_pipe = 1,  // or the non-tapered portion of a monotube
    timber = 2,
    precast_concrete = 3,
    raymond_step_taper = 4,
    raymond_uniform_taper = 5,
    h_pile = 6,
    monotube_taper = 7,
};

enum class PileEnd : int { open = 0, closed = 1 };

// Open-ended piles: the program compares plugged and unplugged tips, or the
// input fixes one of them.
enum class PlugCondition : int { computed = 0, plugged = 1, unplugged = 2 };

// 1 is tension; the echo and the methods take any other code as compression.
enum class LoadingType : int { compression = 0, tension = 1 };

enum class CriticalDepthOption : int { pile_diameters = 0, effective_stress = 1, user_depth = 2 };

// The ICP/MTD clay tip: any other code takes 9 su.
enum class ClayDrainage : int { undrained = 0, drained = 1 };

}  // namespace kerop
