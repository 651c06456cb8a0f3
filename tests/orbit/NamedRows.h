#pragma once
// Names parameterised test cases after the "name" field of their table row.

#include <gtest/gtest.h>

#include <string>

namespace n4::test {

struct RowName {
  template <typename Row>
  std::string operator()(const testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

}  // namespace n4::test
