/*
 * Reads one stored example from JSON through a record built once, with both sentences required, so
 * an example cannot omit its correction.
 */
#include "linting/rule_examples.h"

namespace lexoran_core::linting {

void read_value(common::json::Reader& reader, StoredRuleExample& out) {
    namespace json = common::json;
    static const json::Record<StoredRuleExample> record("RuleExample", {
        json::required("text", &StoredRuleExample::text),
        json::required("corrected", &StoredRuleExample::corrected),
    });
    record.read(reader, out);
}

}  // namespace lexoran_core::linting
