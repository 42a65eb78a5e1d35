// Parsing rule texts: the lexer, expression elements and their optimisation, statements, and
// the errors with their places. Trees are written compactly: 'word', ws (whitespace), PROG,
// Tags(...), $word, @name, *, Punct(Kind), !x, (sequence), [alternatives], <filter>.
#include <gtest/gtest.h>

#include <string>

#include "common/utf8.h"
#include "rill/optimize.h"
#include "rill/parsing.h"
#include "text/utf8_text.h"
#include "token_description.h"

namespace lexoran_core {
namespace {

using rill::AstExprNode;
using rill::AstStmtNode;
using rill::parsing::parse_expr_str;
using rill::parsing::parse_uncached;

// Declared ahead because describe and describe_items call each other to walk nested nodes.
std::string describe(const AstExprNode& node);

// The separator goes before every item except the first, so an empty list gives an empty string
// and shows up as "()" or "[]".
std::string describe_items(const std::vector<AstExprNode>& items, const char* separator) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? separator : "") + describe(items[i]);
    return out;
}

// Tries the node kinds one after another and recurses into those that hold other nodes. A kind
// that has no branch here ends as "?", so a newly added one shows up as a mismatch in the expected
// trees and not as a compile error.
std::string describe(const AstExprNode& node) {
    using N = AstExprNode;
    if (node.is<N::Whitespace>()) return "ws";
    if (node.is<N::Progressive>()) return "PROG";
    if (node.is<N::Anything>()) return "*";
    if (const auto* n = node.get_if<N::Tags>()) {
        std::string out = "Tags(";
        // Tags are written in their stored order, so the expected trees also check that merging
        // keeps the order of the source.
        for (std::size_t i = 0; i < n->tags.size(); ++i) out += (i ? " " : "") + std::string(name(n->tags[i]));
        return out + ")";
    }
    if (const auto* n = node.get_if<N::Literal>()) return "'" + common::utf8::encode(n->chars) + "'";
    if (const auto* n = node.get_if<N::Derived>()) return "$" + common::utf8::encode(n->chars);
    if (const auto* n = node.get_if<N::Reference>()) return "@" + n->name;
    if (const auto* n = node.get_if<N::Punct>()) {
        std::string out = std::string("Punct(") + testing::punctuation_name(n->value.kind());
        // Currency signs share one punctuation kind, so the number of the currency is added to
        // tell them apart.
        if (n->value.kind() == Punctuation::Currency) out += " " + std::to_string(static_cast<int>(n->value.currency_value()));
        return out + ")";
    }
    if (const auto* n = node.get_if<N::Not>()) return "!" + describe(*n->inner);
    if (const auto* n = node.get_if<N::Seq>()) return "(" + describe_items(n->items, " ") + ")";
    if (const auto* n = node.get_if<N::Alternatives>()) return "[" + describe_items(n->items, ", ") + "]";
    if (const auto* n = node.get_if<N::FilterList>()) return "<" + describe_items(n->items, ", ") + ">";
    return "?";
}

// Returns the tree or, on failure, the described error with its place, so one string comparison
// covers both. The flag decides whether the tree is shown as written or after optimisation.
std::string parsed(std::string_view text, bool optimise) {
    auto root = parse_expr_str(text, optimise);
    if (!root) return root.error().describe(decode_utf8_lossy(text));
    return describe(*root);
}

TEST(RillLexer, BracketsAreAlwaysOpeningBrackets) {
    auto chars = decode_utf8_lossy("[a-z] $x #  \t\n\n\u201c@*");
    auto tokens = rill::parsing::lex(chars);
    // Copied into a plain vector of tokens for testing::describe, which is a different function
    // from the describe for trees above.
    std::vector<Token> as_tokens(tokens.begin(), tokens.end());
    // A tab is a token of its own, apart from the two spaces before it, and is itself described as
    // "Space 2". The two newlines are joined into one token.
    EXPECT_EQ(testing::describe(as_tokens, chars),
              (testing::Described{{"OpenSquare", "["},
                                  {"Word", "a"},
                                  {"Hyphen", "-"},
                                  {"Word", "z"},
                                  {"CloseSquare", "]"},
                                  {"Space 1", " "},
                                  {"Currency", "$"},
                                  {"Word", "x"},
                                  {"Space 1", " "},
                                  {"Hash", "#"},
                                  {"Space 2", "  "},
                                  {"Space 2", "\t"},
                                  {"Newline 2", "\n\n"},
                                  {"Quote", "\u201c"},
                                  {"At", "@"},
                                  {"Asterisk", "*"}}));
    // The plain-English lexer reads the same bracket run as one token.
    EXPECT_EQ(testing::lexed("[a-z]").front().first, "Bracketed");
}

