// docs/protocol.md against the command table: every command has its section there, every section
// names a command, and each section's example request decodes and names its own command.
#include "engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace quillmore_engine {
namespace {

// The example request lines of each "### `name`" section, in the order they stand.
std::map<std::string, std::vector<std::string>> sections(std::istream& doc) {
    std::map<std::string, std::vector<std::string>> found;
    std::vector<std::string>* current = nullptr;
    for (std::string line; std::getline(doc, line);) {
        if (line.rfind("### `", 0) == 0 && line.size() > 6 && line.back() == '`') {
            current = &found[line.substr(5, line.size() - 6)];
        } else if (line.rfind("## ", 0) == 0) {
            current = nullptr;
        } else if (current != nullptr && line.rfind("    {\"id\":", 0) == 0 && line.find("\"cmd\":") != std::string::npos) {
            current->push_back(line.substr(4));
        }
    }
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

}  // namespace
}  // namespace quillmore_engine
