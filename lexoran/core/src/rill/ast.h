// The parsed form of a rule text: one statement per line (named expressions, variables,
// comments, examples), and the expression trees that compile into expressions.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "rill/error.h"
#include "text/expr/expr_ptr.h"
#include "text/punctuation.h"
#include "upos.h"

namespace lexoran_core::rill {

using lexoran_pos_utils::UPOS;

// The expressions declared so far, by name; a reference compiles to the shared instance.
using NamedExprs = std::unordered_map<std::string, expr::SharedExprPtr>;

struct AstExprNode {
    // A space in the expression: a run of space and newline tokens.
    struct Whitespace {};
    // "PROG": one verb in its progressive form.
    struct Progressive {};
    // Part-of-speech tag names.
    struct Tags {
        std::vector<UPOS> tags;
    };
    // A word, matched ignoring ASCII case.
    struct Literal {
        std::u32string chars;
    };
    // "$" word: any form of the word.
    struct Derived {
        std::u32string chars;
    };
    // A punctuation mark, matched as token kinds compare.
    struct Punct {
        Punctuation value;
    };
    // "!" element: one token where the element does not match.
    struct Not {
        std::unique_ptr<AstExprNode> inner;
    };
    // "(" elements ")" and every expression line.
    struct Seq {
        std::vector<AstExprNode> items;
    };
    // "[" elements "]": the longest match.
    struct Alternatives {
        std::vector<AstExprNode> items;
    };
    // "<" elements ">": the first item's match narrowed by each further item.
    struct FilterList {
        std::vector<AstExprNode> items;
    };
    // "@" name; `offset` is where the "@" stands in the rule text.
    struct Reference {
        std::string name;
        std::size_t offset = 0;
    };
    // "*": any one token.
    struct Anything {};

    using Value = std::variant<Whitespace, Progressive, Tags, Literal, Derived, Punct, Not, Seq, Alternatives,
                               FilterList, Reference, Anything>;
    Value value;

    template <class T>
    bool is() const {
        return std::holds_alternative<T>(value);
    }
    template <class T>
    T* get_if() {
        return std::get_if<T>(&value);
    }
    template <class T>
    const T* get_if() const {
        return std::get_if<T>(&value);
    }

    // The expression this node stands for. References resolve against `named` as it is now;
    // the first item of a list that fails to compile ends the compilation with its error.
    error::Result<expr::BoxedExpr> to_expr(const NamedExprs& named) const;
};

// A variable's value: one text, or a list (the parser makes only lists of texts).
struct AstVariable {
    std::variant<std::string, std::vector<AstVariable>> value;

    const std::string* text() const { return std::get_if<std::string>(&value); }
    const std::vector<AstVariable>* list() const { return std::get_if<std::vector<AstVariable>>(&value); }
};

struct AstStmtNode {
    struct DeclareExpr {
        std::string name;
        AstExprNode expr;
    };
    struct DeclareVariable {
        std::string name;
        AstVariable value;
    };
    // The line from the "#" to its end.
    struct Comment {
        std::string text;
    };
    // A sample and the same sample corrected.
    struct Test {
        std::string text;
        std::string corrected;
    };
    // A sample on which the rule must report nothing.
    struct Allows {
        std::string text;
    };

    using Value = std::variant<DeclareExpr, DeclareVariable, Comment, Test, Allows>;
    Value value;
    // Character offset of the statement's first token in the rule text.
    std::size_t offset = 0;

    static AstStmtNode create_test(std::string text, std::string corrected, std::size_t offset = 0);
    static AstStmtNode create_declare_variable(std::string name, AstVariable value, std::size_t offset = 0);

    template <class T>
    const T* get_if() const {
        return std::get_if<T>(&value);
    }
};

struct Ast {
    std::vector<AstStmtNode> stmts;

    // The value of the last declaration of exactly that name, or null.
    const AstVariable* get_variable_value(std::string_view name) const;
    // The statement of that declaration, or null (its offset places errors about the value).
    const AstStmtNode* get_variable_stmt(std::string_view name) const;
};

}  // namespace lexoran_core::rill
