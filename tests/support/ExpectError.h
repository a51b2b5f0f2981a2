#pragma once
// Runs an action that must fail with an error of kind E and this message.
#include <gtest/gtest.h>

#include <functional>
#include <string>

template <class E>
void ExpectError(const std::function<void()>& action, const std::u16string& message) {
  try {
    action();
    ADD_FAILURE() << "no error";
  } catch (const E& e) {
    EXPECT_EQ(e.Message(), message);
  }
}
