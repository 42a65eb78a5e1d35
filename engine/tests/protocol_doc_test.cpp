// docs/protocol.md against the command table: every command has its section there, every section
// names a command, and each section's example request decodes and names its own command.
#include "engine.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillmore_engine {
namespace {

// One example of a section: the request line and the reply line that follows it.
struct Example {
    std::string command;
    std::string request;
    std::string reply;  // empty when none follows
};

// The examples of every "### `name`" section, in the order they stand in the document.
std::vector<Example> examples(std::istream& doc) {
    std::vector<Example> found;
    std::optional<std::string> current;
    for (std::string line; std::getline(doc, line);) {
        if (line.rfind("### `", 0) == 0 && line.size() > 6 && line.back() == '`') {
            current = line.substr(5, line.size() - 6);
        } else if (line.rfind("## ", 0) == 0) {
            current.reset();
        } else if (current && line.rfind("    {", 0) == 0) {
            if (line.find("\"cmd\":") != std::string::npos) {
                found.push_back({*current, line.substr(4), ""});
            } else if (!found.empty() && found.back().command == *current && found.back().reply.empty()) {
                found.back().reply = line.substr(4);
            }
        }
    }
    return found;
}

// The example request lines of each section.
std::map<std::string, std::vector<std::string>> sections(std::istream& doc) {
    std::map<std::string, std::vector<std::string>> found;
    for (Example& example : examples(doc)) found[example.command].push_back(std::move(example.request));
    return found;
}

TEST(ProtocolDocument, HasASectionWithAnExampleForEveryCommandAndNoOther) {
    std::ifstream file(QUILLMORE_PROTOCOL_DOC);
    ASSERT_TRUE(file) << QUILLMORE_PROTOCOL_DOC;
    const auto documented = sections(file);
    const std::vector<std::string_view> names = Engine::command_names();
    for (std::string_view name : names) {
        auto section = documented.find(std::string(name));
        if (section == documented.end()) {
            ADD_FAILURE() << "no section for " << name;
            continue;
        }
        ASSERT_FALSE(section->second.empty()) << "no example request for " << name;
        for (const std::string& example : section->second) {
            auto request = protocol::decode_request(example);
            ASSERT_TRUE(request) << example << ": " << request.error().message;
            EXPECT_EQ(request->cmd, name) << example;
        }
    }
    for (const auto& [name, examples] : documented) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << "a section for no command: " << name;
    }
}

// Typed in the document's order on a new database, the examples of the commands that answer at
// once from the store give the replies shown, times aside.
TEST(ProtocolDocument, TheStoreExamplesTypedInOrderOnANewDatabaseGiveTheirReplies) {
    const std::set<std::string> answered_by_the_store = {
        "ping",        "status",      "store_reset_shown", "stats",      "profile",    "feedback",
        "add_word",    "list_words",  "remove_word",       "forget_sentences", "vocab_count", "vocab_profile"};
    std::ifstream file(QUILLMORE_PROTOCOL_DOC);
    ASSERT_TRUE(file) << QUILLMORE_PROTOCOL_DOC;
    testing::TempDir dir;
    auto replies = std::make_shared<std::vector<nlohmann::json>>();
    Engine engine = Engine::with_rules(dir.file("q.sqlite"), std::nullopt, std::nullopt,
                                       std::make_shared<ModelStatus>("no model configured"),
                                       [replies](const nlohmann::json& line) { replies->push_back(line); }, true);
    // The times of the latest answers are the clock's.
    const auto without_times = [](nlohmann::json reply) {
        if (reply.contains("stats")) {
            for (auto& recent : reply["stats"]["recent"]) recent.erase("ts");
        }
        return reply;
    };
    std::set<std::string> compared;
    for (const Example& example : examples(file)) {
        if (!answered_by_the_store.contains(example.command)) continue;
        ASSERT_FALSE(example.reply.empty()) << "no reply shown for " << example.request;
        replies->clear();
        engine.handle_line(example.request);
        ASSERT_EQ(replies->size(), 1u) << example.request;
        EXPECT_EQ(without_times(replies->front()), without_times(nlohmann::json::parse(example.reply)))
            << example.request;
        compared.insert(example.command);
    }
    EXPECT_EQ(compared, answered_by_the_store);
}

}  // namespace
}  // namespace quillmore_engine
