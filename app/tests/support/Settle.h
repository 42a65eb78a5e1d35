// Waiting for what the app's worker threads send to the main thread: the event loop runs until
// the awaited state shows, for ten seconds at most by default.
#pragma once

#include <QTest>

#include <functional>

namespace quillmore::testing {

inline bool settle(const std::function<bool()>& done, int seconds = 10) { return QTest::qWaitFor(done, seconds * 1000); }

}  // namespace quillmore::testing
