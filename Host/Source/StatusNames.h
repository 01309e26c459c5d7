// Statuses as the host prints them: the number and its name, "-36 (ioErr)".
#pragma once
#include <CoreServices/MacTypes.h>

#include <string>

namespace pdehost {

// "-36 (ioErr)"; a status without a known name says so: "-12345 (no known name)".
std::string NamedStatus(OSStatus status);

}  // namespace pdehost
