// Compiling expression trees into expressions, and the lookups of the syntax tree.
#include "rill/ast.h"

#include "text/expr/filter.h"
#include "text/expr/first_match_of.h"
#include "text/expr/longest_match_of.h"
#include "text/expr/sequence_expr.h"
#include "text/expr/unless_step.h"
#include "text/patterns/derived_from.h"
#include "text/patterns/small_patterns.h"
#include "text/patterns/upos_set.h"
#include "text/patterns/word.h"

namespace lexoran_core::rill {

namespace {

using error::Error;
using error::Result;
using expr::BoxedExpr;

// Compiles rule expression trees into matchers and looks up variables in a parsed rule. to_expr
// visits a node with a Compiler, whose overload for that node kind builds the expression; nodes
// with children call to_expr on them first, so an error deep in the tree travels up unchanged. The
// same map of named expressions is passed all the way down, and an expression must be in it before
// one that refers to it is compiled. The variable lookups are separate and only read the statement
// list.
Result<std::vector<BoxedExpr>> compile_all(const std::vector<AstExprNode>& nodes, const NamedExprs& named) {
    std::vector<BoxedExpr> out;
    out.reserve(nodes.size());
    for (const auto& node : nodes) {
        auto compiled = node.to_expr(named);
        // Expressions compiled before the failing node are dropped with `out`; the caller gets the
        // error alone.
        if (!compiled) return std::move(compiled).error();
        out.push_back(std::move(compiled).value());
    }
    return out;
}

// Compiles the items in order and passes them as one vector to the Combinator's constructor, so
// the template argument alone decides whether they form a sequence, alternatives or a filter.
template <class Combinator>
Result<BoxedExpr> compile_list(const std::vector<AstExprNode>& nodes, const NamedExprs& named) {
    auto parts = compile_all(nodes, named);
    if (!parts) return std::move(parts).error();
    return expr::boxed(Combinator(std::move(parts).value()));
}

// Has an overload for each alternative of AstExprNode::Value, which std::visit requires: a new
// node kind does not build until it is handled here. It refers to the caller's map and must not
// outlive it.
struct Compiler {
    const NamedExprs& named;

    Result<BoxedExpr> operator()(const AstExprNode::Whitespace&) const {
        return expr::boxed(patterns::WhitespacePattern());
    }
    Result<BoxedExpr> operator()(const AstExprNode::Progressive&) const {
        return expr::boxed(
            [](const Token& token, std::u32string_view) { return token.kind.is_verb_progressive_form(); });
    }
    Result<BoxedExpr> operator()(const AstExprNode::Tags& node) const {
        return expr::boxed(patterns::UPOSSet(node.tags));
    }
    Result<BoxedExpr> operator()(const AstExprNode::Literal& node) const {
        return expr::boxed(patterns::Word(node.chars, patterns::WordCase::CaseInsensitive));
    }
    Result<BoxedExpr> operator()(const AstExprNode::Derived& node) const {
        return expr::boxed(patterns::DerivedFrom::new_from_chars(node.chars));
    }
    Result<BoxedExpr> operator()(const AstExprNode::Punct& node) const {
        // Compared as token kinds compare: a quote only matches a quote without partner.
        return expr::boxed([expected = node.value](const Token& token, std::u32string_view) {
            const auto* punctuation = token.kind.as_punctuation();
            // A token that is not punctuation gives a null pointer and so does not match.
            return punctuation && *punctuation == expected;
        });
    }
    Result<BoxedExpr> operator()(const AstExprNode::Not& node) const {
        auto inner = node.inner->to_expr(named);
        if (!inner) return std::move(inner).error();
        return expr::boxed(expr::UnlessStep(std::move(inner).value()));
    }
    Result<BoxedExpr> operator()(const AstExprNode::Seq& node) const {
        return compile_list<expr::SequenceExpr>(node.items, named);
    }
    Result<BoxedExpr> operator()(const AstExprNode::Alternatives& node) const {
        return compile_list<expr::LongestMatchOf>(node.items, named);
    }
    Result<BoxedExpr> operator()(const AstExprNode::FilterList& node) const {
        return compile_list<expr::Filter>(node.items, named);
    }
    Result<BoxedExpr> operator()(const AstExprNode::Reference& node) const {
        auto found = named.find(node.name);
        // The error carries the place of the "@", so a message can point at the reference itself.
        if (found == named.end()) return Error(Error::Kind::UnableToResolveExpr, node.name, node.offset);
        return expr::boxed(found->second);
    }
    Result<BoxedExpr> operator()(const AstExprNode::Anything&) const { return expr::boxed(patterns::AnyPattern()); }
};

}  // namespace

Result<BoxedExpr> AstExprNode::to_expr(const NamedExprs& named) const { return std::visit(Compiler{named}, value); }

AstStmtNode AstStmtNode::create_test(std::string text, std::string corrected, std::size_t offset) {
    return AstStmtNode{Test{std::move(text), std::move(corrected)}, offset};
}

AstStmtNode AstStmtNode::create_declare_variable(std::string name, AstVariable value, std::size_t offset) {
    return AstStmtNode{DeclareVariable{std::move(name), std::move(value)}, offset};
}

const AstStmtNode* Ast::get_variable_stmt(std::string_view name) const {
    // Walking from the back lets a later declaration win: after `let x "a"` and `let x "b"`, x is
    // "b".
    for (auto it = stmts.rbegin(); it != stmts.rend(); ++it) {
        const auto* declared = it->get_if<AstStmtNode::DeclareVariable>();
        if (declared && declared->name == name) return &*it;
    }
    return nullptr;
}

const AstVariable* Ast::get_variable_value(std::string_view name) const {
    const auto* stmt = get_variable_stmt(name);
    // This get_if cannot give null, because get_variable_stmt returns variable declarations only.
    return stmt ? &stmt->get_if<AstStmtNode::DeclareVariable>()->value : nullptr;
}

}  // namespace lexoran_core::rill
