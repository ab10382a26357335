// The message of what a step raised, for tests that compare the text the user is shown.
#pragma once
#include <exception>
#include <functional>
#include <string>

namespace vorna::test {

// What `passo` raised ("" when it raised nothing).
inline std::string ErroDe(const std::function<void()>& passo) {
    try {
        passo();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace vorna::test
