// Tests that need an outside program (a D-Bus daemon, Xvfb) start their own. Where it cannot be
// started the test is skipped on a machine that has not been set up; in CI (CI=true), where
// bootstrap installs them all, it fails instead, so a missing package never passes unnoticed.
#pragma once

#include <gtest/gtest.h>

#include <QtGlobal>

#define QUILLMORE_REQUIRE(ready, what)                                                \
    do {                                                                              \
        if (ready) break;                                                             \
        if (qEnvironmentVariable("CI") == "true") FAIL() << "no " << what << " in CI"; \
        GTEST_SKIP() << "no " << what;                                                \
    } while (false)
