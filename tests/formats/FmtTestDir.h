// The format tests' names for the shared test helpers.
#pragma once

#include "TestSupport.h"

namespace FmtTest {

using TestSupport::ReadAll;
using TestSupport::ScopedSettings;
using TestSupport::ScratchDir;

} // namespace FmtTest
