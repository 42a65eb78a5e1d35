// Correct English of the shapes that edited prose showed rules flagging, one table per rule
// family, each sentence run as the engine checks text (real lexicon, tagger and chunker) with its
// rule switched on alone; and the slips those rules must still find.
#include <gtest/gtest.h>

#include <string>

#include "own_sentences.h"

namespace lexoran_core {
namespace {

using testing::OwnSentence;

struct Quiet {
    const char* rule;
    const char* text;
};

void expect_quiet(std::span<const Quiet> table) {
    linting::LintGroup group = testing::curated_group();
    for (const Quiet& row : table) {
        for (const auto& failure : testing::failures_of(group, OwnSentence{row.rule, "table", row.text, std::nullopt})) {
            ADD_FAILURE() << failure;
        }
    }
}

void expect_fixed(std::span<const std::pair<const char*, std::pair<const char*, const char*>>> table) {
    linting::LintGroup group = testing::curated_group();
    for (const auto& [rule, example] : table) {
        for (const auto& failure :
             testing::failures_of(group, OwnSentence{rule, "table", example.first, std::string(example.second)})) {
            ADD_FAILURE() << failure;
        }
    }
}

TEST(SweepFalseAlarms, Capitalization) {
    const Quiet quiet[] = {
        {"CapitalizePersonalPronouns", "Take the slice from i to j, for each i."},
        {"CapitalizePersonalPronouns", "Swap the elements i and j of the array."},
        {"SentenceCapitalization", "See How do I install a package? for a list of the commands."},
        {"SentenceCapitalization", "The FAQ covers these topics:\nthe packages that Debian ships and the tools that install them"},
        {"SentenceCapitalization", "The hook runs in three steps:\nit reads the list of the changed files.\nit checks each of the files in turn.\nthe last step writes the report."},
        {"SentenceCapitalization", "armhf: an alternative to armel for machines with a floating-point unit"},
        {"SentenceCapitalization", "The tool is fast. apt-get installs the packages you name."},
        {"SentenceCapitalization", "dpkg -l lists the packages that are installed on the system."},
        {"SentenceCapitalization", "os.path.join builds a path from the parts you give it."},
        // A program's name opening a sentence, as the subject of its verb or of its subcommand's.
        {"SentenceCapitalization", "The tool is old. aptitude can manage several versions of a package."},
        {"SentenceCapitalization", "cron recognizes some abbreviations which replace the first five fields."},
        {"SentenceCapitalization", "Go back to your changes. git status reveals the files that you changed."},
        {"SentenceCapitalization", "git reflog expire removes the entries older than this time."},
        {"SentenceCapitalization", "git diff-tree outputs a line with the commit ID when applicable."},
        {"SentenceCapitalization", "git clone, git fetch and git pull, but not git push, will also read it."},
        // A command named by a common word, used as a bare subject in the sentence before.
        {"SentenceCapitalization", "The shell honors the option, but test does not. test treats it as any other string."},
        // A numbered step, item or marker keeps its period inside the sentence.
        {"SentenceCapitalization", "Repack the public repository once in a while. Go back to step 5. and continue working."},
        {"SentenceCapitalization", "Sometimes the thing fixed in b.2. cannot be amended to the commit it fixes."},
        {"SentenceCapitalization", "The rights include these: i. the right to copy the work; and vii. other similar rights."},
        // A name that the sentence before wrote in lower case too.
        {"SentenceCapitalization",
         "All submodules except baz (foo, bar, bob) are active. foo due to its own flag and the others due to the pathspec."},
        // A mark of code glued to a word ends no sentence.
        {"SentenceCapitalization", "The forms differ. The r1^! notation includes commit r1 but excludes its parents."},
    };
    expect_quiet(quiet);
    const std::pair<const char*, std::pair<const char*, const char*>> fixed[] = {
        {"SentenceCapitalization",
         {"my sister works at the hospital near our house.", "My sister works at the hospital near our house."}},
        {"SentenceCapitalization", {"It rained. teh roads were wet.", "It rained. Teh roads were wet."}},
        // Inside an item, and after a line break that no list opened, a sentence is checked.
        {"SentenceCapitalization",
         {"The hook runs in two steps:\nit reads the files. then it checks each of them.",
          "The hook runs in two steps:\nit reads the files. Then it checks each of them."}},
        {"SentenceCapitalization",
         {"The hook reads the list of files.\nit checks each of the files in turn.",
          "The hook reads the list of files.\nIt checks each of the files in turn."}},
        {"SentenceCapitalization", {"It rained. people stayed at home all day.", "It rained. People stayed at home all day."}},
        {"SentenceCapitalization", {"tomorrow is the first day of the holidays.", "Tomorrow is the first day of the holidays."}},
        {"SentenceCapitalization", {"It rained. dad and mom are at home today.", "It rained. Dad and mom are at home today."}},
        {"CapitalizePersonalPronouns", {"Then i went home.", "Then I went home."}},
        // The same word after a determiner, or without a verb after it, is a word of the sentence.
        {"SentenceCapitalization",
         {"The test does not pass. test treats it as a string.", "The test does not pass. Test treats it as a string."}},
        {"SentenceCapitalization",
         {"It rained, but people stayed. people stay at home.", "It rained, but people stayed. People stay at home."}},
        {"SentenceCapitalization",
         {"We counted the sheep in the field to 5. then we went home.", "We counted the sheep in the field to 5. Then we went home."}},
        {"SentenceCapitalization", {"It works! then the tool stops at noon.", "It works! Then the tool stops at noon."}},
    };
    expect_fixed(fixed);
}

TEST(SweepFalseAlarms, DiscourseMarkers) {
    const Quiet quiet[] = {
        {"DiscourseMarkers", "Read How do I remove a package? however you reach it."},
        {"DiscourseMarkers", "See What is Debian? for example, or the other questions."},
        {"DiscourseMarkers", "However — normally you would never run it on its own."},
        {"DiscourseMarkers", "For example -- a short one -- the list below."},
    };
    expect_quiet(quiet);
    const std::pair<const char*, std::pair<const char*, const char*>> fixed[] = {
        {"DiscourseMarkers", {"However the tool never runs it alone.", "However, the tool never runs it alone."}},
    };
    expect_fixed(fixed);
}

TEST(SweepFalseAlarms, OrthographyOfNamesAndCode) {
    const Quiet quiet[] = {
        // A name its owner writes in lower case.
        {"OrthographicConsistency", "The answer was contributed by brian d foy and Ben Morrow."},
        // A function, a wildcard, a value an arrow maps, a term a colon defines.
        {"OrthographicConsistency", "The hex() and oct() functions make these conversions for you."},
        {"OrthographicConsistency", "The groups are named comp.os.linux.* on the news servers."},
        {"OrthographicConsistency", "The other transformations (hex -> oct, bin -> hex) are left as an exercise."},
        {"OrthographicConsistency",
         "The ports are these:\nmipsel: little-endian MIPS machines.\npowerpc: some IBM machines."},
        // A quotation in another language.
        {"OrthographicConsistency", "\"Der bestirnte Himmel über mir und das moralische Gesetz in mir\", he wrote."},
        {"OrthographicConsistency", "You will never get a better price. *Carpe diem*, babe!"},
        // A value of code, a string or a sound that the text names, a Latin tag, a command.
        {"OrthographicConsistency", "We fix our quoting: 'tom' => q(and jerry), and run it again."},
        {"OrthographicConsistency", "The string 'and jerry' was treated as two separate words."},
        {"OrthographicConsistency", "The motto is sometimes pronounced \"tim toady\" by its fans."},
        {"OrthographicConsistency", "Sic transit gloria Monday!"},
        {"OrthographicConsistency", "At last they stood on terra firma again."},
        {"OrthographicConsistency", "The commit ID is stored in a global extended pax header."},
        {"OrthographicConsistency", "The work of parsing is shared between yacc and the lexer."},
        {"OrthographicConsistency", "You can configure the path to firefox by setting browser.firefox.path."},
        {"RepeatedWords", "So so is good, very good; and yet it is not; it is but so so."},
        {"RepeatedWords", "The possible values are:\nsslv3\ntlsv1\ntlsv1.0\ntlsv1.1"},
    };
    expect_quiet(quiet);
    const std::pair<const char*, std::pair<const char*, const char*>> fixed[] = {
        {"OrthographicConsistency", {"We asked brian about it.", "We asked Brian about it."}},
        {"OrthographicConsistency", {"The best system is linux: it is free.", "The best system is Linux: it is free."}},
        {"OrthographicConsistency", {"It runs on linux and firefox.", "It runs on Linux and Firefox."}},
        {"OrthographicConsistency", {"We moved there in november.", "We moved there in November."}},
        {"OrthographicConsistency", {"He said \"we run linux at home\".", "He said \"we run Linux at home\"."}},
        {"OrthographicConsistency", {"We run *linux* at home.", "We run *Linux* at home."}},
        {"OrthographicConsistency", {"He said 'we run linux here'.", "He said 'we run Linux here'."}},
        {"OrthographicConsistency", {"It runs on many systems (linux among them).", "It runs on many systems (Linux among them)."}},
        {"OrthographicConsistency", {"You can run firefox by setting browser.path.", "You can run Firefox by setting browser.path."}},
        {"RepeatedWords", {"I was so so tired after the trip.", "I was so tired after the trip."}},
        {"RepeatedWords", {"Set it to tlsv1 tlsv1 for now.", "Set it to tlsv1 for now."}},
    };
    expect_fixed(fixed);
}

TEST(SweepFalseAlarms, WordsOfTechnicalProse) {
    const Quiet quiet[] = {
        {"SpellCheck", "The program reads stdin and writes to stdout and stderr."},
        {"SpellCheck", "Open a filehandle, check the pragma, and run it with sudo from cron."},
        {"SpellCheck", "Each worktree has its own reflog; the refspec names the packfile."},
        {"SpellCheck", "A PTR record maps an address to a name."},
        {"MassNouns", "The compiler turns the source into bytecodes."},
        {"NeedToNoun", "If you need to interface with a library, read its manual."},
        {"CompoundNouns", "The work tree holds the files; the pack file holds the objects."},
        // A subject and its verb, a noun and an adverb, an adjective and its noun, a name.
        {"CompoundNouns", "My foot falls asleep, its hour is now, and my car goes fast."},
        {"CompoundNouns", "It is a short listing of what happened. Save any open work first."},
        {"CompoundNouns", "Ensure the Night Light switch is on, then switch the switch back to on."},
        // Placeholders and settings named after what they hold.
        {"SplitWords", "Switch back to mybranch and merge the changes from mywork."},
        {"SplitWords", "The variable is mynetworks, and the defaults include nouser and nogroup."},
        // Inflections of a dictionary word that the dictionary lacks.
        {"SplitWords", "A backslashed bareword is quoted; backslashing it twice is an error."},
        // One of a run of flags.
        {"SplitWords", "The setting cooked is the same as brkint ignpar istrip icrnl ixon opost isig."},
        // A term that a list names, alone on its line.
        {"SplitWords", "Here are the details of the built-in formats:\noneline\nshort\nmedium"},
    };
    expect_quiet(quiet);
    const std::pair<const char*, std::pair<const char*, const char*>> fixed[] = {
        {"SplitWords", {"I saw thecat outside.", "I saw the cat outside."}},
        {"CompoundNouns", {"Read the guide lines of the project.", "Read the guidelines of the project."}},
        {"CompoundNouns", {"The bath room is upstairs.", "The bathroom is upstairs."}},
        {"SplitWords", {"We waited, but noone came.", "We waited, but no one came."}},
        // A flag on one side only leaves the slip a slip.
        {"SplitWords", {"The brkint noone uses is old.", "The brkint no one uses is old."}},
        {"SplitWords", {"The formats are these:\noneline and short", "The formats are these:\none line and short"}},
    };
    expect_fixed(fixed);
}

TEST(SweepFalseAlarms, SplitCompoundsAndPhrasalVerbs) {
    const Quiet quiet[] = {
        // A number that the second word labels; a verb that another verb joins.
        {"CompoundNouns", "For example, this will print out $foo every time line 53 is passed."},
        {"CompoundNouns", "Add more tests to make sure our patch works and doesn't create a bug."},
        // A label or a name inside the sentence.
        {"CompoundNouns", "In the Include drop-down list, select Back sides / left pages."},
        {"CompoundNouns", "Tasks scheduled during the Spring time change are skipped."},
        // Open forms as standard as their closed twins.
        {"CompoundNouns", "It also allows hiding the title bar and the menus."},
        {"CompoundNouns", "Send the files from your computer to your cell phone."},
        {"CompoundNouns", "If other video discs do not work correctly, see the guide."},
        {"CompoundNouns", "He laughed before the punch line."},
        // After a form of "be", a word that is no participle is the noun.
        {"PhrasalVerbAsCompoundNoun", "Allowed values here are checkout, rebase, merge or none."},
    };
    expect_quiet(quiet);
    const std::pair<const char*, std::pair<const char*, const char*>> fixed[] = {
        {"CompoundNouns", {"Read our guide lines and the notes first.", "Read our guidelines and the notes first."}},
        {"CompoundNouns", {"The typical boot strap process has four stages.", "The typical bootstrap process has four stages."}},
        {"CompoundNouns", {"The Bath room is upstairs.", "The Bathroom is upstairs."}},
        {"CompoundNouns", {"I met my latest girl friend in a store.", "I met my latest girlfriend in a store."}},
        {"PhrasalVerbAsCompoundNoun", {"Make sure the system is setup before you start.", "Make sure the system is set up before you start."}},
        {"PhrasalVerbAsCompoundNoun", {"Do not checkout the new working tree.", "Do not check out the new working tree."}},
    };
    expect_fixed(fixed);
}

TEST(SweepFalseAlarms, ListsAndAgreement) {
    const Quiet quiet[] = {
        // A pair inside one item of a list that writes the serial comma.
        {"OxfordComma", "It replaces refnames, paths, blob contents, commit and tag messages, names, and email addresses."},
        // The old singular takes forms of its own ("thou hast"), neither of the rule's.
        {"PronounVerbAgreement", "O head! thou has seen enough to split the planets."},
        {"MassNouns", "Use both an assertion and a negation in the pattern."},
        {"MassNouns", "Such a patch is rejected as a mistake (or a mischief)."},
        // A quoted label between the noun and the noun it modifies.
        {"MassNouns", "Send your comments in a plaintext \"Reply-All\" email to the list."},
    };
    expect_quiet(quiet);
    const std::pair<const char*, std::pair<const char*, const char*>> fixed[] = {
        {"OxfordComma", {"Bring apples, pears, and plums. Sell figs, dates and limes.", "Bring apples, pears, and plums. Sell figs, dates, and limes."}},
        {"PronounVerbAgreement", {"\"Elves!\" I says to him.", "\"Elves!\" I say to him."}},
        {"MassNouns", {"Application softwares may access the devices.", "Application software may access the devices."}},
        {"MassNouns", {"BIOS is a software \"layer\" of the board.", "BIOS is a program \"layer\" of the board."}},
    };
    expect_fixed(fixed);
}

}  // namespace
}  // namespace lexoran_core