TEST(RillElements, ParseAsWritten) {
    struct Row {
        const char* text;
        const char* tree;
    };
    // The root is a sequence even for a single element, hence the outer parentheses in each tree.
    // Inside square brackets, whitespace around items is dropped and a trailing comma adds no
    // item. Tag names and PROG count only in full capitals; "noun" and "Noun" are ordinary words.
    // Closing brackets with no opening one before them are read as punctuation.
    const Row rows[] = {
        {"a b", "('a' ws 'b')"},
        {"a  b", "('a' ws 'b')"},
        {"NOUN noun Noun PROG prog Prog", "(Tags(NOUN) ws 'noun' ws 'Noun' ws PROG ws 'prog' ws 'Prog')"},
        {"$walk @name * !a", "($walk ws @name ws * ws !'a')"},
        {"!!a", "(!!'a')"},
        {"(a b)", "(('a' ws 'b'))"},
        {"[a, (b c), ]", "(['a', ('b' ws 'c')])"},
        {"[ a ,b]", "(['a', 'b'])"},
        {"[]", "([])"},
        {"<(a b), b>", "(<('a' ws 'b'), 'b'>)"},
        {", . ) ] > \" \u20ac", "(Punct(Comma) ws Punct(Period) ws Punct(CloseRound) ws Punct(CloseSquare) ws "
                                "Punct(GreaterThan) ws Punct(Quote) ws Punct(Currency 2))"},
        {"(a (b) c)", "(('a' ws ('b') ws 'c'))"},
        {"[[a, b], c]", "([['a', 'b'], 'c'])"},
        {"", "()"},
    };
    for (const auto& row : rows) EXPECT_EQ(parsed(row.text, false), row.tree) << row.text;
}

TEST(RillElements, Optimised) {
    struct Row {
        const char* text;
        const char* tree;
    };
    // Groups of one item are replaced by that item, and alternatives made up only of tags become
    // one tag set. "[NOUN, (VERB)]" needs both steps: "(VERB)" is unwrapped first, and then the
    // two tags can merge. "[NOUN, (ADJ VERB)]" stays a list, because its second item is a sequence
    // of three steps. Empty groups have no item to take their place and are kept.
    const Row rows[] = {
        // Whitespace between words is kept: a sequence of three steps.
        {"a b", "('a' ws 'b')"},
        {"[NOUN, VERB, ADJ]", "Tags(NOUN VERB ADJ)"},
        {"[NOUN, (ADJ VERB)]", "[Tags(NOUN), (Tags(ADJ) ws Tags(VERB))]"},
        {"(word)", "'word'"},
        {"((word))", "'word'"},
        {"!(word)", "!'word'"},
        {"!(!(a))", "!!'a'"},
        {"[(a)]", "'a'"},
        {"[NOUN, (VERB)]", "Tags(NOUN VERB)"},
        {"[a, (b)] c", "(['a', 'b'] ws 'c')"},
        // The items of a filter are left as written.
        {"<(a), (b)>", "<('a'), ('b')>"},
        {"[]", "[]"},
        {"()", "()"},
    };
    for (const auto& row : rows) EXPECT_EQ(parsed(row.text, true), row.tree) << row.text;
}

TEST(RillElements, MergingTagNamesIsNotReportedAsAChange) {
    auto root = parse_expr_str("[NOUN, VERB]", false);
    ASSERT_TRUE(root);
    // This reference points into the root's own item list. Optimising the root below may replace
    // that list, so the reference must not be used after that.
    auto& alternatives = root->get_if<AstExprNode::Seq>()->items.front();
    // The result is false although the tree does change, as the next check shows, so false does
    // not prove that the node was left alone.
    EXPECT_FALSE(rill::optimize_expr(alternatives));
    EXPECT_EQ(describe(alternatives), "Tags(NOUN VERB)");
    // The root is now a sequence holding a single tag set, so it is unwrapped, and that does count
    // as a change. The second call finds nothing left to do.
    EXPECT_TRUE(rill::optimize_expr(*root));
    EXPECT_FALSE(rill::optimize_expr(*root));
}

