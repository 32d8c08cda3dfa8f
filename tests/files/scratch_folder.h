// A fresh, empty working directory for one test: the game's paths are relative to it.
#pragma once

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "temporary_folder.h"

namespace files_test {

using test_support::contents;
using test_support::namesIn;
using test_support::put;

class ScratchFolder : public ::testing::Test {
 protected:
  test_support::TemporaryWorkingFolder folder_{"files"};  // outlives the backend, which may still close files
  platform::headless::HeadlessBackend rt;
};

}  // namespace files_test
