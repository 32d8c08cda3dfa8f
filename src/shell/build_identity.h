// Which build this is: a journal replays only on the build that recorded it.
#pragma once

#include <string_view>

namespace shell {

// The version, the source revision and the compiler, as the build was configured.
std::string_view buildIdentity();

}  // namespace shell
