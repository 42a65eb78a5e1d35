// The tuning switches reach the engine from the environment only in a tuning build; in any other
// a variable left in the learner's session changes nothing the learner is told.
#include "assist/natural.h"
#include "assist/tone.h"
#include "assist/tuning.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quillmore_engine::tuning {
namespace {

TEST(TuningSwitches, AreReadFromTheEnvironmentOnlyByATuningBuild) {
    setenv("QUILLMORE_NATURAL_MARGIN", "1.5", 1);
    setenv("QUILLMORE_SPOKEN_INSTRUCTION", "\xff", 1);
#ifdef QUILLMORE_TUNING
    EXPECT_EQ(switch_value("QUILLMORE_NATURAL_MARGIN"), "1.5");
    EXPECT_EQ(natural::Settings::from().margin, 1.5);
    EXPECT_EQ(switch_value("QUILLMORE_SPOKEN_INSTRUCTION"), std::nullopt) << "not UTF-8: counts as unset";
#else
    EXPECT_EQ(switch_value("QUILLMORE_NATURAL_MARGIN"), std::nullopt);
    EXPECT_EQ(natural::Settings::from().margin, 3.5);
    setenv("QUILLMORE_SPOKEN_INSTRUCTION", "Only verbs.", 1);
    EXPECT_EQ(tone::check_user_message("Hi", "spoken").find("Only verbs."), std::string::npos);
#endif
    unsetenv("QUILLMORE_NATURAL_MARGIN");
    unsetenv("QUILLMORE_SPOKEN_INSTRUCTION");
}

}  // namespace
}  // namespace quillmore_engine::tuning
