// The grammar library's one tagger and each thread's chunker, built from the embedded data
// on first use.
#pragma once

#include <memory>

#include "chunker/cached_chunker.h"
#include "tagger/brill_tagger.h"
#include "tagger/cached_tagger.h"

namespace lexoran_tagger {

// The shared tagger. The first caller builds it while others wait; a table that does not
// decode throws std::runtime_error with the reader's message, on this and every later call.
std::shared_ptr<const lexoran_pos_utils::BrillTagger> BRILL_TAGGER();

// This thread's sentence cache in front of the shared tagger, built on the thread's first call
// and released when the thread ends. An undecodable table throws as BRILL_TAGGER does.
std::shared_ptr<lexoran_pos_utils::CachedTagger> CACHED_TAGGER();

// This thread's cached chunker over the network, built on the thread's first call and released
// when the thread ends. The network itself is read-only and built once for every thread.
// Undecodable data throws std::runtime_error.
std::shared_ptr<lexoran_pos_utils::CachedChunker> NEURAL_CHUNKER();

// Builds the shared tagger and the chunker's network now, so that the first text tagged does
// not wait for them; a program calls it on a thread of its own while it starts. Throws as the
// builders do.
void prepare();

}  // namespace lexoran_tagger