TEST(RillElements, Errors) {
    struct Row {
        const char* text;
        const char* error;
    };
    // An unmatched bracket is reported where it opens, and the innermost one wins: in "a [b, (c]"
    // that is the "(" in column 7, since the "]" does not close it. A missing comma is reported at
    // the item that should have followed it, column 4 in "[a b]". Running out of input points one
    // past the end, so the three characters of "a !" give column 4.
    const Row rows[] = {
        {"a 5", "UnsupportedToken(\"5\") at line 1, column 3"},
        {"the 1990s", "UnsupportedToken(\"1990s\") at line 1, column 5"},
        {"a\nb", "UnsupportedToken(\"\\n\") at line 1, column 2"},
        {"(a b", "UnmatchedBrace at line 1, column 1"},
        {"a [b, (c]", "UnmatchedBrace at line 1, column 7"},
        {"a <b", "UnmatchedBrace at line 1, column 3"},
        {"[a b]", "ExpectedComma at line 1, column 4"},
        {"[(a b) c]", "ExpectedComma at line 1, column 8"},
        {"a !", "EndOfInput at line 1, column 4"},
        {"a @", "EndOfInput at line 1, column 4"},
        {"$", "EndOfInput at line 1, column 2"},
    };
    for (const auto& row : rows) EXPECT_EQ(parsed(row.text, true), row.error) << row.text;
}

// ---- Statements.

std::string error_of(std::string_view text) {
    // Calls parse_uncached so that each text is really parsed here and no result comes from the
    // shared cache.
    auto ast = parse_uncached(text);
    if (ast) return "parsed";
    return ast.error().describe(decode_utf8_lossy(text));
}

TEST(RillStatements, EachLineIsOneStatement) {
    auto ast = parse_uncached(
        "  # a comment\n"
        "\n"
        "expr main (a couple)\n"
        "let message \"The \\\"a\\\" word.\"   \n"
        "  let becomes [\"one\", \"two\",]\n"
        "let empty []\n"
        "test \"in\" \u201cout\u201d\n"
        "allows \"fine\"\n"
        "\n\n");
    ASSERT_TRUE(ast) << ast.error().debug();
    // Blank lines produce no statement: one comment, one expression, three variables, one test and
    // one allows make seven. The checks below pick statements by these positions.
    ASSERT_EQ(ast->stmts.size(), 7u);
    EXPECT_EQ(ast->stmts[0].get_if<AstStmtNode::Comment>()->text, "# a comment");
    // The offset skips the two spaces of indentation, so errors and lookups point at the statement
    // itself.
    EXPECT_EQ(ast->stmts[0].offset, 2u);
    const auto* main = ast->stmts[1].get_if<AstStmtNode::DeclareExpr>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->name, "main");
    EXPECT_EQ(describe(main->expr), "('a' ws 'couple')");
    // Escapes stay in the text as written.
    EXPECT_EQ(*ast->get_variable_value("message")->text(), "The \\\"a\\\" word.");
    const auto* becomes = ast->get_variable_value("becomes")->list();
    ASSERT_NE(becomes, nullptr);
    // The trailing comma in the list must not add an empty third item.
    ASSERT_EQ(becomes->size(), 2u);
    EXPECT_EQ(*(*becomes)[1].text(), "two");
    EXPECT_TRUE(ast->get_variable_value("empty")->list()->empty());
    const auto* test = ast->stmts[5].get_if<AstStmtNode::Test>();
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->text, "in");
    // The corrected text stands in curly quotes while the first text has straight ones; both
    // styles end up without their quotes.
    EXPECT_EQ(test->corrected, "out");
    EXPECT_EQ(ast->stmts[6].get_if<AstStmtNode::Allows>()->text, "fine");
    // A variable that was not declared gives a null pointer, so a caller must test the result
    // before reading a text or list from it.
    EXPECT_EQ(ast->get_variable_value("kind"), nullptr);
}

TEST(RillStatements, QuotedTexts) {
    struct Row {
        const char* line;
        const char* text;
    };
    // A backslash takes the next character with it when the closing quote is looked for. In "a \"
    // b" the inner quote therefore does not end the text, while after "ends \\" the second
    // backslash is already used up and the quote does close. Both backslashes stay in the value. A
    // curly opening quote may be closed by a straight one, and "#" and brackets have no special
    // meaning inside quotes.
    const Row rows[] = {
        {"let v \"plain\"", "plain"},
        {"let v \"\"", ""},
        {"let v    \"after spaces\"", "after spaces"},
        {"let v \"a \\\" b\"", "a \\\" b"},
        {"let v \"ends \\\\\"", "ends \\\\"},
        {"let v \u201ccurly\"", "curly"},
        {"let v \"it's [odd] #1, isn't it?\"", "it's [odd] #1, isn't it?"},
    };
    for (const auto& row : rows) {
        auto ast = parse_uncached(row.line);
        ASSERT_TRUE(ast) << row.line << ": " << ast.error().debug();
        EXPECT_EQ(*ast->get_variable_value("v")->text(), row.text) << row.line;
    }
}

