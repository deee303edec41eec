// Whole runs on the small inputs that broke the library under the fuzz target:
// each must end as expected, render no field from a value that is not finite,
// and write no plot data when it stops.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include "driver/entry.hpp"
#include "driver_test_support.hpp"
#include "textio/io_failure.hpp"
#include "textio/render_probe.hpp"

namespace kerop {
namespace {

using driver_test::InputText;
using driver_test::read_file;
using driver_test::write_file;

struct Reproducer {
    const char* name;
    std::function<void(InputText&, std::string& cpt)> change;
    int status;                             // when the run ends normally
    std::optional<textio::IoError> failure;  // when it ends with the library's failure
    const char* report_text;                // a stop's message, or "" when none is expected
};

void PrintTo(const Reproducer& c, std::ostream* out) { *out << c.name; }

class FuzzReproducer : public driver_test::ScratchDirectory,
                       public ::testing::WithParamInterface<Reproducer> {};

TEST_P(FuzzReproducer, EndsAsExpectedWithFiniteFields) {
    const Reproducer& c = GetParam();
    InputText input;
    std::string cpt = "1 2\n10 5000\n20 6000\n";
    c.change(input, cpt);
    write_file("in.dat", input.text());
    write_file("cpt.dat", cpt);
    write_file("names.dat", driver_test::names_file("in.dat", "report.out", "plot.plt", "cpt.dat"));

    auto model = std::make_unique<Model>();
    textio::RunFiles files;
    std::ostringstream console_out;
    std::istringstream console_in;
    files.console.redirect(&console_out, &console_in);
    const std::size_t nonfinite_before = textio::nonfinite_fields_rendered();
    int status = 0;
    std::optional<textio::IoError> failure;
    try {
        run_pile_analysis(*model, files, status);
    } catch (const textio::IoFailure& f) {
        failure = f.kind;
        files.close_all();
    }
    EXPECT_EQ(textio::nonfinite_fields_rendered() - nonfinite_before, 0u);
    EXPECT_EQ(failure, c.failure) << console_out.str();
    if (c.failure) return;
    EXPECT_EQ(status, c.status);
    if (status == 1) {
        EXPECT_NE(read_file("report.out").find(c.report_text), std::string::npos) << c.report_text;
        EXPECT_EQ(read_file("plot.plt"), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FuzzReproducer,
    ::testing::Values(
        // Values near the range of a double overflow the capacity arithmetic
        // (tip area times bearing, the squared inner diameter, the factors).
        Reproducer{"TipAreaNearTheDoubleRange",
                   [](InputText& t, std::string&) { t.section = "0 1E308 24 23 29000000 60 5"; }, 0,
                   textio::IoError::bad_value, ""},
        Reproducer{"InnerDiameterSquaredOverflows",
                   [](InputText& t, std::string&) { t.section = "0 0 24 1E200 29000000 60 5"; }, 0, textio::IoError::bad_value,
                   ""},
        Reproducer{"FrictionFactorNearTheDoubleRange",
                   [](InputText& t, std::string&) { t.soil[1] = "0 0 1000 500 2 30 0 600 9000 1E308 1 0"; }, 0,
                   textio::IoError::bad_value, ""},
        Reproducer{"ConeResistanceNearTheDoubleRange",
                   [](InputText&, std::string& cpt) { cpt = "1 2\n10 5000\n20 1E308\n"; }, 0,
                   textio::IoError::bad_value, ""},
        Reproducer{"LargestSinglePrecisionValueStillReads",
                   [](InputText& t, std::string&) { t.section = "0 0 24 23 3.4E38 60 5"; }, 0, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kerop
