// docs/protocol.md against the command table: every command has its section there, every section
// names a command, each section's example request decodes and names its own command, and the
// sections that say a command runs the model are those of the table's model commands, and the
// examples of the commands that answer at once give the replies shown. The app's lists of the
// commands it waits minutes for and of those after which its windows reload are the table's too.
#include "engine.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quillmore_engine {
namespace {

// The line that opens the note of a command that runs the model.
constexpr std::string_view kRunsTheModel = "Runs the model:";

// One example of a section: the request line and the reply line that follows it.
struct Example {
    std::string command;
    std::string request;
    std::string reply;  // empty when none follows
};

// Calls line(command, text) for each line of the text of every "### `command`" section.
void for_each_section_line(std::istream& doc, const std::function<void(const std::string&, const std::string&)>& line) {
    std::optional<std::string> current;
    for (std::string text; std::getline(doc, text);) {
        if (text.rfind("### `", 0) == 0 && text.size() > 6 && text.back() == '`') {
            current = text.substr(5, text.size() - 6);
        } else if (text.rfind("## ", 0) == 0) {
            current.reset();
        } else if (current) {
            line(*current, text);
        }
    }
}

// The examples of every section, in the order they stand in the document.
std::vector<Example> examples(std::istream& doc) {
    std::vector<Example> found;
    for_each_section_line(doc, [&found](const std::string& command, const std::string& line) {
        if (line.rfind("    {", 0) != 0) return;
        if (line.find("\"cmd\":") != std::string::npos) {
            found.push_back({command, line.substr(4), ""});
        } else if (!found.empty() && found.back().command == command && found.back().reply.empty()) {
            found.back().reply = line.substr(4);
        }
    });
    return found;
}

// The sections whose text has a line that starts with the marker of a command that runs the model.
std::set<std::string> model_sections(std::istream& doc) {
    std::set<std::string> found;
    for_each_section_line(doc, [&found](const std::string& command, const std::string& line) {
        if (line.rfind(kRunsTheModel, 0) == 0) found.insert(command);
    });
    return found;
}

// The text literals of one of the app's lists of commands: the braces after its name.
std::optional<std::set<std::string>> app_commands(std::istream& source, std::string_view list_name) {
    const std::string text{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
    const std::size_t list = text.find(std::string(list_name) + " = {");
    if (list == std::string::npos) return std::nullopt;
    const std::size_t end = text.find('}', list);
    if (end == std::string::npos) return std::nullopt;
    std::set<std::string> names;
    for (std::size_t open = text.find('"', list); open < end; open = text.find('"', open)) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string::npos || close > end) return std::nullopt;
        names.insert(text.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return names;
}

std::set<std::string> name_set(const std::vector<std::string_view>& names) {
    return {names.begin(), names.end()};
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

TEST(ProtocolDocument, SaysOfTheTablesModelCommandsAndOfNoOtherThatTheyRunTheModel) {
    std::ifstream file(QUILLMORE_PROTOCOL_DOC);
    ASSERT_TRUE(file) << QUILLMORE_PROTOCOL_DOC;
    EXPECT_EQ(model_sections(file), name_set(Engine::model_command_names()));
}

// The app's list of that name holds the table's commands of its kind and no other.
void expect_app_list(std::string_view list, const std::vector<std::string_view>& table) {
    std::ifstream file(QUILLMORE_APP_ENGINE_CLIENT);
    ASSERT_TRUE(file) << QUILLMORE_APP_ENGINE_CLIENT;
    const auto listed = app_commands(file, list);
    ASSERT_TRUE(listed) << "no " << list << " list in " << QUILLMORE_APP_ENGINE_CLIENT;
    EXPECT_EQ(*listed, name_set(table)) << list;
}

TEST(AppEngineClient, WaitsForTheModelCommandsOfTheTableAndOnlyThem) {
    expect_app_list("kModelCommands", Engine::model_command_names());
}

TEST(AppEngineClient, ReloadsItsWindowsAfterTheWritingCommandsOfTheTableAndOnlyThem) {
    expect_app_list("kWritingCommands", Engine::writing_command_names());
}

// Typed in the document's order on a new database, the examples of the commands that answer at
// once (every command but the model ones and the listed few) give the replies shown, times aside.
TEST(ProtocolDocument, TheStoreExamplesTypedInOrderOnANewDatabaseGiveTheirReplies) {
    // The practice examples follow a learner's history that the examples before them do not
    // build, and the scenarios' example shows one of them; a new command's example is compared.
    const std::set<std::string> not_compared = {"practice_preview", "practice_session", "practice_answer",
                                                "chat_scenarios"};
    std::set<std::string> answered_at_once;
    for (std::string_view name : Engine::command_names()) {
        if (!not_compared.contains(std::string(name))) answered_at_once.emplace(name);
    }
    for (std::string_view name : Engine::model_command_names()) answered_at_once.erase(std::string(name));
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
        reply.erase("us");
        return reply;
    };
    std::set<std::string> compared;
    for (const Example& example : examples(file)) {
        if (!answered_at_once.contains(example.command)) continue;
        ASSERT_FALSE(example.reply.empty()) << "no reply shown for " << example.request;
        replies->clear();
        engine.handle_line(example.request);
        ASSERT_EQ(replies->size(), 1u) << example.request;
        EXPECT_EQ(without_times(replies->front()), without_times(nlohmann::json::parse(example.reply)))
            << example.request;
        compared.insert(example.command);
    }
    EXPECT_EQ(compared, answered_at_once);
}

}  // namespace
}  // namespace quillmore_engine