TEST(RillStatements, TheLastDeclarationOfAVariableWins) {
    auto ast = parse_uncached("let message \"first\"\nlet message \"second\"\nlet other \"x\"");
    ASSERT_TRUE(ast);
    EXPECT_EQ(*ast->get_variable_value("message")->text(), "second");
    // The first line is 19 characters long and its newline makes 20, so this is the start of the
    // second declaration, the same one the value was read from.
    EXPECT_EQ(ast->get_variable_stmt("message")->offset, 20u);
}

TEST(RillStatements, Errors) {
    struct Row {
        const char* text;
        const char* error;
    };
    // The statement kinds differ in what may follow them. "let" with a text accepts trailing
    // spaces but no further token, "let" with a list ignores the rest of the line, and "allows"
    // and "test" reject even one space. An unclosed text is reported at its opening quote after
    // "let", but as the end of input after "allows". Columns count characters, not bytes: the
    // accented letters on the first line do not shift the column 7 reported on the second. A
    // newline never counts as the space between a keyword and its name.
    const Row rows[] = {
        {"exprs main a", "UnexpectedToken(\"exprs\") at line 1, column 1"},
        {"Expr main a", "UnexpectedToken(\"Expr\") at line 1, column 1"},
        {"5 main a", "UnsupportedToken(\"5\") at line 1, column 1"},
        {"(a b)", "UnsupportedToken(\"(\") at line 1, column 1"},
        {"expr main a\nexpr other 7", "UnsupportedToken(\"7\") at line 2, column 12"},
        {"expr\tmain a", "parsed"},
        {"expr,main a", "UnexpectedToken(\",\") at line 1, column 5"},
        {"expr main\nexpr x a", "UnexpectedToken(\"\\n\") at line 1, column 10"},
        {"expr\nmain a", "UnexpectedToken(\"\\n\") at line 1, column 5"},
        {"expr", "EndOfInput at line 1, column 5"},
        {"let", "EndOfInput at line 1, column 4"},
        {"let x \"a\" \"b\"", "UnexpectedToken(\"\\\"\") at line 1, column 11"},
        {"let x \"a\"   ", "parsed"},
        {"let x \"a\" b", "UnexpectedToken(\"b\") at line 1, column 11"},
        {"let x \"unclosed", "UnexpectedToken(\"\\\"\") at line 1, column 7"},
        {"let x unquoted", "UnexpectedToken(\"unquoted\") at line 1, column 7"},
        {"let x \\", "UnexpectedToken(\"\\\\\") at line 1, column 7"},
        {"let \u00e9t\u00e9 \"a\"\nlet x \u00e9", "UnexpectedToken(\"\u00e9\") at line 2, column 7"},
        {"let x,\"a\"", "UnexpectedToken(\",\") at line 1, column 6"},
        {"let x [\"a\" \"b\"]", "ExpectedComma at line 1, column 12"},
        {"let x [\"a\", b]", "UnexpectedToken(\"b\") at line 1, column 13"},
        {"let x [\"a\"", "UnmatchedBrace at line 1, column 7"},
        {"let x [\"a\"] ignored", "parsed"},
        {"let x \n", "UnexpectedToken(\"\\n\") at line 1, column 7"},
        {"allows \"a\"", "parsed"},
        {"allows \"a\" ", "UnexpectedToken(\" \") at line 1, column 11"},
        {"allows \"a\"\nallows \"b\"", "parsed"},
        {"allows a", "UnexpectedToken(\"a\") at line 1, column 8"},
        {"allows", "EndOfInput at line 1, column 7"},
        {"allows \"a", "EndOfInput at line 1, column 10"},
        {"test \"a\" \"b\"", "parsed"},
        {"test \"a\"\"b\"", "UnexpectedToken(\"\\\"\") at line 1, column 9"},
        {"test \"a\" \"b\" ", "UnexpectedToken(\" \") at line 1, column 13"},
        {"test \"a\" \"b\"c", "UnexpectedToken(\"c\") at line 1, column 13"},
        {"test \"a\"", "EndOfInput at line 1, column 9"},
        {"test \"a\" ", "EndOfInput at line 1, column 10"},
        {"expr main a\nlet message \"m\"\nlet x [\"a\" \"b\"]\nexpr x b", "ExpectedComma at line 3, column 12"},
    };
    // The offending text is printed with a mismatch because many rows expect the same error kind
    // and differ only in the column.
    for (const auto& row : rows) EXPECT_EQ(error_of(row.text), row.error) << row.text;
}

}  // namespace
}  // namespace lexoran_core
