#!/usr/bin/env python3
"""Checks that scripts/failure-lines names exactly the tests that failed in a ctest output log,
whatever their names hold, each with the lines that say why."""
import os
import subprocess
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "failure-lines")

# A ctest log (--output-on-failure -j) of one test of each outcome, as ctest 3.25 writes it; the
# passed, skipped and disabled ones carry the words of failed statuses in their names.
LOG = textwrap.dedent("""\
    Test project /tmp/build

        Start 1: Parse.AFailedLineIsKept
        Start 2: Store.AWriteFails
    1/9 Test #1: Parse.AFailedLineIsKept ..........   Passed    0.05 sec
        Start 3: Overlay.ATimeoutStopsTheLayout
    2/9 Test #2: Store.AWriteFails ................***Failed    0.07 sec
    [ RUN      ] Store.AWriteFails
    store_test.cpp:12: Failure
    Expected equality of these values:
    [  FAILED  ] Store.AWriteFails (1 ms)

    3/9 Test #3: Overlay.ATimeoutStopsTheLayout ...   Passed    0.10 sec
    Unable to find executable: /build/missing_test
    4/9 Test #4: missing_test .....................
    ***Not Run   0.00 sec
    5/9 Test #5: Crash.OnAnExceptionItLogs ........***Exception: SegFault  0.06 sec

    6/9 Test #6: Abort.ExceptionAbortsIt ..........Subprocess aborted***Exception:   0.04 sec
    terminate called after throwing an instance of 'std::runtime_error'
      what():  no database

    7/9 Test #7: Skipped.FailedServiceSkips .......***Skipped   0.01 sec
    8/9 Test #8: Disabled.FailedOnce ..............***Not Run (Disabled)   0.00 sec
    9/9 Test #9: slow_e2e .........................***Timeout 120.12 sec
    FAIL: the window never appeared

    50% tests passed, 5 tests failed out of 8

    The following tests FAILED:
    \t  2 - Store.AWriteFails (Failed)
    """)

EXPECTED = textwrap.dedent("""\
    --- Store.AWriteFails (***Failed 0.07 sec)
        store_test.cpp:12: Failure
        Expected equality of these values:
        [  FAILED  ] Store.AWriteFails (1 ms)
    --- missing_test (***Not Run 0.00 sec)
        (no failure line; see its whole output above)
    --- Crash.OnAnExceptionItLogs (***Exception: SegFault 0.06 sec)
        (no failure line; see its whole output above)
    --- Abort.ExceptionAbortsIt (Subprocess aborted***Exception: 0.04 sec)
        terminate called after throwing an instance of 'std::runtime_error'
          what():  no database
    --- slow_e2e (***Timeout 120.12 sec)
        FAIL: the window never appeared
    """)


class FailureLines(unittest.TestCase):
    def test_names_the_failed_tests_only_with_their_lines(self):
        with tempfile.NamedTemporaryFile("w", suffix=".log") as log:
            log.write(LOG)
            log.flush()
            out = subprocess.run([SCRIPT, log.name], capture_output=True, text=True, check=True).stdout
        self.assertEqual(out, EXPECTED)


if __name__ == "__main__":
    unittest.main()
