// Wire forms of the protocol records.
#include "protocol.h"

namespace quillmore_engine::protocol {

// Builds the JSON objects sent for findings; the list form calls the single form for each issue
// and keeps their order.
nlohmann::json to_json(const Issue& issue) {
    return nlohmann::json{
        {"start", issue.start},       {"end", issue.end},
        {"original", issue.original}, {"suggestions", issue.suggestions},
        {"kind", issue.kind},         {"category", issue.category},
        {"message", issue.message},   {"source", issue.source},
        {"severity", issue.severity},
    };
}

nlohmann::json to_json(const std::vector<Issue>& issues) {
    // Starting from an explicit array makes an empty list serialise as [] instead of null.
    nlohmann::json list = nlohmann::json::array();
    for (const Issue& issue : issues) list.push_back(to_json(issue));
    return list;
}

}  // namespace quillmore_engine::protocol
