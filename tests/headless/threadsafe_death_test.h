// Death tests of the headless display. An open display runs a thread that waits for the quit signals, and a
// child forked beside a running thread can hang on a lock that thread held at the fork (the sanitizers'
// allocator, stdio); the threadsafe style runs the test again from the start in a new process instead.
#pragma once

#include <gtest/gtest.h>

template <class Base = ::testing::Test>
class ThreadsafeDeathTest : public Base {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        Base::SetUp();
    }
};
