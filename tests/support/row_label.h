// The names of parameterised rows: each row of a table carries a `label` (or `name`), and
// that text names the row's test ("Rows/Suite.Case/<label>") and prints the row in failures.
//
//   struct MatchCase { const char* label; ... };
//   TOLVANE_ROW_PRINTS_ITS_LABEL(MatchCase)
//   INSTANTIATE_TEST_SUITE_P(Rows, MatchTest, testing::ValuesIn(kMatchCases), RowLabel());
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>

namespace row_label_detail {

template <class Row, class = void>
struct HasLabel : std::false_type {};
template <class Row>
struct HasLabel<Row, std::void_t<decltype(std::declval<const Row&>().label)>> : std::true_type {};

}  // namespace row_label_detail

// The row's own text: its `label` field, or its `name` field for rows that have no label.
template <class Row>
std::string LabelOf(const Row& row) {
  if constexpr (row_label_detail::HasLabel<Row>::value)
    return std::string(row.label);
  else
    return std::string(row.name);
}

// The name generator of INSTANTIATE_TEST_SUITE_P: the row's label, every character that a
// test name may not hold turned into '_'.
struct RowLabel {
  template <class Row>
  std::string operator()(const testing::TestParamInfo<Row>& info) const {
    std::string label = LabelOf(info.param);
    for (char& ch : label)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return label;
  }
};

// Declares PrintTo for a row type, so a failing row prints as its label (GoogleTest finds
// PrintTo beside the row's type; put this line in the row's own namespace).
#define TOLVANE_ROW_PRINTS_ITS_LABEL(Row) \
  [[maybe_unused]] inline void PrintTo(const Row& row, std::ostream* os) { *os << LabelOf(row); }
