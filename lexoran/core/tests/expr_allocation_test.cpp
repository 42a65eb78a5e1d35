// Matching allocates nothing: expressions built once are run over a whole document while every
// heap allocation on this thread is counted. This file replaces the global allocation functions
// of the test program with counting forms of malloc and free.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <thread>

#include "common/bytes.h"
#include "expr_support.h"
#include "fixture_dictionary.h"
#include "lexoran_core_data.h"
#include "linting/rill_linter.h"
#include "text/expr/anchors.h"
#include "text/expr/expr_map.h"
#include "text/expr/filter.h"
#include "text/expr/fixed_phrase.h"
#include "text/expr/owned_expr_ext.h"
#include "text/expr/phrase_exprs.h"
#include "text/expr/sequence_expr.h"
#include "text/expr/word_expr_group.h"
#include "text/patterns/fixed_word_sets.h"
#include "text/patterns/modal_verb.h"
#include "text/patterns/nominal_phrase.h"
#include "text/patterns/upos_set.h"
#include "text/patterns/word.h"

namespace {

// Both counters are per thread, so what other threads allocate never enters a count taken here.
// They have constant initial values and trivial types, so reading them inside operator new needs
// no allocation of its own and cannot recurse.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

// Shared by the two throwing forms. The request is counted before malloc is tried, so a failed
// request counts as well.
void* counted_allocation(std::size_t size) {
    if (counting) ++allocations;
    // malloc(0) may return null, which would look like exhausted memory and throw. Asking for one
    // byte instead keeps a zero-size new returning a real pointer.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

// The whole family that ordinary delete frees, nothrow forms included: a form left out would come
// from the runtime's own allocator and then be handed to free here.
void* operator new(std::size_t size) { return counted_allocation(size); }
void* operator new[](std::size_t size) { return counted_allocation(size); }
// Repeats the counting rather than calling counted_allocation, whose bad_alloc would end the
// program on leaving a noexcept function. Here a failure comes back as null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The sized forms drop the size, since free needs the pointer alone.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace lexoran_core {
namespace {

// The allocations made by `work` on this thread.
template <class Work>
std::size_t allocations_during(Work&& work) {
    // Starting from zero makes calls independent of each other, but a call nested inside `work`
    // would wipe the outer count.
    allocations = 0;
    counting = true;
    work();
    counting = false;
    // The result is the number of requests, not bytes or live blocks: memory that `work` frees
    // again still counts.
    return allocations;
}

// The wording gives the expressions below something to find. The thread test also depends on it:
// the text must hold exactly one match of the ACoupleMore rule, so a new sentence with that phrase
// breaks it.
const char* const kText =
    "There are a couple of more rules here, and many of us may of us agree. He dos not want it; she "
    "really dos. The big dog can't run, but they couldnt stop: a lot of people including but not "
    "limited to us were there for twenty-five years, a couple of days, \"quoted\" and 5 minutes.";

TEST(MatchingAllocatesNothing, OverAWholeDocument) {
    testing::FixtureDictionary dictionary;
    DictWordMetadata noun;
    // Nouns get both noun data and a tag, because one sequence below asks is_noun and also looks
    // for UPOS::NOUN through a UPOSSet.
    noun.noun = NounData{};
    noun.pos_tag = UPOS::NOUN;
    dictionary.add(U"dog", noun);
    dictionary.add(U"rules", noun);
    DictWordMetadata adjective;
    adjective.adjective = AdjectiveData{};
    dictionary.add(U"big", adjective);
    DictWordMetadata determiner;
    determiner.determiner = DeterminerData{};
    dictionary.add(U"the", determiner);
    auto document = testing::parse_with(dictionary, kText);

    std::vector<expr::BoxedExpr> expressions;
    // The list holds functions, and data() fetches the text of one rule. `rule` dies at the end of
    // each pass, so what is stored is the shared expression, which has to outlive it.
    for (auto data : {lexoran_core::data::rill_ACoupleMore, lexoran_core::data::rill_HeDos,
                      lexoran_core::data::rill_IncludingButNotLimitedToPunctuation, lexoran_core::data::rill_MayOfPronoun_Us}) {
        auto rule = rill::RillLinter::create(common::as_text(data()));
        ASSERT_TRUE(rule);
        expressions.push_back(expr::boxed(rule->shared_expr()));
    }
    expressions.push_back(expr::boxed(expr::FixedPhrase::from_phrase_text("a lot of")));
    expressions.push_back(expr::boxed(expr::DurationExpr()));
    expressions.push_back(expr::boxed(expr::TimeUnitExpr(false)));
    expressions.push_back(expr::boxed(patterns::NominalPhrase()));
    expressions.push_back(expr::boxed(expr::but_not(patterns::ModalVerb::with_common_errors(), patterns::Word("may"))));
    // Can match only where a run of words, with perhaps a comma, fills the whole stretch between
    // the two anchors, so it exercises the anchors and the repeating step together.
    expressions.push_back(expr::boxed(expr::SequenceExpr()
                                          .then(expr::AnchorStart())
                                          .then_zero_or_more_spaced(expr::SequenceExpr().then_any_word())
                                          .then_optional_comma()
                                          .then(expr::AnchorEnd())));
    expressions.push_back(expr::boxed(expr::SequenceExpr()
                                          .then_kind_except(&TokenKind::is_noun, {"rules"})
                                          .then_whitespace()
                                          .then_word_except({"the"})
                                          .then_unless(patterns::InflectionOfBe())
                                          .then_longest_of(patterns::UPOSSet{UPOS::NOUN}, patterns::IndefiniteArticle())));
    expr::WordExprGroup group;
    group.add("a", expr::SequenceExpr().then_word_seq({"a", "couple"}));
    group.add_word("There");
    expressions.push_back(expr::boxed(std::move(group)));
    expr::ExprMap<int> map;
    map.insert(expr::SequenceExpr().then_quote(), 1);
    map.insert(expr::Filter(expr::exprs(expr::SequenceExpr().then_word_seq({"a", "lot"}), patterns::Word("lot"))), 2);
    expressions.push_back(expr::boxed(std::move(map)));

    // Declared, like the expressions and the document, before counting starts, so that building
    // them is not charged to matching.
    std::size_t matches = 0;
    // The lambda reaches allocations_during as its own type, with no std::function in between that
    // might allocate and spoil the count.
    auto allocated = allocations_during([&] {
        for (const auto& e : expressions) {
            // Adding one lets an empty match count too: a span of length 0 adds 1, one of length 3
            // adds 4. The iterators run inside the counted stretch, so they are held to zero
            // allocations as well.
            for (Span match : expr::iter_matches_in_doc(*e, document)) matches += match.len() + 1;
            for (Tokens sentence : iter_sentences(document.tokens())) {
                for (Span match : expr::iter_matches(*e, sentence, document.source())) matches += match.len() + 1;
            }
        }
    });
    // Checked after counting has stopped, so nothing the test framework allocates is included.
    EXPECT_EQ(allocated, 0u);
    // Without a match, zero allocations would prove little, as the paths that build a result would
    // not have run.
    EXPECT_GT(matches, 0u);
    // The counter itself works.
    EXPECT_GT(allocations_during([] { delete new int(1); }), 0u);
}

TEST(SharedExpressions, ARuleServesManyThreadsAtOnce) {
    auto rule = rill::RillLinter::create(common::as_text(lexoran_core::data::rill_ACoupleMore()));
    ASSERT_TRUE(rule);
    auto document = testing::plain(kText);
    // Worked out on one thread before the others start, as the answer they must reproduce.
    const auto expected = testing::all_matches(rule->expr(), document);
    ASSERT_EQ(expected.size(), 1u);
    std::vector<std::thread> threads;
    // One slot per thread, all made before the first thread starts: no two threads write the same
    // element, and the vector never moves its storage under them.
    std::vector<int> agreeing(8, 0);
    for (std::size_t t = 0; t < agreeing.size(); ++t) {
        // `t` is copied because the loop changes it while threads run. The rest is captured by
        // reference, which holds because the threads are joined before those objects go out of
        // scope.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                if (testing::all_matches(rule->expr(), document) == expected) ++agreeing[t];
            }
        });
    }
    // The counts may be read only after the joins, which make the threads' writes visible here.
    for (auto& thread : threads) thread.join();
    for (int count : agreeing) EXPECT_EQ(count, 200);
}

}  // namespace
}  // namespace lexoran_core
