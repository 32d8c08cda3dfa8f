// The build's identity, filled in by the build configuration.
#include "shell/build_identity.h"

namespace shell {

std::string_view buildIdentity() { return VORLUNDE_BUILD_IDENTITY; }

}  // namespace shell
