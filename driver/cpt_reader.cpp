// The CPT data file: an unused integer and the point count, then one
// (depth, cone resistance) record per point, stored as read.
#include "capacity/cpt_profile.hpp"
#include "driver/count_limit.hpp"
#include "driver/stages.hpp"

namespace kerop {

void read_cpt_data_file(Model& m, textio::RunFiles& files) {
    textio::LineReader& in = files.cpt.reader();
    CptProfile& c = m.cpt_profile;
    int unused = 0;
    in.read_free({unused, c.cpt_point_count});
    refuse_count_outside(in, "cpt_point_count", c.cpt_point_count, 0, max_cpt_points);
    for (int i = 1; i <= c.cpt_point_count; ++i) in.read_free({c.cpt_depth(i), c.cpt_cone_resistance(i)});
    c.depths_ascending = cpt_depths_ascending(c);
    files.cpt.close();
}

}  // namespace kerop
