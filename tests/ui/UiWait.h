#pragma once

// Waiting in window tests for what the event loop brings (a queued commit, a scheduled refresh,
// a worker's result). QtTest's QTRY_ macros return silently inside GoogleTest: these wait, then
// check with GoogleTest.

#include <QTest>

#include <gtest/gtest.h>

#define VZ_WAIT_EQ(a, b)                                     \
  do {                                                       \
    (void)QTest::qWaitFor([&] { return (a) == (b); }, 3000); \
    EXPECT_EQ(a, b);                                         \
  } while (0)
#define VZ_WAIT_TRUE_FOR(c, ms)                                      \
  do {                                                               \
    (void)QTest::qWaitFor([&] { return static_cast<bool>(c); }, ms); \
    EXPECT_TRUE(c) << #c;                                            \
  } while (0)
#define VZ_WAIT_TRUE(c) VZ_WAIT_TRUE_FOR(c, 3000)
