// Compiled rule-language expressions against the tokens of short texts: what each element
// matches, with whitespace significant and references sharing one instance.
#include <gtest/gtest.h>

#include "expr_support.h"
#include "fixture_dictionary.h"
#include "rill/parsing.h"
#include "rill/rill.h"

namespace lexoran_core {
namespace {

using testing::plain;
using testing::run_at;

using testing::kNone;

expr::BoxedExpr compiled(std::string_view text) {
    auto compiled = rill::rill_expr_to_expr(text);
    EXPECT_TRUE(compiled) << text << ": " << compiled.error().debug();
    return compiled ? std::move(compiled).value() : nullptr;
}

struct ExpressionCase {
    const char* expression;
    const char* text;
    std::size_t cursor;
    std::optional<Span> match;
};

void check(const ExpressionCase& c, const Document& document) {
    auto e = compiled(c.expression);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(run_at(*e, document, c.cursor), c.match) << c.expression << " over \"" << c.text << "\" at " << c.cursor;
}

TEST(RillCompiled, PlainElements) {
    const ExpressionCase cases[] = {
        // Words ignore ASCII case only; whitespace is a step of its own and takes the whole run.
        {"a lot", "A  LOT", 0, Span(0, 3)},
        {"a lot", "a\nlot", 0, Span(0, 3)},
        {"a lot", "a-lot", 0, kNone},
        {"alot", "a lot", 0, kNone},
        {"(a lot)", "a lot of", 0, Span(0, 3)},
        {"caf\u00e9", "CAF\u00c9", 0, kNone},
        // Punctuation compares as token kinds do.
        {"a, b", "a, b", 0, Span(0, 4)},
        {"a - b", "a - b", 0, Span(0, 5)},
        {"\u20ac", "\u20ac5", 0, Span(0, 1)},
        {"\u20ac", "\u00a35", 0, kNone},
        {"\"", "\"open", 0, Span(0, 1)},
        {"\"", "\"paired\"", 0, kNone},
        // "!" takes one token of any kind where its element does not match.
        {"!a", "a b", 0, kNone},
        {"!a", "a b", 1, Span(1, 2)},
        {"!a", "a b", 3, kNone},
        {"!(a b)", "a c", 0, Span(0, 1)},
        {"*", ",", 0, Span(0, 1)},
        {"*", ",", 1, kNone},
        // Alternatives take the longest match, the later one on ties.
        {"[a, (a lot)]", "a lot", 0, Span(0, 3)},
        {"[(a lot), a]", "a lot", 0, Span(0, 3)},
        {"[b, c]", "a", 0, kNone},
        // A filter reports the part its further items pick out of the first item's match.
        {"<(a lot of), lot>", "x a lot of", 2, Span(4, 5)},
        {"<(a lot of), (lot of), ( )>", "x a lot of", 2, Span(5, 6)},
        {"<(a lot), of>", "a lot of", 0, kNone},
        {"a [b, c] d", "a c d", 0, Span(0, 5)},
    };
    for (const auto& c : cases) check(c, plain(c.text));
}

DictWordMetadata tagged_verb(VerbFormFlags forms, std::optional<spell::WordId> derived_from = std::nullopt) {
    DictWordMetadata m;
    m.verb = VerbData{};
    m.verb->verb_form = forms;
    m.derived_from = derived_from;
    m.pos_tag = UPOS::VERB;
    return m;
}

TEST(RillCompiled, ElementsThatReadWordMetadata) {
    testing::FixtureDictionary dict;
    dict.add(U"walking", tagged_verb(VerbFormFlags::PROGRESSIVE, spell::WordId::from_word_chars(U"walk")));
    dict.add(U"walked", tagged_verb(VerbFormFlags::PRETERITE, spell::WordId::from_word_chars(U"walk")));
    dict.add(U"walk", tagged_verb(VerbFormFlags::LEMMA));
    DictWordMetadata dog;
    dog.noun = NounData{};
    dog.pos_tag = UPOS::NOUN;
    dict.add(U"dog", dog);
    // walking(0) walked(2) walk(4) dog(6) cat(8)
    auto doc = testing::parse_with(dict, "walking walked Walk dog cat");
    const ExpressionCase cases[] = {
        {"PROG", "", 0, Span(0, 1)},
        {"PROG", "", 2, kNone},
        {"prog", "", 0, kNone},
        {"$walk", "", 0, Span(0, 1)},
        {"$walk", "", 2, Span(2, 3)},
        {"$WALK", "", 4, Span(4, 5)},
        {"$walk", "", 6, kNone},
        {"NOUN", "", 6, Span(6, 7)},
        {"NOUN", "", 8, kNone},
        {"[NOUN, VERB]", "", 2, Span(2, 3)},
        {"VERB NOUN", "", 4, Span(4, 7)},
    };
    for (const auto& c : cases) check(c, doc);
    // Without metadata, "$" matches nothing, not even the word itself.
    check({"$walk", "walk", 0, kNone}, plain("walk"));
}

TEST(RillCompiled, ALoneExpressionResolvesNoReference) {
    auto e = rill::rill_expr_to_expr("a @b");
    ASSERT_FALSE(e);
    EXPECT_EQ(e.error().debug(), "UnableToResolveExpr(\"b\")");
    EXPECT_EQ(e.error().offset(), 2u);
    EXPECT_EQ(rill::rill_expr_to_expr("a 5").error().debug(), "UnsupportedToken(\"5\")");
}

TEST(RillCompiled, ReferencesShareTheDeclaredInstance) {
    auto ast = rill::parsing::parse_uncached("expr x a\nexpr main (@x @x)");
    ASSERT_TRUE(ast);
    rill::NamedExprs named;
    const auto& x = std::get<rill::AstStmtNode::DeclareExpr>(ast->stmts[0].value);
    named["x"] = expr::SharedExprPtr(std::move(x.expr.to_expr(named)).value());
    const auto& main = std::get<rill::AstStmtNode::DeclareExpr>(ast->stmts[1].value);
    auto compiled_main = main.expr.to_expr(named);
    ASSERT_TRUE(compiled_main);
    EXPECT_EQ(named["x"].use_count(), 3);
    EXPECT_EQ(run_at(**compiled_main, plain("a a"), 0), Span(0, 3));
}

}  // namespace
}  // namespace lexoran_core
