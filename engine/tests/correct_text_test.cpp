// Correct writing that the curated rules once flagged (capitals, manuals full of paths and
// versions, tokens the text model joins), checked as check_fast checks it, and the slips in the
// same kinds of text that must still be caught.
#include "learner_errors.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quillmore_engine {
namespace {

using testing::curated_checker;
using testing::LearnerError;

void expect_clean(std::string_view text) {
    for (const auto& issue : curated_checker().check(text))
        ADD_FAILURE() << "\"" << text << "\" draws \"" << issue.original << "\": " << issue.message;
}

TEST(CorrectText, CapitalsAreLeftAlone) {
    for (std::string_view text : {
             "WELCOME TO NEW YORK AND PARIS",
             "I LIVE IN LONDON.",
             "UNIX AND LINUX SYSTEMS",
             "WE FLEW TO SOUTH AMERICA.",
             "HAPPY MOTHER'S DAY!",
             "THE LICENSE IS PROVIDED WITHOUT WARRANTY OF ANY KIND.",
             // Unknown capitals of two to five letters are acronyms.
             "Our CI runs on the LTS release over NFS.",
         }) {
        expect_clean(text);
    }
}

TEST(CorrectText, TechnicalTextIsNotProse) {
    for (std::string_view text : {
             "The pages live in /usr/share/man and ~/bin holds my scripts.",
             "Version v2.11.2 reads latin1 and writes utf8.",
             "Ask @nodejs/backporters before you call os.path.join on it.",
             "Edit /etc/apt/sources.list.d/debian.sources first.",
         }) {
        expect_clean(text);
    }
}

TEST(CorrectText, TokensTheTextJoinsAreWords) {
    for (std::string_view text : {
             "TL;DR: the Q&A moved to R&D.",
             "Fill in n/a where a field does not apply, y/n for the rest.",
             "The 4s and 5s are done.",
             "A naïve façade, or a naive facade.",
         }) {
        expect_clean(text);
    }
}

TEST(CorrectText, SlipsInTheSameTextsAreStillCaught) {
    const LearnerError rows[] = {
        // Capitals do not hide a misspelling, and its correction keeps them.
        {"I RECIEVE MAIL.", "RECIEVE", "RECEIVE", "I RECEIVE MAIL."},
        // Typos beside paths and versions.
        {"It is neccesary to edit /usr/share/man first.", "neccesary", "necessary",
         "It is necessary to edit /usr/share/man first."},
        {"The bug occured in v2.11.2 and latin1 files.", "occured", "occurred",
         "The bug occurred in v2.11.2 and latin1 files."},
        // Every member of a sub-group is registered.
        {"So may of you are here", "may of you", "many of you", "So many of you are here"},
        {"So may of them are here", "may of them", "many of them", "So many of them are here"},
        {"So may of us are here", "may of us", "many of us", "So many of us are here"},
        // A holiday without its apostrophe.
        {"Happy mothers day to you.", "mothers day", "Mother's Day", "Happy Mother's Day to you."},
        {"We met on valentines day.", "valentines day", "Valentine's Day", "We met on Valentine's Day."},
    };
    for (const auto& row : rows) testing::expect_learner_error(row);
}

}  // namespace
}  // namespace quillmore_engine
