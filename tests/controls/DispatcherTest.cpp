/*
 * Dispatcher::run returns false when its handler throws and shows the error once: the message for
 * a std exception, "Unknown error" for anything else. Later runs are unaffected.
 */
#include "controls/Dispatcher.h"

#include <stdexcept>

#include <gtest/gtest.h>

TEST(Dispatcher, AnExceptionEndsOnlyItsHandlerAndIsShownOnce)
{
    RecordingErrorPresenter presenter;
    Dispatcher dispatcher(presenter);
    int after = 0;
    EXPECT_FALSE(dispatcher.run([] { throw std::runtime_error("WaveOutOpen:\n\rUnable to open device"); }));
    EXPECT_TRUE(dispatcher.run([&] { ++after; }));
    EXPECT_FALSE(dispatcher.run([] { throw 42; }));
    ASSERT_EQ(presenter.errors.size(), 2);
    EXPECT_EQ(presenter.errors[0], u"WaveOutOpen:\n\rUnable to open device"_qs);
    EXPECT_EQ(presenter.errors[1], u"Unknown error"_qs);
    EXPECT_EQ(after, 1);
}
