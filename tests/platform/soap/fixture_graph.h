// A fixture graph that fills every kind of field of the fixture unit.
#pragma once
#include <memory>

#include "tests/platform/soap/FixtureTypes.h"

namespace fixture {

std::unique_ptr<Fixture::Leaf2> NewLeaf(const std::string& name, int code);
std::unique_ptr<Fixture::Holder2> FilledHolder();

}  // namespace fixture
