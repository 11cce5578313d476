// SPDX-License-Identifier: GPL-3.0-or-later
// One application object for every test of a test program, as the program
// itself has one.
#include "controls/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
