// Compiled by the tests with METHOD set to a real and to a misspelt name: only the real one builds.
#include "platform/core/Component.hpp"

namespace salon::testing::core {

struct Probe final : engine::Cloneable<Probe> {
    void Tick() {}
    void Schedule() { Invoke(&Probe::METHOD, 1.0); }
};

}  // namespace salon::testing::core

int main() { return 0; }
