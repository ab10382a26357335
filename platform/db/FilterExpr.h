// The filter text of a data set: comparisons of fields with literals ("(imprime = 1) and
// (sequencial_conta_corrente = 5)"), joined by AND / OR / NOT, with IS [NOT] NULL; a text literal
// ending in "*" matches a prefix.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace vorna {
class TFields;
}

namespace vorna::sql {

class FilterExpression {
public:
    explicit FilterExpression(const std::string& text);   // raises EDatabaseError on a bad text
    ~FilterExpression();
    bool Matches(const TFields& fields) const;
    struct Node;

private:
    std::unique_ptr<Node> root_;
};

}  // namespace vorna::sql
